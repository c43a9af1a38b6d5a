// SPDX-License-Identifier: BSD-3-Clause
#include "model/bonds.h"

#include <cstdlib>

namespace vorlix {

// Finds disulphide bridges and backbone hydrogen bonds from atom names and distances alone.
// Bridges come from comparing each pair of cysteine sulphurs once, hydrogen bonds from a grid
// search around each amide N.
std::vector<Bond> findDisulphides(const Molecule& m) {
  std::vector<int> sulphurs;
  for (int i = 0; i < int(m.atoms.size()); ++i)
    if (m.atoms[i].element == 16 && m.atoms[i].name == QLatin1String("SG") &&
        m.residueOf(i).name == QLatin1String("CYS"))
      sulphurs.push_back(i);
  std::vector<Bond> out;
  for (std::size_t i = 0; i < sulphurs.size(); ++i)
    for (std::size_t j = i + 1; j < sulphurs.size(); ++j)
      if ((m.atoms[sulphurs[i]].pos - m.atoms[sulphurs[j]].pos).length() < 2.5)
        out.push_back({sulphurs[i], sulphurs[j]});
  return out;
}

std::vector<HBond> findHBonds(const Molecule& m) {
  std::vector<HBond> out;
  // The cell size matches the longest bond accepted; the exact distance is still tested below.
  const AtomGrid grid(m, 3.5);
  for (int i = 0; i < int(m.atoms.size()); ++i) {
    const Atom& donor = m.atoms[i];
    const Residue& dr = m.residueOf(i);
    if (donor.name != QLatin1String("N") || !(dr.classes & Protein) ||
        dr.name == QLatin1String("PRO"))
      continue;
    grid.forNear(donor.pos, [&](int j) {
      const Atom& acceptor = m.atoms[j];
      const Residue& ar = m.residueOf(j);
      if (acceptor.name != QLatin1String("O") || !(ar.classes & Protein)) return;
      // Counted in residue positions within the molecule, not file numbers: donor at 10 and
      // acceptor at 6 give -4.
      const int offset = acceptor.residue - donor.residue;
      if (ar.chain == dr.chain && std::abs(offset) < 2) return;
      const double d = (acceptor.pos - donor.pos).length();
      if (d >= 2.5 && d <= 3.5) out.push_back({i, j, ar.chain == dr.chain ? offset : 0});
    });
  }
  return out;
}

}  // namespace vorlix
