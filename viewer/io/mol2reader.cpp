// SPDX-License-Identifier: BSD-3-Clause
#include "io/readhelpers.h"

#include <algorithm>

namespace vorlix {

namespace {

// Sybyl types are "C.ar", "N.am", "Cl": the element comes before the dot.
int mol2Element(const QString& type) { return elementNumber(type.section(QLatin1Char('.'), 0, 0)); }

}  // namespace

// Reads the first molecule. The index i only moves forward, so the sections are found in the order
// molecule, atoms, bonds, and others between them are passed over.
void readMol2(Molecule& m, const QStringList& lines) {
  int i = 0;
  auto section = [&](const char* name) {
    // On success i stays on the section's header line, and the offsets below count from there.
    for (; i < lines.size(); ++i)
      if (lines[i].trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  if (!section("@<TRIPOS>MOLECULE"))
    throw ReadError{0, QStringLiteral("no @<TRIPOS>MOLECULE section")};
  m.name = lines.value(i + 1).trimmed();
  // The counts are two lines below the header at index i, which makes them line i + 3 when counted
  // from 1.
  const QStringList counts = fields(lines.value(i + 2));
  const int atomCount = count(counts.value(0), i + 3, "atom count");
  // The bond count may be left out and then reads as none.
  const int bondCount = counts.size() > 1 ? count(counts[1], i + 3, "bond count") : 0;
  if (!section("@<TRIPOS>ATOM")) throw ReadError{0, QStringLiteral("no @<TRIPOS>ATOM section")};
  for (int k = 0; k < atomCount; ++k) {
    const int line = i + 1 + k;
    const QStringList f = fields(lines.value(line));
    // A field starting with "@" is the next section's header: the table holds fewer atoms than
    // were counted.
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
    // The class is looked up by the bare name, so this has to follow the removal of the number.
    atom.hetero = (residueClasses(resName) & (Protein | Nucleic)) == 0;
    appendAtom(m, resName, resNo, QString(), std::move(atom));
  }
  // Moves i from the section header to the last atom line, so the search for bonds doesn't go over
  // the atoms again.
  i += atomCount;
  // The bond section is required only when the counts line announces bonds.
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

int mol2MoleculeCount(const QStringList& lines) {
  int n = 0;
  for (const QString& line : lines)
    if (line.trimmed().compare(QLatin1String("@<TRIPOS>MOLECULE"), Qt::CaseInsensitive) == 0) ++n;
  // At least 1, even where no header is found.
  return std::max(n, 1);
}

}  // namespace vorlix
