// SPDX-License-Identifier: BSD-3-Clause
#include "io/readhelpers.h"

#include "io/crystalsymmetry.h"
#include "io/gemmiadapter.h"
#include "io/gemmistructure.h"

#include <QHash>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace vorlix {

namespace {

// What the viewer takes from a PDB file besides what gemmi reads of its header: the atoms,
// the molecule name, CONECT bonds, TURN and COLOR records.
struct PdbExtras {
  QString compoundMolecule;  // COMPND MOLECULE: ...
  QString compoundText;      // an old-style COMPND line without tokens
  QString headerId;
  std::vector<std::pair<int, int>> conect;  // serial numbers
  std::vector<PdbTurn> turns;
  std::vector<ColourRecord> colours;
  // The records gemmi reads (cell, helices, strands): the lines up to the end of the first
  // model but its atom records and those addPdbHeaderRecord leaves out.
  QByteArray header;
};

// Columns 79 and 80 hold a charge ("2+", "1-", or "+2" as some writers have it) or nothing.
// Otherwise columns 73 to 80 hold an identification (an ID code and a line number, as older
// files have it) rather than segment, element and charge.
bool holdsCharge(const char* line, int len) {
  if (len < 79) return true;
  const char a = line[78], b = len > 79 ? line[79] : ' ';
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto sign = [](char c) { return c == '+' || c == '-'; };
  return (a == ' ' && b == ' ') || (digit(a) && sign(b)) || (sign(a) && digit(b));
}

// Columns of a line, blanks around them left off; a line cut short gives what it has.
std::string_view field(const char* line, int len, int from, int count) {
  if (from >= len) return {};
  std::string_view v(line + from, std::size_t(std::min(count, len - from)));
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return v;
}

QString columns(const char* line, int len, int from, int count) {
  if (from >= len) return {};
  return QString::fromLatin1(line + from, std::min(count, len - from)).trimmed();
}

// Columns as they stand, spaces included; a line cut short reads as spaces.
QByteArray fixedColumns(const char* line, int len, int from, int count) {
  QByteArray text(count, ' ');
  for (int c = 0; c < count && from + c < len; ++c) text[c] = line[from + c];
  return text;
}

ColourRecord colourRecord(const char* line, int len, int lineNo) {
  ColourRecord record;
  record.atomName = fixedColumns(line, len, 12, 4);
  record.residueName = fixedColumns(line, len, 17, 3);
  record.chain = fixedColumns(line, len, 21, 1);
  record.residueNumber = fixedColumns(line, len, 22, 4);
  int rgb[3];
  for (int k = 0; k < 3; ++k) {
    const QString text = columns(line, len, 30 + 8 * k, 8);
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !(v >= 0 && v <= 1))
      throw ReadError{lineNo, QStringLiteral("the %1 of a COLOR record, \"%2\", is not a number "
                                             "from 0 to 1")
                                  .arg(QLatin1String(k == 0   ? "red"
                                                     : k == 1 ? "green"
                                                              : "blue"))
                                  .arg(text)};
    rgb[k] = int(std::lround(v * 255));
  }
  record.colour = qRgb(rgb[0], rgb[1], rgb[2]);
  return record;
}

// A number in fixed columns, blanks around it; NaN when it is none. Read without regard to the
// locale, and without making a text first: every atom record has three.
double fixedNumber(const char* from, int count) {
  const char* end = from + count;
  while (from < end && *from == ' ') ++from;
  while (end > from && end[-1] == ' ') --end;
  if (from < end && *from == '+') ++from;
  double v = std::numeric_limits<double>::quiet_NaN();
  std::from_chars(from, end, v);
  return v;
}

// The element of a one-letter symbol in either letter case.
int singleLetterElement(char letter) {
  const char symbol[2] = {letter, '\0'};
  return gemmi::Element(symbol).atomic_number();
}

// The element as gemmi finds it: from columns 77 and 78 where they hold letters, else from the
// atom name ("1HB" and "HG12" are hydrogens, "C210" carbon).
int atomElement(const char* line, int len) {
  const auto at = [line, len](int c) { return c < len ? line[c] : ' '; };
  if (holdsCharge(line, len) && (std::isalpha(static_cast<unsigned char>(at(76))) ||
                                 std::isalpha(static_cast<unsigned char>(at(77))))) {
    const char symbol[3] = {at(76), at(77), '\0'};
    return gemmi::Element(symbol).atomic_number();
  }
  if (std::toupper(static_cast<unsigned char>(line[12])) == 'H' && line[15] != ' ') return 1;
  if (std::isdigit(static_cast<unsigned char>(line[12]))) return singleLetterElement(line[13]);
  if (std::isdigit(static_cast<unsigned char>(line[13]))) return singleLetterElement(line[12]);
  const char symbol[3] = {line[12], line[13], '\0'};
  return gemmi::Element(symbol).atomic_number();
}

// An atom record of the first model, its coordinates checked, read with gemmi's readers of
// serial numbers (hybrid-36 too) and residue numbers.
void takeAtom(ConformerBuilder& conformers, const char* line, int len, int lineNo) {
  Atom atom;
  for (int field = 0; field < 3; ++field) {
    const QChar axis = QLatin1Char("xyz"[field]);
    bool digit = false, point = false;
    int whole = 0;  // digits before the point
    for (int c = 30 + 8 * field; c < 38 + 8 * field; ++c) {
      const char ch = line[c];
      if (ch >= '0' && ch <= '9') {
        digit = true;
        whole += point ? 0 : 1;
      } else if (ch == '.') {
        point = true;
      } else if (ch != ' ' && ch != '-' && ch != '+')
        throw ReadError{lineNo, QStringLiteral("the %1 coordinate \"%2\" is not a number")
                                    .arg(axis)
                                    .arg(columns(line, len, 30 + 8 * field, 8))};
    }
    if (!digit) throw ReadError{lineNo, QStringLiteral("the %1 coordinate is empty").arg(axis)};
    // Fewer than six whole digits stay below 1e5, within reach: most fields are not read
    // a second time.
    static_assert(kLargestCoordinate >= 1e5);
    if (whole < 6) continue;
    const double v = fixedNumber(line + 30 + 8 * field, 8);
    if (!withinReach(v)) coordinate(v, lineNo, axis, columns(line, len, 30 + 8 * field, 8));
  }
  const double x = fixedNumber(line + 30, 8), y = fixedNumber(line + 38, 8),
               z = fixedNumber(line + 46, 8);
  atom.pos = {x, y, z};
  atom.serial = pdbSerial(line + 6);
  const std::string_view b = field(line, len, 60, 6);
  atom.bfactor = bFactor(fixedNumber(b.data(), int(b.size())));
  atom.hetero = std::toupper(static_cast<unsigned char>(line[0])) == 'H';
  atom.element = atomElement(line, len);
  const gemmi::SeqId seqid = pdbSeqId(line + 22);
  conformers.add(field(line, len, 20, 2), seqid.num.has_value() ? seqid.num.value : 0,
                 seqid.icode == ' ' ? '\0' : seqid.icode, line[16] == ' ' ? '\0' : line[16],
                 field(line, len, 17, 3), field(line, len, 12, 4), std::move(atom));
}

// Reads the atoms into the molecule, in residues of one conformer each, and gathers the rest.
PdbExtras scanPdb(const QByteArray& data, Molecule& m) {
  PdbExtras extras;
  // Atom records take a line of 81 bytes each, most of a file.
  m.atoms.reserve(std::size_t(data.size() / 81 + 1));
  ConformerBuilder conformers(m);
  bool inModel = false, modelDone = false;
  int lineNo = 0;
  qsizetype pos = 0;
  while (pos < data.size()) {
    qsizetype end = data.indexOf('\n', pos);
    if (end < 0) end = data.size();
    const char* line = data.constData() + pos;
    int len = int(end - pos);
    if (len > 0 && line[len - 1] == '\r') --len;
    ++lineNo;
    pos = end + 1;
    if (modelDone) {
      // After the first model only the records that gemmi does not read are of use.
    } else if (isPdbRecord(line, len, "ATOM") || isPdbRecord(line, len, "HETA")) {
      inModel = true;
      if (len < 54)
        throw ReadError{lineNo, QStringLiteral("an atom record ends before its coordinates")};
      takeAtom(conformers, line, len, lineNo);
      continue;
    } else if (isPdbRecord(line, len, "ENDM") || (inModel && isPdbRecord(line, len, "MODE"))) {
      modelDone = true;
    } else {
      addPdbHeaderRecord(extras.header, line, len);
    }
    if (len < 6) continue;
    if (std::memcmp(line, "CONECT", 6) == 0) {
      bool ok = false;
      const int from = columns(line, len, 6, 5).toInt(&ok);
      if (!ok) continue;
      for (int c = 11; c + 5 <= len && c < 31; c += 5) {
        const int to = columns(line, len, c, 5).toInt(&ok);
        if (ok) extras.conect.emplace_back(from, to);
      }
    } else if (std::memcmp(line, "COMPND", 6) == 0) {
      const QString text = columns(line, len, 10, 70);
      const qsizetype at = text.indexOf(QLatin1String("MOLECULE:"));
      if (at >= 0 && extras.compoundMolecule.isEmpty()) {
        extras.compoundMolecule = text.mid(at + 9).trimmed();
        if (extras.compoundMolecule.endsWith(QLatin1Char(';'))) extras.compoundMolecule.chop(1);
      } else if (!text.contains(QLatin1Char(':')) && extras.compoundText.isEmpty()) {
        extras.compoundText = text;
      }
    } else if (std::memcmp(line, "HEADER", 6) == 0) {
      extras.headerId = columns(line, len, 62, 4);
    } else if (std::memcmp(line, "TURN  ", 6) == 0) {
      bool okFirst = false, okLast = false;
      const int first = columns(line, len, 20, 4).toInt(&okFirst);
      const int last = columns(line, len, 31, 4).toInt(&okLast);
      if (okFirst && okLast) extras.turns.push_back({columns(line, len, 19, 1), first, last});
    } else if (std::memcmp(line, "COLOR ", 6) == 0) {
      extras.colours.push_back(colourRecord(line, len, lineNo));
    }
  }
  conformers.finish();
  return extras;
}

}  // namespace

void readPdb(Molecule& m, const QByteArray& data, const QString& path) {
  const PdbExtras extras = scanPdb(data, m);
  gemmi::Structure st;
  try {
    st = gemmi::read_pdb_from_memory(extras.header.constData(), std::size_t(extras.header.size()),
                                     path.toStdString());
  } catch (const std::exception& e) {
    // gemmi reads only header records here: its refusals name no line of the file.
    const QString text =
        QString::fromStdString(e.what()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    throw ReadError{0, text};
  }

  m.name = !extras.compoundMolecule.isEmpty() ? extras.compoundMolecule
           : !extras.compoundText.isEmpty()   ? extras.compoundText
                                              : extras.headerId;
  m.colourRecords = extras.colours;
  takeCell(m, st.cell);
  takeSymmetry(m, {}, st.spacegroup_hm, {});
  markStructure(m, st.helices, st.sheets, extras.turns);

  addDistanceBonds(m);
  if (!extras.conect.empty()) {
    QHash<int, int> bySerial;
    for (int i = 0; i < int(m.atoms.size()); ++i) bySerial.insert(m.atoms[i].serial, i);
    for (const auto& [from, to] : extras.conect) {
      const int a = bySerial.value(from, -1), b = bySerial.value(to, -1);
      if (a >= 0 && b >= 0 && a != b) m.bonds.push_back({a, b});
    }
    removeDuplicateBonds(m);
  }
}

}  // namespace vorlix
