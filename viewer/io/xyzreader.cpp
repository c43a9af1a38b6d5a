// SPDX-License-Identifier: BSD-3-Clause
#include "io/readhelpers.h"

namespace vorlix {

// Reads a count, a title and one line per atom, ignoring whatever follows. Lines past the end read
// as empty, so a file cut short fails at its first missing atom.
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
    // The element may be an atomic number or a symbol.
    bool isNumber = false;
    int element = f[0].toInt(&isNumber);
    if (!isNumber) element = elementNumber(f[0]);
    appendSmallMoleculeAtom(m, element, coordinates(f, 1, line + 1), k + 1);
  }
}

}  // namespace vorlix
