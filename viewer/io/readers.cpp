#include "io/readers.h"

#include <gemmi/cif.hpp>
#include <gemmi/gz.hpp>
#include <gemmi/mmcif.hpp>
#include <gemmi/pdb.hpp>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>

namespace vorlix {

namespace {

// A reader's failure; the line number is 0 when the fault belongs to no one line.
struct ReadError {
  int line;
  QString what;
};

QString describe(const QString& path, const ReadError& e) {
  if (e.line > 0) return QStringLiteral("%1, line %2: %3").arg(path).arg(e.line).arg(e.what);
  return QStringLiteral("%1: %2").arg(path, e.what);
}

// Adds an atom, opening a new residue when name, number or chain change.
void appendAtom(Molecule& m, const QString& resName, int resNo, const QString& chain, Atom atom) {
  if (m.residues.empty() || m.residues.back().name != resName ||
      m.residues.back().number != resNo || m.residues.back().chain != chain) {
    Residue r;
    r.name = resName;
    r.number = resNo;
    r.chain = chain;
    r.firstAtom = int(m.atoms.size());
    m.residues.push_back(r);
  }
  atom.residue = int(m.residues.size()) - 1;
  ++m.residues.back().atomCount;
  m.atoms.push_back(std::move(atom));
}

QStringList fields(const QString& line) {
  return line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

double number(const QString& text, int line, const char* what) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok) throw ReadError{line, QStringLiteral("%1 \"%2\" is not a number").arg(what, text)};
  return v;
}

int integer(const QString& text, int line, const char* what) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok) throw ReadError{line, QStringLiteral("%1 \"%2\" is not a whole number").arg(what, text)};
  return v;
}

// Far wider than any molecule, a crystal's unit cells included; coordinates beyond it come
// from a damaged file and would only spread the drawing and the bond search over nothing.
constexpr double kLargestCoordinate = 1e5;

bool withinReach(double v) { return std::isfinite(v) && std::abs(v) <= kLargestCoordinate; }

double coordinate(double v, int line, QChar axis, const QString& text) {
  if (!std::isfinite(v))
    throw ReadError{line,
                    QStringLiteral("the %1 coordinate %2 is not a finite number").arg(axis, text)};
  if (!withinReach(v))
    throw ReadError{line, QStringLiteral("the %1 coordinate %2 lies beyond %3 \u00c5")
                              .arg(axis)
                              .arg(text)
                              .arg(kLargestCoordinate)};
  return v;
}

Vec3 coordinates(const QStringList& f, int first, int line) {
  Vec3 p;
  double* axes[3] = {&p.x, &p.y, &p.z};
  for (int k = 0; k < 3; ++k) {
    const char name[2] = {char('x' + k), '\0'};
    const QString text = f.value(first + k);
    *axes[k] = coordinate(number(text, line, name), line, QLatin1Char(name[0]), text);
  }
  return p;
}

// A count from a header: never negative; the readers check it against the lines that follow.
int count(const QString& text, int line, const char* what) {
  const int n = integer(text, line, what);
  if (n < 0) throw ReadError{line, QStringLiteral("%1 %2 is negative").arg(what).arg(n)};
  return n;
}

// A bond between atoms numbered from 1 in the file.
void appendBond(Molecule& m, int a, int b, int line) {
  const int n = int(m.atoms.size());
  if (a < 1 || b < 1 || a > n || b > n)
    throw ReadError{
        line, QStringLiteral("bond to atom %1 or %2, which the file does not hold").arg(a).arg(b)};
  if (a != b) m.bonds.push_back({a - 1, b - 1});
}

bool isCompressed(const QString& path) {
  return path.endsWith(QLatin1String(".gz"), Qt::CaseInsensitive);
}

// The whole file, unpacked first when its name ends in ".gz".
QByteArray readContents(const QString& path) {
  if (isCompressed(path)) {
    try {
      gemmi::MaybeGzipped input(QFile::encodeName(path).toStdString());
      const gemmi::CharArray data = input.uncompress_into_buffer();
      return QByteArray(data.data(), qsizetype(data.size()));
    } catch (const std::exception& e) {
      // gemmi's guesses at the size follow on further lines.
      const QString why = QString::fromLocal8Bit(e.what()).section(QLatin1Char('\n'), 0, 0);
      throw ReadError{0, QStringLiteral("cannot be unpacked: %1").arg(why)};
    }
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw ReadError{0, QStringLiteral("cannot be read: %1").arg(file.errorString())};
  return file.readAll();
}

QStringList readLines(const QByteArray& data) {
  QStringList lines = QString::fromLatin1(data).split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  // The newline that ends the last line starts no line of its own.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// Small-molecule files name no residues; their atoms form one group, named by their element.
void appendSmallMoleculeAtom(Molecule& m, int element, const Vec3& pos, int serial) {
  Atom atom;
  atom.serial = serial;
  atom.element = element;
  atom.name = elementSymbol(element) + QString::number(serial);
  atom.pos = pos;
  atom.hetero = true;
  appendAtom(m, QStringLiteral("UNK"), 1, QString(), std::move(atom));
}

// "CAR", "NAM" and "NPL" are aromatic carbon and amide or planar nitrogen.
int alchemyElement(const QString& type) {
  QString letters = type;
  while (!letters.isEmpty() && letters.back().isDigit()) letters.chop(1);
  const QString upper = letters.toUpper();
  if (upper == QLatin1String("CAR")) return 6;
  if (upper == QLatin1String("NAM") || upper == QLatin1String("NPL")) return 7;
  if (const int e = elementNumber(upper)) return e;
  return elementNumber(upper.left(1));
}

void readAlchemy(Molecule& m, const QStringList& lines) {
  const QStringList head = lines.value(0).split(QLatin1Char(','));
  const QStringList atomsPart = fields(head.value(0));
  const QStringList bondsPart = fields(head.value(1));
  if (atomsPart.size() != 2 || atomsPart[1].toUpper() != QLatin1String("ATOMS") ||
      bondsPart.size() != 2 || bondsPart[1].toUpper() != QLatin1String("BONDS"))
    throw ReadError{1, QStringLiteral("not an Alchemy header (\"N ATOMS, M BONDS, ...\")")};
  const int atomCount = count(atomsPart[0], 1, "atom count");
  const int bondCount = count(bondsPart[0], 1, "bond count");
  m.name = head.mid(3).join(QLatin1Char(',')).trimmed();
  int line = 1;
  for (int i = 0; i < atomCount; ++i, ++line) {
    if (line >= lines.size())
      throw ReadError{line,
                      QStringLiteral("the file ends after %1 of %2 atoms").arg(i).arg(atomCount)};
    const QStringList f = fields(lines[line]);
    if (f.size() < 5)
      throw ReadError{line + 1, QStringLiteral("an atom needs a number, a type and x, y, z")};
    appendSmallMoleculeAtom(m, alchemyElement(f[1]), coordinates(f, 2, line + 1),
                            integer(f[0], line + 1, "atom number"));
  }
  for (int i = 0; i < bondCount; ++i, ++line) {
    if (line >= lines.size())
      throw ReadError{line,
                      QStringLiteral("the file ends after %1 of %2 bonds").arg(i).arg(bondCount)};
    const QStringList f = fields(lines[line]);
    if (f.size() < 3)
      throw ReadError{line + 1, QStringLiteral("a bond needs a number and two atoms")};
    appendBond(m, integer(f[1], line + 1, "atom"), integer(f[2], line + 1, "atom"), line + 1);
  }
}

// Sybyl types are "C.ar", "N.am", "Cl": the element comes before the dot.
int mol2Element(const QString& type) { return elementNumber(type.section(QLatin1Char('.'), 0, 0)); }

void readMol2(Molecule& m, const QStringList& lines) {
  int i = 0;
  auto section = [&](const char* name) {
    for (; i < lines.size(); ++i)
      if (lines[i].trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  if (!section("@<TRIPOS>MOLECULE"))
    throw ReadError{0, QStringLiteral("no @<TRIPOS>MOLECULE section")};
  m.name = lines.value(i + 1).trimmed();
  const QStringList counts = fields(lines.value(i + 2));
  const int atomCount = count(counts.value(0), i + 3, "atom count");
  const int bondCount = counts.size() > 1 ? count(counts[1], i + 3, "bond count") : 0;
  if (!section("@<TRIPOS>ATOM")) throw ReadError{0, QStringLiteral("no @<TRIPOS>ATOM section")};
  for (int k = 0; k < atomCount; ++k) {
    const int line = i + 1 + k;
    const QStringList f = fields(lines.value(line));
    if (f.size() < 6 || f[0].startsWith(QLatin1Char('@')))
      throw ReadError{line + 1,
                      QStringLiteral("atom %1 of %2 needs a number, a name, x, y, z and a type")
                          .arg(k + 1)
                          .arg(atomCount)};
    Atom atom;
    atom.serial = integer(f[0], line + 1, "atom number");
    atom.name = f[1];
    atom.pos = coordinates(f, 2, line + 1);
    atom.element = mol2Element(f[5]);
    const int resNo = f.size() > 6 ? integer(f[6], line + 1, "substructure number") : 1;
    QString resName = f.size() > 7 ? f[7] : QStringLiteral("UNK");
    // Writers append the substructure number to its name ("PHE1").
    if (resName.size() > 1 && resName.endsWith(QString::number(resNo)))
      resName.chop(QString::number(resNo).size());
    atom.hetero = (residueClasses(resName) & (Protein | Nucleic)) == 0;
    appendAtom(m, resName, resNo, QString(), std::move(atom));
  }
  i += atomCount;
  if (bondCount > 0 && !section("@<TRIPOS>BOND"))
    throw ReadError{0, QStringLiteral("no @<TRIPOS>BOND section for %1 bonds").arg(bondCount)};
  for (int k = 0; k < bondCount; ++k) {
    const int line = i + 1 + k;
    const QStringList f = fields(lines.value(line));
    if (f.size() < 3 || f[0].startsWith(QLatin1Char('@')))
      throw ReadError{
          line + 1,
          QStringLiteral("bond %1 of %2 needs a number and two atoms").arg(k + 1).arg(bondCount)};
    // Bonds name atoms by their numbers in the file, which usually run from 1.
    appendBond(m, integer(f[1], line + 1, "atom"), integer(f[2], line + 1, "atom"), line + 1);
  }
}

void readMdl(Molecule& m, const QStringList& lines) {
  if (lines.size() < 4)
    throw ReadError{0, QStringLiteral("too short for an MDL header and counts line")};
  m.name = lines[0].trimmed();
  const QString counts = lines[3];
  if (counts.contains(QLatin1String("V3000")))
    throw ReadError{4, QStringLiteral("V3000 files are not supported")};
  const int atomCount = count(counts.mid(0, 3), 4, "atom count");
  const int bondCount = count(counts.mid(3, 3), 4, "bond count");
  int line = 4;
  for (int k = 0; k < atomCount; ++k, ++line) {
    const QStringList f = fields(lines.value(line));
    if (f.size() < 4)
      throw ReadError{
          line + 1,
          QStringLiteral("atom %1 of %2 needs x, y, z and an element").arg(k + 1).arg(atomCount)};
    const int element = elementNumber(f[3]);
    appendSmallMoleculeAtom(m, element, coordinates(f, 0, line + 1), k + 1);
  }
  for (int k = 0; k < bondCount; ++k, ++line) {
    const QString text = lines.value(line);
    if (text.size() < 6)
      throw ReadError{line + 1,
                      QStringLiteral("bond %1 of %2 needs two atoms").arg(k + 1).arg(bondCount)};
    // Fixed columns: three-digit atom numbers may touch.
    appendBond(m, integer(text.mid(0, 3), line + 1, "atom"),
               integer(text.mid(3, 3), line + 1, "atom"), line + 1);
  }
}

void readXyz(Molecule& m, const QStringList& lines) {
  const int atomCount = count(lines.value(0), 1, "atom count");
  m.name = lines.value(1).trimmed();
  for (int k = 0; k < atomCount; ++k) {
    const int line = 2 + k;
    const QStringList f = fields(lines.value(line));
    if (f.size() < 4)
      throw ReadError{
          line + 1,
          QStringLiteral("atom %1 of %2 needs an element and x, y, z").arg(k + 1).arg(atomCount)};
    bool isNumber = false;
    int element = f[0].toInt(&isNumber);
    if (!isNumber) element = elementNumber(f[0]);
    appendSmallMoleculeAtom(m, element, coordinates(f, 1, line + 1), k + 1);
  }
}

struct PdbTurn {
  QString chain;
  int first, last;
};

// What gemmi leaves out of a PDB file: the molecule name, CONECT bonds, TURN and COLOR records.
struct PdbExtras {
  QString compoundMolecule;  // COMPND MOLECULE: ...
  QString compoundText;      // an old-style COMPND line without tokens
  QString headerId;
  std::vector<std::pair<int, int>> conect;  // serial numbers
  std::vector<PdbTurn> turns;
  std::vector<ColourRecord> colours;
  // Where LINK and SSBOND records end that are cut short between their 74th and 80th column.
  std::vector<qsizetype> shortConnectionEnds;
};

// gemmi reads SSBOND and LINK records in any letter case, and takes five columns from the 74th
// for a distance even when the line ends sooner, past the end of its copy of the line.
bool isConnectionRecord(const char* line) {
  char type[4];
  for (int c = 0; c < 4; ++c) type[c] = char(std::toupper(static_cast<unsigned char>(line[c])));
  return std::memcmp(type, "SSBO", 4) == 0 || std::memcmp(type, "LINK", 4) == 0;
}

// The file with those short records padded to 80 columns, so gemmi reads blanks there.
QByteArray paddedConnectionRecords(const QByteArray& data, const std::vector<qsizetype>& ends) {
  if (ends.empty()) return data;
  QByteArray padded;
  padded.reserve(data.size() + qsizetype(ends.size()) * 6);
  qsizetype copied = 0;
  for (const qsizetype end : ends) {
    qsizetype start = end;
    while (start > 0 && data[start - 1] != '\n') --start;
    padded.append(data.constData() + copied, end - copied);
    padded.append(80 - (end - start), ' ');
    copied = end;
  }
  padded.append(data.constData() + copied, data.size() - copied);
  return padded;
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

// Marks runs of residues, given by chain and first and last number, as one structure.
class StructureMarker {
 public:
  explicit StructureMarker(Molecule& m) : m_(m) {
    for (int i = 0; i < int(m.residues.size()); ++i)
      byResidue_[m.residues[i].chain].insert(m.residues[i].number, i);
  }
  void mark(const QString& chain, int first, int last, Structure s) {
    const QHash<int, int> numbers = byResidue_.value(chain);
    const int from = numbers.value(first, -1), to = numbers.value(last, -1);
    if (from < 0 || to < from) return;
    for (int r = from; r <= to; ++r) m_.residues[r].structure = s;
  }

 private:
  Molecule& m_;
  QHash<QString, QHash<int, int>> byResidue_;  // chain, then number, to residue index
};

// Checks every coordinate field too: gemmi reads what it can of a damaged one.
PdbExtras scanPdb(const QByteArray& data) {
  PdbExtras extras;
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
    if (len > 73 && len < 80 && isConnectionRecord(line))
      extras.shortConnectionEnds.push_back(line - data.constData() + len);
    if (len < 6) continue;
    if (std::memcmp(line, "ATOM  ", 6) == 0 || std::memcmp(line, "HETATM", 6) == 0) {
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

// The first model of a structure that gemmi read, with its helices, sheets and turns.
void takeStructure(Molecule& m, const gemmi::Structure& st, const std::vector<PdbTurn>& turns) {
  if (st.models.empty()) return;
  if (st.cell.is_crystal())
    m.cell = UnitCell{st.cell.a, st.cell.b, st.cell.c, st.cell.alpha, st.cell.beta, st.cell.gamma};

  // Names repeat (every residue has its N and CA), so each distinct text is made once
  // and shared; names of up to eight characters are looked up by their bytes as a number.
  std::unordered_map<std::uint64_t, QString> names;
  const auto shared = [&names](const std::string& text) -> QString {
    if (text.size() > sizeof(std::uint64_t)) return QString::fromStdString(text);
    std::uint64_t code = 0;
    std::memcpy(&code, text.data(), text.size());
    auto it = names.find(code);
    if (it == names.end()) it = names.emplace(code, QString::fromStdString(text)).first;
    return it->second;
  };
  const gemmi::Model& model = st.models.front();
  std::size_t atomCount = 0, residueCount = 0;
  for (const gemmi::Chain& chain : model.chains) {
    residueCount += chain.residues.size();
    for (const gemmi::Residue& res : chain.residues) atomCount += res.atoms.size();
  }
  m.atoms.reserve(atomCount);
  m.residues.reserve(residueCount);
  // Only the first model, and of alternative locations only the first one.
  for (const gemmi::Chain& chain : model.chains) {
    const QString chainName = shared(chain.name);
    for (const gemmi::Residue& res : chain.residues) {
      Residue r;
      r.name = shared(res.name);
      r.number = res.seqid.num.has_value() ? res.seqid.num.value : 0;
      r.chain = chainName;
      r.firstAtom = int(m.atoms.size());
      const int index = int(m.residues.size());
      char firstAltloc = '\0';
      for (const gemmi::Atom& a : res.atoms) {
        if (a.altloc != '\0') {
          if (firstAltloc == '\0')
            firstAltloc = a.altloc;
          else if (a.altloc != firstAltloc)
            continue;
        }
        Atom& atom = m.atoms.emplace_back();
        atom.serial = a.serial;
        atom.name = shared(a.name);
        atom.element = a.element.atomic_number();
        atom.pos = {a.pos.x, a.pos.y, a.pos.z};
        atom.bfactor = a.b_iso;
        atom.hetero = res.het_flag == 'H';
        atom.residue = index;
      }
      r.atomCount = int(m.atoms.size()) - r.firstAtom;
      if (r.atomCount > 0) m.residues.push_back(std::move(r));
    }
  }

  if (st.helices.empty() && st.sheets.empty() && turns.empty()) return;
  StructureMarker marker(m);
  auto num = [](const gemmi::AtomAddress& a) {
    return a.res_id.seqid.num.has_value() ? a.res_id.seqid.num.value : 0;
  };
  for (const gemmi::Helix& h : st.helices)
    marker.mark(QString::fromStdString(h.start.chain_name), num(h.start), num(h.end),
                Structure::Helix);
  for (const gemmi::Sheet& sheet : st.sheets)
    for (const gemmi::Sheet::Strand& s : sheet.strands)
      marker.mark(QString::fromStdString(s.start.chain_name), num(s.start), num(s.end),
                  Structure::Sheet);
  for (const PdbTurn& t : turns) marker.mark(t.chain, t.first, t.last, Structure::Turn);
}

void readPdb(Molecule& m, const QByteArray& data, const QString& path) {
  const PdbExtras extras = scanPdb(data);
  const QByteArray text = paddedConnectionRecords(data, extras.shortConnectionEnds);
  gemmi::Structure st;
  try {
    st =
        gemmi::read_pdb_from_memory(text.constData(), std::size_t(text.size()), path.toStdString());
  } catch (const std::exception& e) {
    throw ReadError{0, QString::fromStdString(e.what())};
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

// gemmi's errors begin "name:line", perhaps with a column after; the line moves into the
// error's own place.
ReadError cifError(const std::string& what, const std::string& name) {
  // Some messages run over several lines; a status line holds one.
  const QString text = QString::fromStdString(what).replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QString prefix = QString::fromStdString(name) + QLatin1Char(':');
  static const QRegularExpression place(QStringLiteral("^(\\d+)(?::\\d+)?(?:\\(\\d+\\))?:? *"));
  const QRegularExpressionMatch match =
      text.startsWith(prefix) ? place.match(text.mid(prefix.size())) : QRegularExpressionMatch();
  if (match.hasMatch())
    return {match.captured(1).toInt(), text.mid(prefix.size() + match.capturedLength())};
  return {0, text};
}

// The line that the atom table's row `row` stands on, where rows take one line each, as
// the archive writes them; 0 when the table is laid out otherwise.
int atomSiteLine(const QStringList& lines, int row, int rows) {
  int last = -1;
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].startsWith(QLatin1String("_atom_site.")))
      last = i;
    else if (last >= 0)
      break;
  if (last < 0 || last + rows >= lines.size()) return 0;
  const QString after = lines.value(last + rows + 1).trimmed();
  if (!after.isEmpty() && !after.startsWith(QLatin1Char('#')) &&
      !after.startsWith(QLatin1Char('_')) && !after.startsWith(QLatin1String("loop_")) &&
      !after.startsWith(QLatin1String("data_")))
    return 0;
  return last + 2 + row;
}

void readCif(Molecule& m, const QByteArray& data, const QString& path) {
  const std::string name = path.toStdString();
  gemmi::Structure st;
  try {
    gemmi::cif::Document doc =
        gemmi::cif::read_memory(data.constData(), std::size_t(data.size()), name.c_str());
    if (doc.blocks.empty()) throw ReadError{0, QStringLiteral("no data block")};
    // gemmi turns a coordinate it cannot read into NaN; such a file is damaged.
    gemmi::cif::Table table =
        doc.blocks.front().find("_atom_site.", {"id", "Cartn_x", "Cartn_y", "Cartn_z"});
    const int rows = int(table.length());
    for (int row = 0; row < rows; ++row)
      for (int k = 0; k < 3; ++k) {
        const std::string& value = table[row][k + 1];
        try {
          coordinate(gemmi::cif::as_number(value), 0, QLatin1Char("xyz"[k]),
                     QString::fromStdString(value));
        } catch (ReadError& e) {
          e.line = atomSiteLine(readLines(data), row, rows);
          e.what = QStringLiteral("atom %1: %2").arg(QString::fromStdString(table[row][0]), e.what);
          throw;
        }
      }
    st = gemmi::make_structure(doc);
  } catch (const std::exception& e) {
    throw cifError(e.what(), name);
  }
  const auto info = [&st](const char* tag) {
    const auto it = st.info.find(tag);
    return it == st.info.end() ? QString() : QString::fromStdString(it->second).trimmed();
  };
  m.name = info("_struct.title");
  if (m.name.isEmpty()) m.name = info("_entry.id");
  takeStructure(m, st, {});
  addDistanceBonds(m);
}

}  // namespace

bool isLoadFormat(const QString& format) {
  static const QStringList formats = {"pdb", "cif", "alchemy", "mol2", "mdl", "xyz"};
  return formats.contains(format.toLower());
}

QString formatForFile(const QString& path) {
  static const QHash<QString, QString> byExtension = {
      {"pdb", "pdb"},     {"ent", "pdb"},   {"cif", "cif"},  {"mmcif", "cif"},
      {"alc", "alchemy"}, {"mol2", "mol2"}, {"syb", "mol2"}, {"mdl", "mdl"},
      {"mol", "mdl"},     {"sdf", "mdl"},   {"xyz", "xyz"}};
  const QString name = isCompressed(path) ? path.chopped(3) : path;
  return byExtension.value(QFileInfo(name).suffix().toLower());
}

LoadResult readMolecule(const QString& format, const QString& path) {
  const QString kind = format.toLower();
  if (!isLoadFormat(kind))
    return {std::nullopt,
            QStringLiteral("\"%1\" is not a file format this viewer reads").arg(format)};
  if (!QFileInfo(path).isFile())
    return {std::nullopt, QStringLiteral("%1: no such file").arg(path)};
  Molecule m;
  m.path = path;
  m.format = kind;
  try {
    const QByteArray data = readContents(path);
    if (kind == QLatin1String("pdb")) {
      readPdb(m, data, path);
    } else if (kind == QLatin1String("cif")) {
      readCif(m, data, path);
    } else {
      const QStringList lines = readLines(data);
      if (kind == QLatin1String("alchemy"))
        readAlchemy(m, lines);
      else if (kind == QLatin1String("mol2"))
        readMol2(m, lines);
      else if (kind == QLatin1String("mdl"))
        readMdl(m, lines);
      else
        readXyz(m, lines);
      removeDuplicateBonds(m);
      if (m.bonds.empty()) addDistanceBonds(m);
    }
  } catch (const ReadError& e) {
    return {std::nullopt, describe(path, e)};
  }
  if (m.atoms.empty())
    return {std::nullopt, QStringLiteral("%1: the file holds no atoms").arg(path)};
  if (m.name.isEmpty())
    m.name = QFileInfo(isCompressed(path) ? path.chopped(3) : path).completeBaseName();
  finishMolecule(m);
  return {std::move(m), {}};
}

}  // namespace vorlix
