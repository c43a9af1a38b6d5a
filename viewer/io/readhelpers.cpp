// SPDX-License-Identifier: BSD-3-Clause
#include "io/readhelpers.h"

#include <gemmi/gz.hpp>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace vorlix {

// Checks the text of molecule files and builds atoms, residues and bonds from it. The checks throw
// ReadError, whose line is left out of the message when it is 0. Small-molecule atoms pass through
// appendAtom(), which files each one as it comes, while ConformerBuilder holds back the atoms of a
// residue position until chooseConformer() can judge them together. The builder needs a closing
// finish(), or the last position gets no residue.
QString describe(const QString& path, const ReadError& e) {
  if (e.line > 0) return QStringLiteral("%1, line %2: %3").arg(path).arg(e.line).arg(e.what);
  return QStringLiteral("%1: %2").arg(path, e.what);
}

// Compares with the last residue only, so a residue that comes back after another one opens a
// second entry. This keeps the atoms of each entry side by side, as firstAtom and atomCount
// require.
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

float bFactor(double v) {
  // The range is tested before the cast, since converting a double that no float can hold is
  // undefined in C++.
  return std::isfinite(v) && std::abs(v) <= double(std::numeric_limits<float>::max()) ? float(v)
                                                                                      : 0.0f;
}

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
    // value() gives an empty text past the end of the list, so a line with too few words ends in
    // the ReadError of number() and not in an access out of range.
    const QString text = f.value(first + k);
    *axes[k] = coordinate(number(text, line, name), line, QLatin1Char(name[0]), text);
  }
  return p;
}

int count(const QString& text, int line, const char* what) {
  const int n = integer(text, line, what);
  if (n < 0) throw ReadError{line, QStringLiteral("%1 %2 is negative").arg(what).arg(n)};
  return n;
}

// The atoms must all be in the molecule before its bonds are added. With 3 atoms, a bond 1-3 is
// stored as 0-2, while a bond to atom 0 or 4 throws. A bond of an atom to itself is dropped
// without an error.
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

QByteArray readContents(const QString& path) {
  if (isCompressed(path)) {
    try {
      gemmi::MaybeGzipped input(QFile::encodeName(path).toStdString());
      const gemmi::CharArray data = input.uncompress_into_buffer();
      // Copies the bytes, as gemmi's buffer is freed at the end of this block.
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

// "a\r\nb\n" gives "a" and "b", and empty data gives no lines. Only one empty line is taken off
// the end, so further blank lines stay and line numbers still match the file.
QStringList readLines(const QByteArray& data) {
  QStringList lines = QString::fromLatin1(data).split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  // The newline that ends the last line starts no line of its own.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// The residue name, number and chain are the same in every call, so appendAtom() keeps adding to
// one residue. An element C with serial 7 is named "C7".
void appendSmallMoleculeAtom(Molecule& m, int element, const Vec3& pos, int serial) {
  Atom atom;
  atom.serial = serial;
  atom.element = element;
  atom.name = elementSymbol(element) + QString::number(serial);
  atom.pos = pos;
  atom.hetero = true;
  appendAtom(m, QStringLiteral("UNK"), 1, QString(), std::move(atom));
}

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

QString SharedNames::operator()(std::string_view text) {
  const auto make = [text] { return QString::fromLatin1(text.data(), qsizetype(text.size())); };
  // A longer text does not fit into the code, so it is made anew each time and not shared.
  if (text.size() > sizeof(std::uint64_t)) return make();
  std::uint64_t code = 0;
  if (!text.empty()) std::memcpy(&code, text.data(), text.size());
  // The top 8 bits of the product give a slot from 0 to 255, which is the size of recent_. Two
  // codes may fall on one slot; the comparison of the full code below tells them apart, and the
  // later one replaces the earlier.
  Recent& recent = recent_[std::size_t((code * 0x9E3779B97F4A7C15ull) >> 56)];
  if (recent.code == code) return recent.text;
  auto it = names_.find(code);
  if (it == names_.end()) it = names_.emplace(code, make()).first;
  recent = {code, it->second};
  return it->second;
}

// Take N without a letter and CA with A, both of SER, then CA with B of THR: the letter is A, the
// type SER, and keep becomes 1, 1, 0. The letter is the first met in the file, not the lowest.
// Without letters all atoms stay, repeated names included.
bool chooseConformer(const std::vector<PositionAtom>& atoms, std::vector<char>& keep) {
  keep.assign(atoms.size(), 1);
  const auto lettered =
      std::find_if(atoms.begin(), atoms.end(), [](const PositionAtom& a) { return a.altloc; });
  if (lettered == atoms.end()) return false;
  const char letter = lettered->altloc;
  std::string_view type;
  bool typed = false;
  std::vector<std::string_view> names;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    const PositionAtom& a = atoms[i];
    bool stays = a.altloc == '\0' || a.altloc == letter;
    // The first atom to pass the letter test sets the type and is itself kept, so a position that
    // has atoms never ends up empty.
    if (stays && !typed) {
      type = a.residueName;
      typed = true;
    }
    stays = stays && a.residueName == type &&
            std::find(names.begin(), names.end(), a.name) == names.end();
    if (stays) names.push_back(a.name);
    keep[i] = stays;
  }
  return true;
}

void ConformerBuilder::add(std::string_view chain, int number, char insertion, char altloc,
                           std::string_view residueName, std::string_view name, Atom atom) {
  // This must come before the fields below are overwritten, as finish() labels the residue with
  // the old chain and number.
  if (!position_.empty() && (chain != chain_ || number != number_ || insertion != insertion_))
    finish();
  chain_ = chain;
  number_ = number;
  insertion_ = insertion;
  atom.name = names_(name);
  position_.push_back({altloc, residueName, name});
  m_.atoms.push_back(std::move(atom));
}

// Closes the gaps in place: with first_ at 10 and keep_ 1, 0, 1, the atom at 12 moves to 11 and
// the list is cut to 12 atoms. This relies on the position's atoms being the last in the molecule,
// so nothing else may add or remove atoms while the builder is at work.
void ConformerBuilder::finish() {
  if (position_.empty()) return;
  const bool oneResidue = chooseConformer(position_, keep_);
  const QString chain = names_(chain_);
  std::string_view residueName;
  int kept = first_;
  for (std::size_t i = 0; i < position_.size(); ++i) {
    if (!keep_[i]) continue;
    // Without alternate locations, a change of residue name inside the position opens another
    // residue with the same number.
    if (kept == first_ || (!oneResidue && position_[i].residueName != residueName)) {
      residueName = position_[i].residueName;
      Residue& r = m_.residues.emplace_back();
      r.name = names_(residueName);
      r.number = number_;
      r.chain = chain;
      r.firstAtom = kept;
    }
    Atom& atom = m_.atoms[std::size_t(kept)];
    // An atom already in its place is skipped, as moving it onto itself could lose its contents.
    if (kept != first_ + int(i)) atom = std::move(m_.atoms[std::size_t(first_) + i]);
    atom.residue = int(m_.residues.size()) - 1;
    ++m_.residues.back().atomCount;
    ++kept;
  }
  m_.atoms.resize(std::size_t(kept));
  first_ = kept;
  position_.clear();
}

}  // namespace vorlix
