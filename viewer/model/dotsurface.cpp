// SPDX-License-Identifier: BSD-3-Clause
#include "model/dotsurface.h"

#include "model/parallel.h"

#include <algorithm>
#include <cmath>

namespace vorlix {

namespace {

// Atoms are shared out in blocks of this many, taken in turn by the threads.
constexpr int kBlockAtoms = 2048;

// `count` points spread evenly over a unit sphere.
std::vector<Vec3> spread(int count) {
  const double golden = M_PI * (3.0 - std::sqrt(5.0));
  std::vector<Vec3> points;
  points.reserve(std::size_t(count));
  for (int k = 0; k < count; ++k) {
    const double y = 1 - 2 * (k + 0.5) / count, ring = std::sqrt(1 - y * y);
    points.push_back({std::cos(golden * k) * ring, y, std::sin(golden * k) * ring});
  }
  return points;
}

struct Sphere {
  Vec3 centre;
  double radius2;
};

// What every thread reads; nothing in it changes while the dots are made.
struct Surface {
  const Molecule& molecule;
  const AtomMask& marked;
  const AtomGrid& grid;
  const std::vector<double>& radius;
  const std::vector<std::vector<Vec3>>& spreads;  // by element: atoms of one share them

  const std::vector<Vec3>& spreadOf(int atom) const {
    return spreads[std::size_t(std::max(0, molecule.atoms[atom].element))];
  }
};

// Which of the marked atoms' points in [first, last) no neighbouring sphere covers, one bit per
// point in the order of the atoms and their points: a bit costs far less than the dot it
// stands for, so the dots can be written once, into a list of the right size.
std::vector<bool> uncoveredIn(const Surface& s, int first, int last) {
  const std::vector<Atom>& atoms = s.molecule.atoms;
  std::vector<bool> uncovered;
  // The spheres that reach into atom i's: only these can cover one of its dots.
  std::vector<Sphere> near;
  for (int i = first; i < last; ++i) {
    if (!s.marked[i]) continue;
    const Vec3& centre = atoms[i].pos;
    const double r = s.radius[i];
    near.clear();
    s.grid.forNear(centre, [&](int j) {
      if (j == i) return;
      const Vec3 d = atoms[j].pos - centre;
      const double reach = r + s.radius[j];
      if (d.dot(d) < reach * reach) near.push_back({atoms[j].pos, s.radius[j] * s.radius[j]});
    });
    for (const Vec3& direction : s.spreadOf(i)) {
      const Vec3 p = centre + direction * r;
      bool covered = false;
      for (std::size_t n = 0; n < near.size() && !covered; ++n) {
        const Vec3 d = p - near[n].centre;
        covered = d.dot(d) < near[n].radius2;
        // Neighbouring dots are mostly covered by the same atom: try it first next time.
        if (covered && n > 0) std::swap(near[n], near[0]);
      }
      uncovered.push_back(!covered);
    }
  }
  return uncovered;
}

// Writes the dots that uncoveredIn() marked for the atoms in [first, last), from `out` on.
void writeDots(const Surface& s, int first, int last, const std::vector<bool>& uncovered,
               SurfaceDot* out) {
  std::size_t bit = 0;
  for (int i = first; i < last; ++i) {
    if (!s.marked[i]) continue;
    const Vec3& centre = s.molecule.atoms[i].pos;
    const double r = s.radius[i];
    for (const Vec3& direction : s.spreadOf(i))
      if (uncovered[bit++]) {
        const Vec3 p = centre + direction * r;
        *out++ = {{float(p.x), float(p.y), float(p.z)}, i};
      }
  }
}

}  // namespace

std::vector<SurfaceDot> dotSurface(const Molecule& m, const AtomMask& atoms, float density) {
  std::vector<SurfaceDot> dots;
  const int n = int(m.atoms.size());
  if (density <= 0 || std::none_of(atoms.begin(), atoms.end(), [](char c) { return c != 0; }))
    return dots;
  int highest = 0;
  for (const Atom& a : m.atoms) highest = std::max(highest, a.element);
  std::vector<std::vector<Vec3>> spreads(std::size_t(highest) + 1);
  std::vector<double> radius(m.atoms.size());
  double largest = 0;
  for (int i = 0; i < n; ++i) {
    const int element = std::max(0, m.atoms[i].element);
    const double r = radius[std::size_t(i)] = vanDerWaalsRadius(m.atoms[i].element);
    largest = std::max(largest, r);
    std::vector<Vec3>& points = spreads[std::size_t(element)];
    if (points.empty())
      points = spread(std::max(6, int(std::lround(density / 100.0 * 4 * M_PI * r * r))));
  }
  const AtomGrid grid(m, 2 * largest);
  const Surface surface{m, atoms, grid, radius, spreads};

  // Blocks of atoms in the order of the atoms, so the result does not depend on how many
  // threads there are.
  const int blocks = (n + kBlockAtoms - 1) / kBlockAtoms;
  const auto firstOf = [](int block) { return block * kBlockAtoms; };
  const auto endOf = [n](int block) { return std::min(n, (block + 1) * kBlockAtoms); };
  std::vector<std::vector<bool>> uncovered(static_cast<std::size_t>(blocks));
  std::vector<std::size_t> start(std::size_t(blocks) + 1, 0);  // where each block's dots go
  parallelFor(blocks, [&](int b) {
    uncovered[std::size_t(b)] = uncoveredIn(surface, firstOf(b), endOf(b));
    start[std::size_t(b) + 1] = std::size_t(
        std::count(uncovered[std::size_t(b)].begin(), uncovered[std::size_t(b)].end(), true));
  });
  for (int b = 0; b < blocks; ++b) start[std::size_t(b) + 1] += start[std::size_t(b)];
  dots.resize(start.back());
  parallelFor(blocks, [&](int b) {
    writeDots(surface, firstOf(b), endOf(b), uncovered[std::size_t(b)],
              dots.data() + start[std::size_t(b)]);
  });
  return dots;
}

}  // namespace vorlix
