#include "dotsurface.h"

#include <cmath>

namespace vorlix {

std::vector<Dot> dotSurface(const Molecule& m, const AtomMask& atoms, float density) {
  std::vector<Dot> dots;
  if (density <= 0) return dots;
  std::vector<double> radius(m.atoms.size());
  double largest = 0;
  for (std::size_t i = 0; i < m.atoms.size(); ++i) {
    radius[i] = vanDerWaalsRadius(m.atoms[i].element);
    largest = std::max(largest, radius[i]);
  }
  const AtomGrid grid(m, 2 * largest);
  const double golden = M_PI * (3.0 - std::sqrt(5.0));
  // The atoms whose spheres reach into atom i's: only these can cover one of its dots.
  std::vector<int> near;
  for (int i = 0; i < int(m.atoms.size()); ++i) {
    if (!atoms[i]) continue;
    const Vec3& centre = m.atoms[i].pos;
    const double r = radius[i];
    near.clear();
    grid.forNear(centre, [&](int j) {
      if (j == i) return;
      const Vec3 d = m.atoms[j].pos - centre;
      const double reach = r + radius[j];
      if (d.dot(d) < reach * reach) near.push_back(j);
    });
    const int count = std::max(6, int(std::lround(density / 100.0 * 4 * M_PI * r * r)));
    for (int k = 0; k < count; ++k) {
      const double y = 1 - 2 * (k + 0.5) / count, ring = std::sqrt(1 - y * y);
      const Vec3 p = centre + Vec3{std::cos(golden * k) * ring, y, std::sin(golden * k) * ring} * r;
      bool covered = false;
      for (std::size_t n = 0; n < near.size() && !covered; ++n) {
        const int j = near[n];
        const Vec3 d = p - m.atoms[j].pos;
        covered = d.dot(d) < radius[j] * radius[j];
        // Neighbouring dots are mostly covered by the same atom: try it first next time.
        if (covered && n > 0) std::swap(near[n], near[0]);
      }
      if (!covered) dots.push_back({p, i});
    }
  }
  return dots;
}

}  // namespace vorlix
