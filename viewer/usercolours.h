#pragma once

#include "molecule.h"

#include <QRgb>

#include <vector>

namespace vorlix {

// Gives each atom of `atoms` the colour of the first of the molecule's COLOR records whose
// mask fits the atom as a PDB atom record writes it, in `colours` (one per atom of the molecule);
// an atom that no record matches keeps its colour. Returns false, changing nothing, when the
// molecule has no such records.
bool applyUserColours(const Molecule& molecule, const std::vector<int>& atoms,
                      std::vector<QRgb>& colours);

}  // namespace vorlix
