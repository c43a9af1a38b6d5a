// SPDX-License-Identifier: BSD-3-Clause
#include "model/bonds.h"

namespace vorlix {

// Distance alone pairs the sulphurs, so one with two others in reach gets two bonds.
std::vector<Bond> findDisulphides(const Molecule& m) {
  std::vector<int> sulphurs;
  for (int i = 0; i < int(m.atoms.size()); ++i)
    if (m.atoms[i].element == 16 && m.atoms[i].name == QLatin1String("SG") &&
        m.residueOf(i).name == QLatin1String("CYS"))
      sulphurs.push_back(i);
  std::vector<Bond> out;
  // Starting j after i tests each pair once; as the indices ascend, each bond names its lower atom
  // first.
  for (std::size_t i = 0; i < sulphurs.size(); ++i)
    for (std::size_t j = i + 1; j < sulphurs.size(); ++j)
      if ((m.atoms[sulphurs[i]].pos - m.atoms[sulphurs[j]].pos).length() < 2.5)
        out.push_back({sulphurs[i], sulphurs[j]});
  return out;
}

}  // namespace vorlix
