#include "io/readhelpers.h"

#include "io/gemmistructure.h"

#include <gemmi/pdb.hpp>

#include <QHash>
#include <QRegularExpression>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace vorlix {

namespace {

// A change to one line of the file before gemmi reads it.
struct LineEdit {
  enum Kind {
    // SSBOND and LINK records cut short between their 74th and 80th column, where gemmi
    // takes five columns for a distance past the end of its copy of the line: padded to 80.
    Pad,
    // Atom records whose columns 73 to 80 hold an identification (an ID code and a line
    // number, as older files have it) rather than segment, element and charge.
    BlankIdentification,
    // Records the viewer does not use and that gemmi refuses or overflows on: DBREF (its
    // ten-column numbers) and ANISOU (which gemmi wants right after its atom).
    Blank,
  };
  qsizetype start;  // in the file
  int length;       // of the line, without its end
  Kind kind;
};

// What gemmi leaves out of a PDB file: the molecule name, CONECT bonds, TURN and COLOR records.
struct PdbExtras {
  QString compoundMolecule;  // COMPND MOLECULE: ...
  QString compoundText;      // an old-style COMPND line without tokens
  QString headerId;
  std::vector<std::pair<int, int>> conect;  // serial numbers
  std::vector<PdbTurn> turns;
  std::vector<ColourRecord> colours;
  // Where gemmi's copy of the file ends: after the first model, which is all the viewer shows.
  qsizetype end = -1;
  // Lines of gemmi's copy that differ from the file.
  std::vector<LineEdit> edits;
};

// gemmi knows a record by its first four letters in any letter case.
bool isRecord(const char* line, int len, const char (&type)[5]) {
  if (len < 4) return false;
  for (int c = 0; c < 4; ++c)
    if (std::toupper(static_cast<unsigned char>(line[c])) != type[c]) return false;
  return true;
}

// Columns 79 and 80 hold a charge ("2+", "1-", or "+2" as some writers have it) or nothing.
bool holdsCharge(const char* line, int len) {
  if (len < 79) return true;
  const char a = line[78], b = len > 79 ? line[79] : ' ';
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto sign = [](char c) { return c == '+' || c == '-'; };
  return (a == ' ' && b == ' ') || (digit(a) && sign(b)) || (sign(a) && digit(b));
}

// gemmi's copy of the file: the first model only, with the records and columns that it would
// refuse or misread, and that the viewer does not use, made blank.
QByteArray gemmiInput(const QByteArray& data, const PdbExtras& extras) {
  const qsizetype end = extras.end < 0 ? data.size() : extras.end;
  if (extras.edits.empty()) return QByteArray::fromRawData(data.constData(), end);
  QByteArray text;
  text.reserve(end + qsizetype(extras.edits.size()) * 8);
  qsizetype copied = 0;
  for (const LineEdit& edit : extras.edits) {
    text.append(data.constData() + copied, edit.start + edit.length - copied);
    copied = edit.start + edit.length;
    char* line = text.data() + (text.size() - edit.length);
    switch (edit.kind) {
      case LineEdit::Pad:
        text.append(80 - edit.length, ' ');
        break;
      case LineEdit::BlankIdentification:
        std::memset(line + 72, ' ', std::size_t(std::min(edit.length, 80) - 72));
        break;
      case LineEdit::Blank:
        std::memset(line, ' ', std::size_t(edit.length));
        break;
    }
  }
  text.append(data.constData() + copied, end - copied);
  return text;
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

// Checks every coordinate field too: gemmi reads what it can of a damaged one.
PdbExtras scanPdb(const QByteArray& data) {
  PdbExtras extras;
  bool inModel = false;  // atom records have come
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
    const qsizetype start = line - data.constData();
    if (extras.end >= 0) {
      // After the first model only the records that gemmi does not read are of use.
    } else if (isRecord(line, len, "ATOM") || isRecord(line, len, "HETA")) {
      inModel = true;
      if (len > 72 && !holdsCharge(line, len))
        extras.edits.push_back({start, len, LineEdit::BlankIdentification});
    } else if (isRecord(line, len, "SSBO") || isRecord(line, len, "LINK")) {
      if (len > 73 && len < 80) extras.edits.push_back({start, len, LineEdit::Pad});
    } else if (isRecord(line, len, "DBRE") || isRecord(line, len, "ANIS")) {
      extras.edits.push_back({start, len, LineEdit::Blank});
    } else if (isRecord(line, len, "ENDM") || (inModel && isRecord(line, len, "MODE"))) {
      extras.end = start;
    }
    if (len < 6) continue;
    if (extras.end < 0 && (isRecord(line, len, "ATOM") || isRecord(line, len, "HETA"))) {
      if (len < 54)
        throw ReadError{lineNo, QStringLiteral("an atom record ends before its coordinates")};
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
    } else if (std::memcmp(line, "CONECT", 6) == 0) {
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
  return extras;
}

}  // namespace

void readPdb(Molecule& m, const QByteArray& data, const QString& path) {
  const PdbExtras extras = scanPdb(data);
  gemmi::Structure st;
  try {
    const QByteArray text = gemmiInput(data, extras);
    st =
        gemmi::read_pdb_from_memory(text.constData(), std::size_t(text.size()), path.toStdString());
  } catch (const std::exception& e) {
    // gemmi begins "Problem in line N: "; the line moves into the error's own place.
    static const QRegularExpression place(QStringLiteral("^Problem in line (\\d+): "));
    const QString text =
        QString::fromStdString(e.what()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QRegularExpressionMatch match = place.match(text);
    if (match.hasMatch())
      throw ReadError{match.captured(1).toInt(), text.mid(match.capturedLength())};
    throw ReadError{0, text};
  }

  m.name = !extras.compoundMolecule.isEmpty() ? extras.compoundMolecule
           : !extras.compoundText.isEmpty()   ? extras.compoundText
                                              : extras.headerId;
  m.colourRecords = extras.colours;
  takeStructure(m, st, extras.turns);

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
