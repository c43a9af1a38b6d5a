// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/molecule.h"

namespace vorlix {

// Assigns helices, strands and turns to the residues with a protein backbone (N, CA, C, O)
// from their backbone hydrogen bonds, by the electrostatic energy rule of Kabsch and Sander;
// every other residue is left without structure. Returns how many residues had a backbone:
// when none had one, the molecule keeps what it had.
int assignStructure(Molecule& molecule);

}  // namespace vorlix
