// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/molecule.h"

#include <QRgb>

#include <vector>

namespace vorlix {

// Gives each atom, in `colours` (one per atom), the colour of the first of the molecule's
// COLOR records whose mask fits the atom as a PDB atom record writes it; an atom that no
// record fits keeps its colour. Returns false, changing nothing, when the molecule has no
// such records.
bool applyUserColours(const Molecule& molecule, std::vector<QRgb>& colours);

}  // namespace vorlix
