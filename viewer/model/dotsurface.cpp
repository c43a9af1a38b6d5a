#include "model/dotsurface.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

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
};

// The dots of the marked atoms in [first, last).
void dotsOf(const Surface& s, int first, int last, std::vector<Dot>& out) {
  const std::vector<Atom>& atoms = s.molecule.atoms;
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
    for (const Vec3& direction : s.spreads[std::size_t(atoms[i].element)]) {
      const Vec3 p = centre + direction * r;
      bool covered = false;
      for (std::size_t n = 0; n < near.size() && !covered; ++n) {
        const Vec3 d = p - near[n].centre;
        covered = d.dot(d) < near[n].radius2;
        // Neighbouring dots are mostly covered by the same atom: try it first next time.
        if (covered && n > 0) std::swap(near[n], near[0]);
      }
      if (!covered) out.push_back({{float(p.x), float(p.y), float(p.z)}, i});
    }
  }
}

}  // namespace

std::vector<Dot> dotSurface(const Molecule& m, const AtomMask& atoms, float density) {
  std::vector<Dot> dots;
  const int n = int(m.atoms.size());
  if (density <= 0 || std::none_of(atoms.begin(), atoms.end(), [](char c) { return c != 0; }))
    return dots;
  int highest = 0;
  for (const Atom& a : m.atoms) highest = std::max(highest, a.element);
  std::vector<std::vector<Vec3>> spreads(std::size_t(highest) + 1);
  std::vector<double> radius(m.atoms.size());
  double largest = 0;
  for (int i = 0; i < n; ++i) {
    const int element = m.atoms[i].element;
    const double r = radius[std::size_t(i)] = vanDerWaalsRadius(element);
    largest = std::max(largest, r);
    std::vector<Vec3>& points = spreads[std::size_t(element)];
    if (points.empty())
      points = spread(std::max(6, int(std::lround(density / 100.0 * 4 * M_PI * r * r))));
  }
  const AtomGrid grid(m, 2 * largest);
  const Surface surface{m, atoms, grid, radius, spreads};

  // Each block's dots in a list of its own, joined in the order of the blocks, so the result
  // does not depend on how many threads there are.
  const int blocks = (n + kBlockAtoms - 1) / kBlockAtoms;
  std::vector<std::vector<Dot>> parts(static_cast<std::size_t>(blocks));
  std::atomic<int> nextBlock{0};
  const auto work = [&] {
    for (int b = nextBlock++; b < blocks; b = nextBlock++) {
      std::vector<Dot>& part = parts[std::size_t(b)];
      dotsOf(surface, b * kBlockAtoms, std::min(n, (b + 1) * kBlockAtoms), part);
      part.shrink_to_fit();  // all parts are held at once before they are joined
    }
  };
  const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, blocks);
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  std::size_t total = 0;
  for (const std::vector<Dot>& part : parts) total += part.size();
  dots.reserve(total);
  for (std::vector<Dot>& part : parts) {
    dots.insert(dots.end(), part.begin(), part.end());
    std::vector<Dot>().swap(part);
  }
  return dots;
}

}  // namespace vorlix
