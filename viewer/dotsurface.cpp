/*
 * Spreads dots evenly over the sphere of each chosen atom and keeps those that lie inside no other
 * atom, selected or not, which leaves the outer surface.
 */
#include "dotsurface.h"

#include <cmath>

namespace vorlix {

std::vector<Dot> dotSurface(const Molecule& m, const AtomMask& atoms, float density) {
  std::vector<Dot> dots;
  if (density <= 0) return dots;
  double largest = 0;
  for (const Atom& a : m.atoms) largest = std::max(largest, vanDerWaalsRadius(a.element));
  // Two spheres can meet only within the sum of their radii, so twice the largest radius is reach
  // enough.
  const AtomGrid grid(m, 2 * largest);
  const double golden = M_PI * (3.0 - std::sqrt(5.0));
  for (int i = 0; i < int(m.atoms.size()); ++i) {
    if (!atoms[i]) continue;
    const double r = vanDerWaalsRadius(m.atoms[i].element);
    // At density 100 a radius of 1.7 gives 36 dots; small atoms still get 6.
    const int count = std::max(6, int(std::lround(density / 100.0 * 4 * M_PI * r * r)));
    for (int k = 0; k < count; ++k) {
      const double y = 1 - 2 * (k + 0.5) / count, ring = std::sqrt(1 - y * y);
      const Vec3 p =
          m.atoms[i].pos + Vec3{std::cos(golden * k) * ring, y, std::sin(golden * k) * ring} * r;
      bool covered = false;
      grid.forNear(m.atoms[i].pos, [&](int j) {
        if (covered || j == i) return;
        const double rj = vanDerWaalsRadius(m.atoms[j].element);
        const Vec3 d = p - m.atoms[j].pos;
        covered = d.dot(d) < rj * rj;
      });
      if (!covered) dots.push_back({p, i});
    }
  }
  return dots;
}

}  // namespace vorlix
