// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The crystal that a molecule's cell and symmetry operators describe: a cell, a block of cells
// or the whole molecules of a cell, built from the asymmetric unit.

#include "model/molecule.h"

#include <QString>

#include <array>
#include <optional>

namespace vorlix {

// Fractional and Cartesian coordinates of a cell, as crystallographers place it: a along x,
// b in the xy plane.
class CellFrame {
 public:
  explicit CellFrame(const UnitCell& cell);
  Vec3 cartesian(const Vec3& f) const { return apply(orth_, f); }
  Vec3 fractional(const Vec3& p) const { return apply(frac_, p); }

 private:
  using Matrix = std::array<std::array<double, 3>, 3>;
  static Vec3 apply(const Matrix& m, const Vec3& v) {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Matrix orth_, frac_;
};

enum class Packing {
  Cells,      // a block of cells, the atoms on its faces, edges and corners repeated
  Molecules,  // the whole molecules whose centres lie in the cell
};

// The most atoms a packed crystal may hold; a larger one is refused before it is built.
constexpr long long kMostPackedAtoms = 20000000;

// Copies of one site closer than this are one atom: the site lies on a symmetry element.
constexpr double kSamePlace = 0.1;  // ångströms

struct PackResult {
  std::optional<Molecule> molecule;
  QString error;
};

// The crystal of the asymmetric unit `unit`: `cells` gives the block's size along a, b and c
// for Packing::Cells. A small-molecule crystal is placed site by site, copies of a site on a
// symmetry element merged; a model is copied whole for every operator, each copy moved by
// whole cells so that its centre lies in the cell. Bonds are found again, every residue and
// atom stays as in the unit but for its place and serial number.
PackResult packCrystal(const Molecule& unit, Packing packing, const std::array<int, 3>& cells);

}  // namespace vorlix
