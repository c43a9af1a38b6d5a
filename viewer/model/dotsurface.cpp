#include "model/dotsurface.h"

#include <cmath>
#include <map>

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
  // Points spread evenly over a unit sphere, by their number: atoms of one element share them.
  std::map<int, std::vector<Vec3>> spreads;
  const auto spread = [&](int count) -> const std::vector<Vec3>& {
    std::vector<Vec3>& points = spreads[count];
    if (points.empty())
      for (int k = 0; k < count; ++k) {
        const double y = 1 - 2 * (k + 0.5) / count, ring = std::sqrt(1 - y * y);
        points.push_back({std::cos(golden * k) * ring, y, std::sin(golden * k) * ring});
      }
    return points;
  };
  // The spheres that reach into atom i's: only these can cover one of its dots.
  struct Sphere {
    Vec3 centre;
    double radius2;
  };
  std::vector<Sphere> near;
  for (int i = 0; i < int(m.atoms.size()); ++i) {
    if (!atoms[i]) continue;
    const Vec3& centre = m.atoms[i].pos;
    const double r = radius[i];
    near.clear();
    grid.forNear(centre, [&](int j) {
      if (j == i) return;
      const Vec3 d = m.atoms[j].pos - centre;
      const double reach = r + radius[j];
      if (d.dot(d) < reach * reach) near.push_back({m.atoms[j].pos, radius[j] * radius[j]});
    });
    const int count = std::max(6, int(std::lround(density / 100.0 * 4 * M_PI * r * r)));
    for (const Vec3& direction : spread(count)) {
      const Vec3 p = centre + direction * r;
      bool covered = false;
      for (std::size_t n = 0; n < near.size() && !covered; ++n) {
        const Vec3 d = p - near[n].centre;
        covered = d.dot(d) < near[n].radius2;
        // Neighbouring dots are mostly covered by the same atom: try it first next time.
        if (covered && n > 0) std::swap(near[n], near[0]);
      }
      if (!covered) dots.push_back({p, i});
    }
  }
  return dots;
}

}  // namespace vorlix
