#pragma once

#include "model/molecule.h"
#include "model/selection.h"

#include <vector>

namespace vorlix {

struct Dot {
  Vec3 pos;
  int atom = 0;
};

// Points on the van der Waals spheres of the marked atoms that no neighbouring sphere covers, about
// `density` dots per 100 square ångströms and at least six per atom.
std::vector<Dot> dotSurface(const Molecule& molecule, const AtomMask& atoms, float density);

}  // namespace vorlix
