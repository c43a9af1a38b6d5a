// SPDX-License-Identifier: BSD-3-Clause
#include "render/look.h"
#include "render/renderer.h"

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
    drawn_.assign(mol_.atoms.size(), 0);
    // What is shown at all, in one pass over the styles: each pass over them costs as much
    // as drawing a small representation of a large molecule.
    wire_.assign(mol_.atoms.size(), 0);
    for (std::size_t i = 0; i < scene_.styles.size(); ++i) {
      const AtomStyle& s = scene_.styles[i];
      anyWire_ |= (wire_[i] = s.wireframe != 0);
      anySphere_ |= s.spacefill != 0;
      anyTrace_ |= s.backbone != 0 || s.ribbons != 0 || s.strands != 0;
    }
    out_.reserve(2 * mol_.bonds.size() + mol_.atoms.size() + scene_.dots.size());
    addBonds();
    addSpheres();
    addTraces();
    addDots();
    addDashed();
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

  bool clipped(int atom) const { return depth_.cutAway(points_[atom].z); }
  // The depth the atom is drawn at: a sphere's front, else its centre.
  double drawnDepth(int atom) const {
    const double z = points_[atom].z;
    return scene_.styles[atom].spacefill != 0 ? z + sphereRadius(atom) / project_.scale() : z;
  }
  double sphereRadius(int atom) const { return look::sphereRadius(scene_, atom, project_.scale()); }
  QRgb atomColour(int atom, QRgb own) const { return look::atomColour(scene_, atom, own); }
  QRgb depthCued(QRgb c, double z) const { return depth_.depthCued(c, z); }
  QRgb sphereColour(QRgb c, double z) const { return depth_.sphereColour(c, z); }

  void add(Primitive::Kind kind, double z, QPointF a, QPointF b, double size, QRgb colour) {
    out_.push_back({kind, float(z), float(a.x()), float(a.y()), float(b.x()), float(b.y()),
                    float(size), colour});
  }

  double lineWidth(float radius) const { return look::lineWidth(radius, project_.scale()); }

  void addLine(Primitive::Kind kind, int a, int b, double width, QRgb colourA, QRgb colourB) {
    if (clipped(a) || clipped(b)) return;
    drawn_[a] = drawn_[b] = 1;
    const Projected &pa = points_[a], &pb = points_[b];
    const QPointF mid((pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
    const double zMid = (pa.z + pb.z) / 2;
    add(kind, (pa.z + zMid) / 2, {pa.x, pa.y}, mid, width, depthCued(colourA, pa.z));
    add(kind, (pb.z + zMid) / 2, mid, {pb.x, pb.y}, width, depthCued(colourB, pb.z));
  }

  void addBonds() {
    const auto& styles = scene_.styles;
    if (!anyWire_) return;
    const std::vector<char>& wire = wire_;
    std::vector<char> bonded(mol_.atoms.size(), 0);
    for (const Bond& bond : mol_.bonds) {
      if (!wire[bond.a] || !wire[bond.b]) continue;
      const AtomStyle &sa = styles[bond.a], &sb = styles[bond.b];
      bonded[bond.a] = bonded[bond.b] = 1;
      const float radius = look::thinner(sa.wireframe, sb.wireframe);
      addLine(Primitive::Line, bond.a, bond.b, lineWidth(radius),
              atomColour(bond.a, setOr(sa.bondColour, sa.colour)),
              atomColour(bond.b, setOr(sb.bondColour, sb.colour)));
    }
    // A lone atom in wireframe, such as a water oxygen, is drawn as a small cross.
    for (int i = 0; i < int(mol_.atoms.size()); ++i) {
      const AtomStyle& s = styles[i];
      if (s.wireframe == 0 || bonded[i] || s.spacefill != 0 || clipped(i)) continue;
      drawn_[i] = 1;
      const Projected& p = points_[i];
      const double arm = look::crossArm(project_.scale());
      const QRgb c = depthCued(atomColour(i, setOr(s.bondColour, s.colour)), p.z);
      add(Primitive::Line, p.z, {p.x - arm, p.y}, {p.x + arm, p.y}, 0, c);
      add(Primitive::Line, p.z, {p.x, p.y - arm}, {p.x, p.y + arm}, 0, c);
    }
  }

  void addSpheres() {
    for (int i = 0; anySphere_ && i < int(mol_.atoms.size()); ++i) {
      if (scene_.styles[i].spacefill == 0) continue;
      if (depth_.cut != Cut::None && addCutSphere(i)) continue;
      if (clipped(i)) continue;
      drawn_[i] = 1;
      const Projected& p = points_[i];
      const double r = sphereRadius(i);
      add(Primitive::Sphere, drawnDepth(i), {p.x, p.y}, {}, r,
          sphereColour(atomColour(i, scene_.styles[i].colour), p.z));
    }
  }

  // A sphere the plane passes through, or one wholly in front of it, which is not drawn: false
  // for one wholly behind, drawn as usual.
  bool addCutSphere(int i) {
    const Projected& p = points_[i];
    const double scale = project_.scale();
    const double r = sphereRadius(i), above = (depth_.plane - p.z) * scale;  // in pixels
    if (above >= r) return false;
    if (above <= -r) return true;
    drawn_[i] = 1;
    const QRgb colour = sphereColour(atomColour(i, scene_.styles[i].colour), p.z);
    const double cut = std::sqrt(r * r - above * above);
    switch (depth_.cut) {
      case Cut::Solid:
        // With the centre behind the plane, more than half the sphere is left and its rim
        // shows around the face; both sit at the plane so the face is drawn over it.
        if (above > 0) add(Primitive::Sphere, depth_.plane, {p.x, p.y}, {}, r, colour);
        add(Primitive::Disc, depth_.plane, {p.x, p.y}, {}, cut, colour);
        break;
      case Cut::Hollow:
        add(Primitive::Ring, depth_.plane, {p.x, p.y}, {}, cut, colour);
        break;
      case Cut::Half:
        add(Primitive::Sphere, drawnDepth(i), {p.x, p.y}, {}, r, scaled(colour, kHalfShade));
        break;
      case Cut::None:
        break;
    }
    return true;
  }

  void addTraces() {
    const auto& styles = scene_.styles;
    if (!anyTrace_) return;
    for (const std::vector<int>& run : mol_.traces) {
      for (std::size_t k = 0; k + 1 < run.size(); ++k) {
        const int a = run[k], b = run[k + 1];
        const AtomStyle &sa = styles[a], &sb = styles[b];
        if (sa.backbone != 0 && sb.backbone != 0) {
          const float radius = look::thinner(sa.backbone, sb.backbone);
          addLine(Primitive::Line, a, b, lineWidth(radius),
                  atomColour(a, setOr(sa.backboneColour, sa.colour)),
                  atomColour(b, setOr(sb.backboneColour, sb.colour)));
        }
        if ((sa.ribbons != 0 && sb.ribbons != 0) || (sa.strands != 0 && sb.strands != 0))
          addRibbonPiece(run, k);
      }
    }
  }

  // The smooth curve between two trace atoms, as a thick band or as parallel strands.
  void addRibbonPiece(const std::vector<int>& run, std::size_t k) {
    const int a = run[k], b = run[k + 1];
    if (clipped(a) || clipped(b)) return;
    drawn_[a] = drawn_[b] = 1;
    auto at = [&](std::size_t i) {
      const Projected& p = points_[run[std::min(i, run.size() - 1)]];
      return QPointF(p.x, p.y);
    };
    const QPointF p0 = at(k == 0 ? 0 : k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
    const AtomStyle& sa = scene_.styles[a];
    const bool ribbon = sa.ribbons != 0;
    const Structure s = mol_.residueOf(a).structure;
    const double width = ribbonWidth(ribbon ? sa.ribbons : sa.strands, s) * project_.scale();
    const QRgb colour = atomColour(a, setOr(sa.ribbonColour, sa.colour));
    const double za = points_[a].z, zb = points_[b].z;
    look::ribbonLines(p0, p1, p2, p3, ribbon, width, scene_.options.strands,
                      [&](const QPointF& from, const QPointF& to, int piece, bool wide) {
                        const double t = double(piece) / look::kRibbonPieces;
                        const double z = za + (zb - za) * (t - 0.5 / look::kRibbonPieces);
                        add(Primitive::Line, z, from, to, wide ? std::max(2.0, width) : 0,
                            depthCued(colour, z));
                      });
  }

  void addDots() {
    for (const SurfaceDot& dot : scene_.dots) {
      if (clipped(dot.atom)) continue;
      const Projected p = project_(dot.pos);
      if (depth_.cutAway(p.z)) continue;
      drawn_[dot.atom] = 1;
      const AtomStyle& s = scene_.styles[dot.atom];
      add(Primitive::Dot, p.z, {p.x, p.y}, {}, 2,
          depthCued(atomColour(dot.atom, setOr(s.dotColour, s.colour)), p.z));
    }
  }

  void addDashed() {
    look::dashedBonds(scene_, [this](int a, int b, QRgb ca, QRgb cb) {
      addLine(Primitive::Dashed, a, b, 1, atomColour(a, ca), atomColour(b, cb));
    });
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
    if (atom < 0 || atom >= int(points_.size()) || (clipped(atom) && !drawn_[atom])) return;
    const Projected& p = points_[atom];
    const double r = scene_.styles[atom].spacefill != 0 ? sphereRadius(atom) : 0.0;
    add(Primitive::Mark, kInFront, {p.x, p.y}, {}, look::markRadius(r), kMarkColour);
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
  std::vector<char> drawn_;
  std::vector<char> wire_;  // atoms in wireframe
  bool anyWire_ = false, anySphere_ = false, anyTrace_ = false;
};

}  // namespace

QRgb sphereRimColour(const Drawing& drawing, QRgb colour) {
  return scaled(colour, 0.15 + 0.6 * std::clamp(drawing.ambient / 100.0, 0.0, 1.0));
}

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
