// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// What the viewer takes from what gemmi reads: cell, helices and strands, small-molecule CIF.

#include "model/molecule.h"

#include <gemmi/cifdoc.hpp>
#include <gemmi/model.hpp>

#include <QHash>
#include <QString>

#include <vector>

namespace vorlix {

struct PdbTurn {
  QString chain;
  int first, last;
};

// Marks runs of residues, given by chain and first and last number, as one structure.
class StructureMarker {
 public:
  explicit StructureMarker(Molecule& m);
  void mark(const QString& chain, int first, int last, Structure s);

 private:
  Molecule& m_;
  QHash<QString, QHash<int, int>> byResidue_;  // chain, then number, to residue index
};

// The crystal's cell, where the file gives one.
void takeCell(Molecule& m, const gemmi::UnitCell& cell);

// Marks the residues of helices, strands and turns.
void markStructure(Molecule& m, const std::vector<gemmi::Helix>& helices,
                   const std::vector<gemmi::Sheet>& sheets, const std::vector<PdbTurn>& turns);

// Whether a CIF block places atoms by fractional coordinates, as small-molecule files do.
bool holdsCrystalSites(gemmi::cif::Block& block);

// A small-molecule CIF block: the asymmetric unit from fractional coordinates and the cell.
// Leaves the molecule without atoms when the block holds no such atom table.
void readSmallMoleculeCif(Molecule& m, gemmi::cif::Block& block);

}  // namespace vorlix
