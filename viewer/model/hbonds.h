// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Backbone hydrogen bonds by the electrostatic energy rule of Kabsch and Sander: the bonds the
// viewer shows and the ones its secondary structure is built from.

#include "model/molecule.h"

#include <array>
#include <vector>

namespace vorlix {

// A hydrogen bond from the N of one residue to the O of another.
struct HBond {
  int donor = 0, acceptor = 0;  // atom indices
  int offset = 0;               // acceptor residue minus donor residue; 0 between chains
};

// A residue with a protein backbone (N, CA, C and O) and the bonds its N-H makes.
struct Backbone {
  int residue;       // index into the molecule's residues
  int nAtom, oAtom;  // atom indices of its N and O
  Vec3 n, ca, c, o, h;
  bool donor;   // prolines have no hydrogen on their nitrogen
  int segment;  // residues of one segment follow one another without a break
  struct Partner {
    int acceptor = -1;  // index into the backbones
    double energy = 0;  // kcal/mol
    // A bond when its energy is below -0.5 kcal/mol.
    bool bonded() const;
  };
  std::array<Partner, 2> acceptors;  // the two lowest-energy C=O partners of this N-H
};

// The residues with a protein backbone, in the molecule's order, each with the two C=O groups
// its N-H is drawn to most. Residues whose alpha carbons lie 9 Å or more apart are not paired,
// so the work grows with the number of atoms alone.
std::vector<Backbone> bondedBackbones(const Molecule& molecule);

// The bonds among those partners: an N-H to a C=O below -0.5 kcal/mol.
std::vector<HBond> findHBonds(const Molecule& molecule);

}  // namespace vorlix
