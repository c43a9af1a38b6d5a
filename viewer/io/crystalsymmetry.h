// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The symmetry of a crystal as its file gives it.

#include "model/molecule.h"

#include <gemmi/cifdoc.hpp>

#include <string>
#include <vector>

namespace vorlix {

// The symmetry operators ("x, y, z", "-x, 1/2+y, -z") where the file lists them, else those of
// the space group that its Hermann-Mauguin name or its Hall symbol gives; none when the file
// gives neither or a name gemmi's table does not hold. Throws ReadError for an operator or a
// Hall symbol that cannot be read.
void takeSymmetry(Molecule& m, const std::vector<std::string>& operators,
                  const std::string& hermannMauguin, const std::string& hall);

// The same from a CIF block, in the tags of small-molecule CIF or of mmCIF.
void takeCifSymmetry(Molecule& m, gemmi::cif::Block& block);

}  // namespace vorlix
