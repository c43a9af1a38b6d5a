// SPDX-License-Identifier: BSD-3-Clause
#include "render/look.h"
#include "render/renderer.h"
#include "render/walk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vorlix {

namespace {

using look::Cut;
using look::kHalfShade;
using look::kMarkColour;
using look::Projected;
using look::Projector;
using look::ribbonWidth;
using look::scaled;
using look::setOr;

constexpr double kInFront = 3e38;  // the depth of marks and overlays, nearer than any atom
// Primitives of a drawing whose lines are still antialiased: a count of what is drawn, unlike
// the atoms and dots below which the window's frame is supersampled (raster::Frame).
constexpr std::size_t kAntialiasLimit = 100000;

// The vector drawing's side of the walk of the scene (render/walk.h): it keeps what the walk
// hands it as primitives, each half of a line at its own depth, then sorts them back to front.
class SceneBuilder {
 public:
  SceneBuilder(const Scene& scene, const QSize& size)
      : scene_(scene),
        mol_(scene.molecule),
        size_(size),
        project_(scene.view, size),
        points_(projected(mol_, project_)),
        depth_(depthRange(points_, scene.options)) {}

  Drawing build() {
    const std::size_t n = mol_.atoms.size();
    out_.reserve(2 * mol_.bonds.size() + n + scene_.dots.size());
    look::Walk walk(scene_, depth_, project_.scale(), 1);
    findBonded();
    wireColour_.resize(n);
    wireWidth_.resize(n);
    wired_.assign(n, 0);
    cutShown_.assign(n, 0);
    walk.atoms(0, n, *this);
    for (const Bond& bond : mol_.bonds)
      if (wired_[bond.a] && wired_[bond.b]) look::Walk::bond(bond, *this);
    for (const std::vector<int>& run : mol_.traces) walk.traceRun(run, *this);
    for (const SurfaceDot& dot : scene_.dots) {
      const Projected p = project_(dot.pos);
      walk.dot(dot.atom, p.x, p.y, p.z, *this);
    }
    walk.dashed(*this);
    sortByDepth();
    addMark();
    addOverlays();
    Drawing d;
    d.size = size_;
    const Options& o = scene_.options;
    d.background = o.background;
    d.ambient = o.ambient;
    d.specular = o.specular;
    d.specularPower = o.specularPower;
    // Thin lines by the hundred thousand are drawn without smoothing, several times faster;
    // at that density a line is a few pixels long and its steps do not show.
    d.smooth = out_.size() <= kAntialiasLimit;
    d.primitives = std::move(out_);
    d.labels = std::move(labels_);
    return d;
  }

  // What the walk asks and hands over.
  double x(int atom) const { return points_[atom].x; }
  double y(int atom) const { return points_[atom].y; }
  double z(int atom) const { return points_[atom].z; }
  bool clipped(int atom) const { return depth_.cutAway(points_[atom].z); }
  bool bonded(int atom) const { return bonded_[atom]; }
  double wireWidth(int atom) const { return wireWidth_[atom]; }
  QRgb wireColour(int atom) const { return wireColour_[atom]; }
  void wire(int atom, QRgb colour, double width) {
    wireColour_[atom] = colour;
    wireWidth_[atom] = width;
  }
  void atom(int atom, bool, bool wired, bool cutShown) {
    wired_[atom] = wired;
    cutShown_[atom] = cutShown;
  }
  // A sphere is sorted by its front.
  void sphere(int atom, double radius, QRgb colour) {
    add(Primitive::Sphere, z(atom) + radius / project_.scale(), at(atom), {}, radius, colour);
  }
  // With the centre behind the plane, more than half the sphere is left and its rim shows
  // around the face; both sit at the plane so the face is drawn over it.
  void solidCut(int atom, double radius, QRgb colour, double face, bool centreBehind) {
    if (centreBehind) add(Primitive::Sphere, depth_.plane, at(atom), {}, radius, colour);
    add(Primitive::Disc, depth_.plane, at(atom), {}, face, colour);
  }
  void ring(int atom, double radius, QRgb colour) {
    add(Primitive::Ring, depth_.plane, at(atom), {}, radius, colour);
  }
  void line(int a, int b, double width, QRgb colourA, QRgb colourB, bool dashed) {
    const Primitive::Kind kind = dashed ? Primitive::Dashed : Primitive::Line;
    const Projected &pa = points_[a], &pb = points_[b];
    const QPointF mid((pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
    const double zMid = (pa.z + pb.z) / 2;
    add(kind, (pa.z + zMid) / 2, at(a), mid, width, colourA);
    add(kind, (pb.z + zMid) / 2, mid, at(b), width, colourB);
  }
  void stroke(int, double x0, double y0, double x1, double y1, double z0, double z1, double width,
              QRgb colour) {
    add(Primitive::Line, (z0 + z1) / 2, {x0, y0}, {x1, y1}, width, colour);
  }
  void dot(int, double x, double y, double z, double side, QRgb colour) {
    add(Primitive::Dot, z, {x, y}, {}, side, colour);
  }

 private:
  static std::vector<Projected> projected(const Molecule& m, const Projector& project) {
    std::vector<Projected> points(m.atoms.size());
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = project(m.atoms[i].pos);
    return points;
  }
  static look::Depth depthRange(const std::vector<Projected>& points, const Options& o) {
    double back = points.empty() ? 0 : std::numeric_limits<double>::infinity(), front = -back;
    for (const Projected& p : points) {
      back = std::min(back, p.z);
      front = std::max(front, p.z);
    }
    return look::Depth(back, front, o);
  }

  QPointF at(int atom) const { return {points_[atom].x, points_[atom].y}; }
  void add(Primitive::Kind kind, double z, QPointF a, QPointF b, double size, QRgb colour) {
    out_.push_back({kind, float(z), float(a.x()), float(a.y()), float(b.x()), float(b.y()),
                    float(size), colour});
  }

  // The atoms a bond joins to another atom in wireframe, which are not drawn as a cross.
  void findBonded() {
    bonded_.assign(mol_.atoms.size(), 0);
    const auto& styles = scene_.styles;
    for (const Bond& bond : mol_.bonds)
      if (styles[bond.a].wireframe != 0 && styles[bond.b].wireframe != 0)
        bonded_[bond.a] = bonded_[bond.b] = 1;
  }

  // A counting sort on depth: linear in the number of primitives, and stable, so pieces
  // at one depth keep the order they were made in. A full sort of every primitive took
  // most of a frame on large molecules.
  void sortByDepth() {
    if (out_.size() < 2) return;
    float lo = out_.front().z, hi = lo;
    for (const Primitive& p : out_) {
      lo = std::min(lo, p.z);
      hi = std::max(hi, p.z);
    }
    constexpr int kBuckets = 1 << 16;
    const float perUnit = hi > lo ? (kBuckets - 1) / (hi - lo) : 0;
    std::vector<std::uint32_t> start(kBuckets + 1, 0);
    std::vector<std::uint16_t> key(out_.size());
    for (std::size_t i = 0; i < out_.size(); ++i) {
      key[i] = std::uint16_t((out_[i].z - lo) * perUnit);
      ++start[key[i] + 1];
    }
    for (int b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
    std::vector<Primitive> sorted(out_.size());
    for (std::size_t i = 0; i < out_.size(); ++i) sorted[start[key[i]]++] = out_[i];
    out_.swap(sorted);
  }

  // A ring around the picked atom, in front of everything, so it shows through.
  void addMark() {
    const int atom = scene_.picked;
    if (atom < 0 || atom >= int(points_.size()) || (clipped(atom) && !cutShown_[atom])) return;
    const double r = scene_.styles[atom].spacefill != 0
                         ? look::sphereRadius(scene_, atom, project_.scale())
                         : 0.0;
    add(Primitive::Mark, kInFront, at(atom), {}, look::markRadius(r), kMarkColour);
  }

  void addOverlays() {
    const QRgb ink = look::overlayInk(scene_.options);
    const look::Overlays o = look::overlays(scene_);
    for (const auto& [a, b] : o.lines) {
      const Projected pa = project_(a), pb = project_(b);
      add(Primitive::Overlay, kInFront, {pa.x, pa.y}, {pb.x, pb.y}, 0, ink);
    }
    for (const auto& [at, letter] : o.letters) {
      const Projected p = project_(at);
      labels_.push_back({look::letterPosition(p.x, p.y), QString(letter), ink});
    }
  }

  const Scene& scene_;
  const Molecule& mol_;
  QSize size_;
  Projector project_;
  std::vector<Projected> points_;
  look::Depth depth_;
  std::vector<Primitive> out_;
  std::vector<Label> labels_;
  // Per atom: in wireframe with a bond, and the colour and width of its half of a bond; not cut
  // away and in wireframe; cut away, but a face or ring of its sphere drawn.
  std::vector<char> bonded_;
  std::vector<QRgb> wireColour_;
  std::vector<double> wireWidth_;
  std::vector<char> wired_, cutShown_;
};

}  // namespace

Drawing drawScene(const Scene& scene, const QSize& size) {
  if (!scene.loaded) {
    Drawing d;
    d.size = size;
    d.background = scene.options.background;
    return d;
  }
  return SceneBuilder(scene, size).build();
}

}  // namespace vorlix
