// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/molecule.h"

#include <vector>

namespace vorlix {

// A hydrogen bond from the N of one residue to the O of another.
struct HBond {
  int donor = 0, acceptor = 0;  // atom indices
  int offset = 0;               // acceptor residue minus donor residue; 0 between chains
};

// Bridges between the SG atoms of cysteines closer than 2.5 Å.
std::vector<Bond> findDisulphides(const Molecule& molecule);

// Backbone hydrogen bonds: an amide N (not of proline) 2.5 to 3.5 Å from the carbonyl O of a
// protein residue at least two along the same chain, or of any residue of another chain.
std::vector<HBond> findHBonds(const Molecule& molecule);

}  // namespace vorlix
