// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/molecule.h"

#include <vector>

namespace vorlix {

// Bridges between the SG atoms of cysteines closer than 2.5 Å.
std::vector<Bond> findDisulphides(const Molecule& molecule);

}  // namespace vorlix
