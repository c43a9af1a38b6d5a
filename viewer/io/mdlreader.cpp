// SPDX-License-Identifier: BSD-3-Clause
#include "io/readhelpers.h"

namespace vorlix {

// Reads the first molecule of an MDL file and counts the molecules the file holds. readMdl takes
// the name from the first line and the counts from the fourth, then runs one line index through
// the atoms and straight on into the bonds. Atoms must come first, because appendBond checks its
// numbers against those already added.
void readMdl(Molecule& m, const QStringList& lines) {
  if (lines.size() < 4)
    throw ReadError{0, QStringLiteral("too short for an MDL header and counts line")};
  m.name = lines[0].trimmed();
  const QString counts = lines[3];
  if (counts.contains(QLatin1String("V3000")))
    throw ReadError{4, QStringLiteral("V3000 files are not supported")};
  // The counts fill three columns each and may touch: "100101" is 100 atoms and 101 bonds.
  const int atomCount = count(counts.mid(0, 3), 4, "atom count");
  const int bondCount = count(counts.mid(3, 3), 4, "bond count");
  int line = 4;
  for (int k = 0; k < atomCount; ++k, ++line) {
    // Past the end of the file value() gives an empty text, so a truncated file fails the size
    // test below.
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

// Molecules end with "$$$$"; the last one may lack it.
int mdlMoleculeCount(const QStringList& lines) {
  // A closing "$$$$" with only blank lines after it adds nothing: A, "$$$$", B, "$$$$" counts 2.
  int n = 1;
  bool after = false;  // a "$$$$" has come and no molecule after it yet
  for (const QString& line : lines) {
    if (line.startsWith(QLatin1String("$$$$"))) {
      after = true;
    } else if (after && !line.trimmed().isEmpty()) {
      ++n;
      after = false;
    }
  }
  return n;
}

}  // namespace vorlix
