// SPDX-License-Identifier: BSD-3-Clause
#include "io/readhelpers.h"

namespace vorlix {

namespace {

// "CAR", "NAM" and "NPL" are aromatic carbon and amide or planar nitrogen.
int alchemyElement(const QString& type) {
  // Trailing digits go first, so "C3" is looked up as "C".
  QString letters = type;
  while (!letters.isEmpty() && letters.back().isDigit()) letters.chop(1);
  const QString upper = letters.toUpper();
  if (upper == QLatin1String("CAR")) return 6;
  if (upper == QLatin1String("NAM") || upper == QLatin1String("NPL")) return 7;
  // The whole type is tried before its first letter, or "CL" would come out as carbon; 0 means no
  // such element.
  if (const int e = elementNumber(upper)) return e;
  return elementNumber(upper.left(1));
}

}  // namespace

// The header's counts alone decide how many lines are read as atoms and then bonds; lines after
// the last bond are ignored.
void readAlchemy(Molecule& m, const QStringList& lines) {
  // An empty file gives an empty string here and so fails the header test below.
  const QStringList head = lines.value(0).split(QLatin1Char(','));
  const QStringList atomsPart = fields(head.value(0));
  const QStringList bondsPart = fields(head.value(1));
  if (atomsPart.size() != 2 || atomsPart[1].toUpper() != QLatin1String("ATOMS") ||
      bondsPart.size() != 2 || bondsPart[1].toUpper() != QLatin1String("BONDS"))
    throw ReadError{1, QStringLiteral("not an Alchemy header (\"N ATOMS, M BONDS, ...\")")};
  const int atomCount = count(atomsPart[0], 1, "atom count");
  const int bondCount = count(bondsPart[0], 1, "bond count");
  // Rejoining keeps commas inside the name: "2 ATOMS, 1 BONDS, 0 CHARGES, a,b" gives "a,b".
  m.name = head.mid(3).join(QLatin1Char(',')).trimmed();
  int line = 1;
  for (int i = 0; i < atomCount; ++i, ++line) {
    // Past the end, the zero-based index equals the one-based number of the last line, so it is
    // reported without the + 1.
    if (line >= lines.size())
      throw ReadError{line,
                      QStringLiteral("the file ends after %1 of %2 atoms").arg(i).arg(atomCount)};
    const QStringList f = fields(lines[line]);
    if (f.size() < 5)
      throw ReadError{line + 1, QStringLiteral("an atom needs a number, a type and x, y, z")};
    appendSmallMoleculeAtom(m, alchemyElement(f[1]), coordinates(f, 2, line + 1),
                            integer(f[0], line + 1, "atom number"));
  }
  // The index carries on from the atoms: after 3 atoms the first bond is at index 4.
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

}  // namespace vorlix
