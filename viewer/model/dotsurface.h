// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/molecule.h"
#include "model/selection.h"

#include <vector>

namespace vorlix {

// A point of the dot surface. Single precision is ample for a mark drawn on a sphere and keeps
// the list small: a surface holds tens of dots per atom.
struct SurfaceDot {
  struct Point {
    float x = 0, y = 0, z = 0;
    operator Vec3() const { return {x, y, z}; }
  };
  Point pos;
  int atom = 0;
};

// Points on the van der Waals spheres of the marked atoms that no neighbouring sphere covers, about
// `density` dots per 100 square ångströms and at least six per atom, in the order of the atoms.
std::vector<SurfaceDot> dotSurface(const Molecule& molecule, const AtomMask& atoms, float density);

}  // namespace vorlix
