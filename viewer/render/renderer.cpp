#include "render/renderer.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace vorlix {

namespace {

constexpr double kPickTolerance = 5.0;  // pixels around a small atom that still pick it
constexpr QRgb kSelectedColour = 0xffffff00;
constexpr QRgb kUnselectedColour = 0xff0000ff;
constexpr QRgb kMarkColour = 0xff00ff00;
constexpr double kInFront = 3e38;  // the depth of marks and overlays, nearer than any atom
constexpr std::size_t kSmoothLimit = 100000;  // primitives in a drawing still smoothed
constexpr int kSphereShades = 32;     // depth cue steps of spheres, so their images can be shared
constexpr double kSectionHalf = 1.5;  // ångströms either side of the plane that a section keeps
constexpr double kHalfShade = 0.5;    // brightness left to a sphere the plane cuts in half mode
constexpr float kRingWidth = 2;       // pixels

// A point of the view in window pixels, with its depth in ångströms.
struct Projected {
  double x, y, z;
};

double windowScale(const View& view, const QSize& size) {
  return view.zoom * 0.45 * std::min(size.width(), size.height()) / std::max(view.radius, 1.0);
}

// windowPosition() with everything that does not change from point to point worked out once.
class Projector {
 public:
  Projector(const View& view, const QSize& size)
      : r_(view.rotation),
        centre_(view.centre),
        scale_(windowScale(view, size)),
        cx_(size.width() / 2.0 + view.shiftX / 100.0 * size.width()),
        cy_(size.height() / 2.0 - view.shiftY / 100.0 * size.height()) {}

  Projected operator()(const Vec3& p) const {
    const double dx = p.x - centre_.x, dy = p.y - centre_.y, dz = p.z - centre_.z;
    return {cx_ + (r_[0][0] * dx + r_[0][1] * dy + r_[0][2] * dz) * scale_,
            cy_ - (r_[1][0] * dx + r_[1][1] * dy + r_[1][2] * dz) * scale_,
            r_[2][0] * dx + r_[2][1] * dy + r_[2][2] * dz};
  }
  double scale() const { return scale_; }

 private:
  Matrix3 r_;
  Vec3 centre_;
  double scale_, cx_, cy_;
};

QRgb mix(QRgb c, QRgb toward, double t) {
  auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
  return qRgb(channel(qRed(c), qRed(toward)), channel(qGreen(c), qGreen(toward)),
              channel(qBlue(c), qBlue(toward)));
}

QRgb scaled(QRgb c, double f) {
  return qRgb(std::min(255, int(qRed(c) * f)), std::min(255, int(qGreen(c) * f)),
              std::min(255, int(qBlue(c) * f)));
}

QRgb pick(QRgb override, QRgb fallback) { return qAlpha(override) ? override : fallback; }

}  // namespace

std::vector<std::vector<int>> traceRuns(const Molecule& m) {
  std::vector<std::vector<int>> runs;
  std::vector<int> run;
  int previous = -1;
  for (const Residue& r : m.residues) {
    // Compared a character at a time: this runs for every residue in every frame.
    const bool protein = r.classes & Protein, nucleic = !protein && (r.classes & Nucleic);
    int atom = -1;
    for (int i = r.firstAtom; (protein || nucleic) && i < r.firstAtom + r.atomCount; ++i) {
      const QString& name = m.atoms[i].name;
      if (protein ? name.size() == 2 && name[0] == u'C' && name[1] == u'A'
                  : name.size() == 1 && name[0] == u'P')
        atom = i;
    }
    const double reach = (r.classes & Protein) ? 4.2 : 7.5;
    const auto near = [&] {
      const Vec3 d = m.atoms[atom].pos - m.atoms[previous].pos;
      return d.dot(d) < reach * reach;
    };
    const bool continues =
        atom >= 0 && previous >= 0 && near() && m.residueOf(previous).chain == r.chain;
    if (!continues && !run.empty()) {
      if (run.size() > 1) runs.push_back(run);
      run.clear();
    }
    if (atom >= 0) run.push_back(atom);
    previous = atom;
  }
  if (run.size() > 1) runs.push_back(run);
  return runs;
}

namespace {

// Turns of a helix reach 3 or 4 residues on, sheets pair far residues.
QRgb offsetColour(int offset) {
  switch (offset) {
    case 2:
      return qRgb(255, 255, 255);
    case 3:
      return qRgb(255, 0, 255);
    case 4:
      return qRgb(255, 0, 0);
    case 5:
      return qRgb(255, 165, 0);
    case -3:
      return qRgb(0, 255, 255);
    case -4:
      return qRgb(0, 255, 0);
    default:
      return qRgb(160, 160, 160);
  }
}

double ribbonWidth(float width, Structure s) {
  if (width != kAuto) return width;
  return (s == Structure::Helix || s == Structure::Sheet) ? 2.0 : 0.6;
}

QPointF catmullRom(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                   double t) {
  const double t2 = t * t, t3 = t2 * t;
  return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

class SceneBuilder {
 public:
  SceneBuilder(const Scene& scene, const QSize& size)
      : scene_(scene), mol_(scene.molecule), size_(size), project_(scene.view, size) {
    const std::size_t n = mol_.atoms.size();
    points_.resize(n);
    double back = n ? std::numeric_limits<double>::infinity() : 0, front = -back;
    for (std::size_t i = 0; i < n; ++i) {
      const Projected p = project_(mol_.atoms[i].pos);
      points_[i] = p;
      back = std::min(back, p.z);
      front = std::max(front, p.z);
    }
    back_ = back;
    front_ = front;
    if (scene.options.slab) setSlab(scene.options);
  }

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
    addDashed(scene_.options.ssbonds, true);
    addDashed(scene_.options.hbonds, false);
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
    d.smooth = out_.size() <= kSmoothLimit;
    d.primitives = std::move(out_);
    d.labels = std::move(labels_);
    return d;
  }

  // Whether build() drew anything of the atom: a bond end, a sphere, a trace or its dots.
  bool drawn(int atom) const { return drawn_[atom]; }
  bool clipped(int atom) const { return cutAway(points_[atom].z); }
  const Projected& point(int atom) const { return points_[atom]; }
  // The depth the atom is drawn at: a sphere's front, else its centre. Of the atoms under a
  // point, the one with the largest is the one the drawing shows there.
  double drawnDepth(int atom) const {
    const double z = points_[atom].z;
    return scene_.styles[atom].spacefill != 0 ? z + sphereRadius(atom) / project_.scale() : z;
  }
  double sphereRadius(int atom) const {
    const float r = scene_.styles[atom].spacefill;
    return (r == kAuto ? vanDerWaalsRadius(mol_.atoms[atom].element) : r) * project_.scale();
  }

 private:
  // How spheres that the slab plane passes through are drawn; atoms and bonds are kept or cut
  // away by their centres alone.
  enum class Cut : std::uint8_t {
    None,    // whole while the centre is behind the plane
    Solid,   // a flat face where the plane cuts
    Hollow,  // only the outline of the cut
    Half     // whole, darker
  };

  void setSlab(const Options& o) {
    const double plane = back_ + (front_ - back_) * o.slabPercent / 100.0;
    plane_ = plane;
    slab_ = plane;
    if (o.slabMode == QLatin1String("section")) {
      slab_ = plane + kSectionHalf;
      sectionBack_ = plane - kSectionHalf;
    } else if (o.slabMode == QLatin1String("solid")) {
      cut_ = Cut::Solid;
    } else if (o.slabMode == QLatin1String("hollow")) {
      cut_ = Cut::Hollow;
    } else if (o.slabMode == QLatin1String("half")) {
      cut_ = Cut::Half;
    }
  }

  bool cutAway(double z) const { return z > slab_ || z < sectionBack_; }

  QRgb atomColour(int atom, QRgb own) const {
    if (scene_.options.displaySelected)
      return scene_.selected[atom] ? kSelectedColour : kUnselectedColour;
    return own;
  }

  double nearness(double z) const {
    const double range = front_ - back_;
    return range > 0 ? std::clamp((z - back_) / range, 0.0, 1.0) : 1;
  }

  // Far lines fade toward the background, which tells depth in a flat drawing: halfway at
  // the back, in 256 steps worked out in whole numbers, as this runs for every line and dot.
  QRgb depthCued(QRgb c, double z) const {
    const int t = int(128 * (1 - nearness(z)) + 0.5);  // out of 256
    const QRgb bg = scene_.options.background;
    const auto channel = [t](int a, int b) { return a + (((b - a) * t + 128) >> 8); };
    return qRgb(channel(qRed(c), qRed(bg)), channel(qGreen(c), qGreen(bg)),
                channel(qBlue(c), qBlue(bg)));
  }

  // Spheres fade as lines do, in steps, so spheres of one colour and size share one image.
  QRgb sphereColour(QRgb c, double z) const {
    const double step = std::round(nearness(z) * kSphereShades) / kSphereShades;
    return mix(c, scene_.options.background, 0.5 * (1 - step));
  }

  void add(Primitive::Kind kind, double z, QPointF a, QPointF b, double size, QRgb colour) {
    out_.push_back({kind, float(z), float(a.x()), float(a.y()), float(b.x()), float(b.y()),
                    float(size), colour});
  }

  // A line of the size the representation chooses itself is a hairline: one pixel wide
  // whatever the scale, which the painter draws by its fastest path.
  double lineWidth(float radius) const {
    return radius == kAuto ? 0.0 : std::max(1.0, 2 * radius * project_.scale());
  }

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
      const float radius = sa.wireframe == kAuto || sb.wireframe == kAuto
                               ? kAuto
                               : std::min(sa.wireframe, sb.wireframe);
      addLine(Primitive::Line, bond.a, bond.b, lineWidth(radius),
              atomColour(bond.a, pick(sa.bondColour, sa.colour)),
              atomColour(bond.b, pick(sb.bondColour, sb.colour)));
    }
    // A lone atom in wireframe, such as a water oxygen, is drawn as a small cross.
    for (int i = 0; i < int(mol_.atoms.size()); ++i) {
      const AtomStyle& s = styles[i];
      if (s.wireframe == 0 || bonded[i] || s.spacefill != 0 || clipped(i)) continue;
      drawn_[i] = 1;
      const Projected& p = points_[i];
      const double arm = std::max(2.0, 0.3 * project_.scale());
      const QRgb c = depthCued(atomColour(i, pick(s.bondColour, s.colour)), p.z);
      add(Primitive::Line, p.z, {p.x - arm, p.y}, {p.x + arm, p.y}, 0, c);
      add(Primitive::Line, p.z, {p.x, p.y - arm}, {p.x, p.y + arm}, 0, c);
    }
  }

  void addSpheres() {
    for (int i = 0; anySphere_ && i < int(mol_.atoms.size()); ++i) {
      if (scene_.styles[i].spacefill == 0) continue;
      if (cut_ != Cut::None && addCutSphere(i)) continue;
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
    const double r = sphereRadius(i), above = (plane_ - p.z) * scale;  // in pixels
    if (above >= r) return false;
    if (above <= -r) return true;
    drawn_[i] = 1;
    const QRgb colour = sphereColour(atomColour(i, scene_.styles[i].colour), p.z);
    const double cut = std::sqrt(r * r - above * above);
    switch (cut_) {
      case Cut::Solid:
        // With the centre behind the plane, more than half the sphere is left and its rim
        // shows around the face; both sit at the plane so the face is drawn over it.
        if (above > 0) add(Primitive::Sphere, plane_, {p.x, p.y}, {}, r, colour);
        add(Primitive::Disc, plane_, {p.x, p.y}, {}, cut, colour);
        break;
      case Cut::Hollow:
        add(Primitive::Ring, plane_, {p.x, p.y}, {}, cut, colour);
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
    // Finding the runs reads every atom's name, which costs more than drawing them.
    std::vector<std::vector<int>> found;
    if (!scene_.traces) found = traceRuns(mol_);
    for (const std::vector<int>& run : scene_.traces ? *scene_.traces : found) {
      for (std::size_t k = 0; k + 1 < run.size(); ++k) {
        const int a = run[k], b = run[k + 1];
        const AtomStyle &sa = styles[a], &sb = styles[b];
        if (sa.backbone != 0 && sb.backbone != 0) {
          const float radius = sa.backbone == kAuto || sb.backbone == kAuto
                                   ? kAuto
                                   : std::min(sa.backbone, sb.backbone);
          addLine(Primitive::Line, a, b, lineWidth(radius),
                  atomColour(a, pick(sa.backboneColour, sa.colour)),
                  atomColour(b, pick(sb.backboneColour, sb.colour)));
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
    const QRgb colour = atomColour(a, pick(sa.ribbonColour, sa.colour));
    const double za = points_[a].z, zb = points_[b].z;
    constexpr int kPieces = 4;
    QPointF from = p1;
    for (int piece = 1; piece <= kPieces; ++piece) {
      const double t = double(piece) / kPieces;
      const QPointF to = catmullRom(p0, p1, p2, p3, t);
      const double z = za + (zb - za) * (t - 0.5 / kPieces);
      const QRgb c = depthCued(colour, z);
      if (ribbon) {
        add(Primitive::Line, z, from, to, std::max(2.0, width), c);
      } else {
        const QPointF d = to - from;
        const double len = std::hypot(d.x(), d.y());
        const QPointF normal = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF();
        const int n = std::max(1, scene_.options.strands);
        for (int i = 0; i < n; ++i) {
          const double offset = n == 1 ? 0 : (double(i) / (n - 1) - 0.5) * width;
          add(Primitive::Line, z, from + normal * offset, to + normal * offset, 0, c);
        }
      }
      from = to;
    }
  }

  void addDots() {
    for (const Dot& dot : scene_.dots) {
      if (clipped(dot.atom)) continue;
      const Projected p = project_(dot.pos);
      if (cutAway(p.z)) continue;
      drawn_[dot.atom] = 1;
      const AtomStyle& s = scene_.styles[dot.atom];
      add(Primitive::Dot, p.z, {p.x, p.y}, {}, 2,
          depthCued(atomColour(dot.atom, pick(s.dotColour, s.colour)), p.z));
    }
  }

  // Disulphide bonds join the SG atoms, hydrogen bonds the N and O; either can be
  // drawn between the alpha carbons of their residues instead.
  void addDashed(bool shown, bool disulphide) {
    if (!shown) return;
    const auto alphaOf = [this](int atom) {
      const Residue& r = mol_.residueOf(atom);
      for (int i = r.firstAtom; i < r.firstAtom + r.atomCount; ++i)
        if (mol_.atoms[i].name == QLatin1String("CA")) return i;
      return atom;
    };
    const bool atBackbone =
        disulphide ? scene_.options.ssbondsAtBackbone : scene_.options.hbondsAtBackbone;
    auto add = [&](int a, int b, QRgb ca, QRgb cb) {
      if (atBackbone) {
        a = alphaOf(a);
        b = alphaOf(b);
      }
      addLine(Primitive::Dashed, a, b, 1, atomColour(a, ca), atomColour(b, cb));
    };
    const auto& styles = scene_.styles;
    if (disulphide) {
      for (const Bond& bond : scene_.ssbonds)
        add(bond.a, bond.b, pick(styles[bond.a].ssbondColour, qRgb(255, 255, 0)),
            pick(styles[bond.b].ssbondColour, qRgb(255, 255, 0)));
    } else {
      for (const HBond& h : scene_.hbonds) {
        if (scene_.options.hbondsByOffset) {
          const QRgb c = offsetColour(h.offset);
          add(h.donor, h.acceptor, c, c);
        } else {
          add(h.donor, h.acceptor, pick(styles[h.donor].hbondColour, qRgb(255, 255, 255)),
              pick(styles[h.acceptor].hbondColour, qRgb(255, 255, 255)));
        }
      }
    }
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
    add(Primitive::Mark, kInFront, {p.x, p.y}, {}, std::max(6.0, r + 3), kMarkColour);
  }

  void addOverlays() {
    const Options& o = scene_.options;
    const QRgb ink = mix(o.background, qRgb(255, 255, 255), 0.8);
    auto line = [&](const Vec3& a, const Vec3& b) {
      const Projected pa = project_(a), pb = project_(b);
      add(Primitive::Overlay, kInFront, {pa.x, pa.y}, {pb.x, pb.y}, 0, ink);
    };
    auto box = [&](const std::array<Vec3, 8>& corner) {
      // Corners are numbered by bits: 1 along the first edge, 2 the second, 4 the third.
      for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
          if (!(i & bit)) line(corner[i], corner[i | bit]);
    };
    if (o.axes) {
      const double length = scene_.view.radius * 0.6;
      const Vec3 c = scene_.view.centre;
      const Vec3 ends[3] = {{length, 0, 0}, {0, length, 0}, {0, 0, length}};
      for (int i = 0; i < 3; ++i) {
        line(c, c + ends[i]);
        const Projected p = project_(c + ends[i]);
        labels_.push_back({QPointF(p.x + 4, p.y - 4), QString(QChar(u"XYZ"[i])), ink});
      }
    }
    if (o.boundBox && !mol_.atoms.empty()) {
      Vec3 lo = mol_.atoms[0].pos, hi = lo;
      for (const Atom& a : mol_.atoms) {
        lo = {std::min(lo.x, a.pos.x), std::min(lo.y, a.pos.y), std::min(lo.z, a.pos.z)};
        hi = {std::max(hi.x, a.pos.x), std::max(hi.y, a.pos.y), std::max(hi.z, a.pos.z)};
      }
      std::array<Vec3, 8> corner;
      for (int i = 0; i < 8; ++i)
        corner[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
      box(corner);
    }
    if (o.unitCell && mol_.cell) {
      // Cell edges in Cartesian space: a along x, b in the xy plane.
      const UnitCell& u = *mol_.cell;
      const double rad = M_PI / 180;
      const double ca = std::cos(u.alpha * rad), cb = std::cos(u.beta * rad),
                   cg = std::cos(u.gamma * rad), sg = std::sin(u.gamma * rad);
      const Vec3 ea{u.a, 0, 0};
      const Vec3 eb{u.b * cg, u.b * sg, 0};
      const double cx = u.c * cb, cy = u.c * (ca - cb * cg) / sg;
      const Vec3 ec{cx, cy, std::sqrt(std::max(0.0, u.c * u.c - cx * cx - cy * cy))};
      std::array<Vec3, 8> corner;
      for (int i = 0; i < 8; ++i)
        corner[i] = ea * ((i & 1) ? 1 : 0) + eb * ((i & 2) ? 1 : 0) + ec * ((i & 4) ? 1 : 0);
      box(corner);
    }
  }

  const Scene& scene_;
  const Molecule& mol_;
  QSize size_;
  Projector project_;
  std::vector<Projected> points_;
  double back_ = 0, front_ = 0;
  // Atoms nearer than slab_ or farther than sectionBack_ are cut away; plane_ is where the
  // slab cuts spheres.
  double slab_ = std::numeric_limits<double>::infinity();
  double sectionBack_ = -std::numeric_limits<double>::infinity();
  double plane_ = 0;
  Cut cut_ = Cut::None;
  std::vector<Primitive> out_;
  std::vector<Label> labels_;
  std::vector<char> drawn_;
  std::vector<char> wire_;  // atoms in wireframe
  bool anyWire_ = false, anySphere_ = false, anyTrace_ = false;
};

QRadialGradient sphereGradient(const Drawing& d, QPointF c, double r, QRgb colour) {
  // Lit from the upper left; the rim keeps the ambient share of the colour.
  QRadialGradient gradient(c, r, c + QPointF(-0.35 * r, -0.35 * r));
  gradient.setColorAt(
      0, QColor::fromRgb(d.specular ? mix(colour, qRgb(255, 255, 255), 0.85) : colour));
  if (d.specular)
    gradient.setColorAt(
        std::clamp(0.6 / std::sqrt(double(std::max(1, d.specularPower))), 0.05, 0.5),
        QColor::fromRgb(colour));
  gradient.setColorAt(1, QColor::fromRgb(sphereRimColour(d, colour)));
  return gradient;
}

// Spheres are shaded once per colour, size and light, then copied: filling a gradient per
// sphere cost several times the rest of a frame.
class SphereImages {
 public:
  static constexpr double kLargest = 160;  // pixels of radius; larger ones are filled directly

  const QImage& get(const Drawing& d, QRgb colour, double radius) {
    const int quarter = int(std::lround(radius * 4));
    const std::uint64_t light = (std::uint64_t(d.ambient) << 8) | (d.specular ? 0x80 : 0) |
                                std::uint64_t(d.specularPower & 0x7f);
    if (light != light_) {
      images_.clear();
      bytes_ = 0;
      light_ = light;
    }
    const std::uint64_t key = (std::uint64_t(colour & 0xffffff) << 16) | std::uint64_t(quarter);
    auto it = images_.find(key);
    if (it != images_.end()) return it->second;
    if (bytes_ > kMaxBytes) {
      images_.clear();
      bytes_ = 0;
    }
    const double r = quarter / 4.0;
    const int side = int(std::ceil(2 * r)) + 2;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(side / 2.0, side / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(sphereGradient(d, c, r, colour));
    p.drawEllipse(c, r, r);
    p.end();
    bytes_ += image.sizeInBytes();
    return images_.emplace(key, std::move(image)).first->second;
  }

 private:
  static constexpr qsizetype kMaxBytes = 64 << 20;
  std::unordered_map<std::uint64_t, QImage> images_;
  qsizetype bytes_ = 0;
  std::uint64_t light_ = ~std::uint64_t(0);
};

SphereImages& sphereImages() {
  static SphereImages images;
  return images;
}

// Paints primitives in order, changing the pen only when it differs from the last one.
class DrawingPainter {
 public:
  DrawingPainter(QPainter& painter, const Drawing& drawing) : painter_(painter), drawing_(drawing) {
    // Dots go straight into the pixels of an image that is painted without a transform.
    QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::Image && painter.transform().isIdentity()) {
      QImage* image = static_cast<QImage*>(device);
      if (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32 ||
          image->format() == QImage::Format_ARGB32_Premultiplied)
        pixels_ = image;
    }
  }

  void paint() {
    painter_.setRenderHint(QPainter::Antialiasing, drawing_.smooth);
    for (const Primitive& p : drawing_.primitives) {
      switch (p.kind) {
        case Primitive::Sphere:
          sphere(p);
          break;
        case Primitive::Line:
        case Primitive::Overlay:
          if (p.size == 0 && !drawing_.smooth && pixels_) {
            hairline(p);
            break;
          }
          [[fallthrough]];
        case Primitive::Dashed:
          usePen(p.colour, p.size, p.kind == Primitive::Dashed ? Qt::DashLine : Qt::SolidLine);
          painter_.drawLine(p.a(), p.b());
          break;
        case Primitive::Dot:
          dot(p);
          break;
        case Primitive::Mark:
        case Primitive::Ring:
          usePen(p.colour, kRingWidth, Qt::SolidLine);
          painter_.setBrush(Qt::NoBrush);
          painter_.drawEllipse(p.a(), p.size, p.size);
          break;
        case Primitive::Disc:
          painter_.setPen(Qt::NoPen);
          penSet_ = false;
          painter_.setBrush(QColor::fromRgb(p.colour));
          painter_.drawEllipse(p.a(), p.size, p.size);
          break;
      }
    }
    for (const Label& label : drawing_.labels) {
      usePen(label.colour, 1, Qt::SolidLine);
      painter_.drawText(label.at, label.text);
    }
  }

 private:
  void usePen(QRgb colour, float width, Qt::PenStyle style) {
    if (penSet_ && colour == colour_ && width == width_ && style == style_) return;
    // A hairline is one device pixel, which on a printer is too fine to see: there it is
    // as wide as a pixel of the view.
    const float drawn =
        width == 0 && painter_.device()->devType() == QInternal::Printer ? 1 : width;
    painter_.setPen(QPen(QColor::fromRgb(colour), drawn, style, Qt::RoundCap));
    penSet_ = true;
    colour_ = colour;
    width_ = width;
    style_ = style;
  }

  void sphere(const Primitive& p) {
    if (p.size > SphereImages::kLargest) {
      painter_.setPen(Qt::NoPen);
      penSet_ = false;
      painter_.setBrush(sphereGradient(drawing_, p.a(), p.size, p.colour));
      painter_.drawEllipse(p.a(), p.size, p.size);
      return;
    }
    const QImage& image = sphereImages().get(drawing_, p.colour, p.size);
    const double half = image.width() / 2.0;
    painter_.drawImage(
        QPoint(int(std::lround(p.a().x() - half)), int(std::lround(p.a().y() - half))), image);
  }

  // An unsmoothed one-pixel line set straight into the image, a pixel per step along its
  // longer axis: the same pixels the painter would set, without its per-call cost.
  void hairline(const Primitive& p) {
    const double dx = p.b().x() - p.a().x(), dy = p.b().y() - p.a().y();
    const int steps = int(std::ceil(std::max(std::abs(dx), std::abs(dy))));
    const int w = pixels_->width(), h = pixels_->height();
    const QRgb c = p.colour | 0xff000000;
    const double sx = steps ? dx / steps : 0, sy = steps ? dy / steps : 0;
    double x = p.a().x(), y = p.a().y();
    for (int i = 0; i <= steps; ++i, x += sx, y += sy) {
      const int px = int(std::floor(x)), py = int(std::floor(y));
      if (px >= 0 && py >= 0 && px < w && py < h)
        reinterpret_cast<QRgb*>(pixels_->scanLine(py))[px] = c;
    }
  }

  void dot(const Primitive& p) {
    const int side = std::max(1, int(p.size));
    const int x0 = int(std::floor(p.a().x() - side / 2.0)),
              y0 = int(std::floor(p.a().y() - side / 2.0));
    if (!pixels_) {
      usePen(p.colour, side, Qt::SolidLine);
      painter_.drawPoint(p.a());
      return;
    }
    const int w = pixels_->width(), h = pixels_->height();
    for (int y = std::max(0, y0); y < std::min(h, y0 + side); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(pixels_->scanLine(y));
      for (int x = std::max(0, x0); x < std::min(w, x0 + side); ++x) row[x] = p.colour | 0xff000000;
    }
  }

  QPainter& painter_;
  const Drawing& drawing_;
  QImage* pixels_ = nullptr;
  bool penSet_ = false;
  QRgb colour_ = 0;
  float width_ = 0;
  Qt::PenStyle style_ = Qt::SolidLine;
};

}  // namespace

Vec3 viewPosition(const View& view, const Vec3& p) {
  const Vec3 d = p - view.centre;
  const Matrix3& r = view.rotation;
  return {r[0][0] * d.x + r[0][1] * d.y + r[0][2] * d.z,
          r[1][0] * d.x + r[1][1] * d.y + r[1][2] * d.z,
          r[2][0] * d.x + r[2][1] * d.y + r[2][2] * d.z};
}

Vec3 windowPosition(const View& view, const QSize& size, const Vec3& p) {
  const Vec3 v = viewPosition(view, p);
  const double scale = windowScale(view, size);
  const double cx = size.width() / 2.0 + view.shiftX / 100.0 * size.width();
  const double cy = size.height() / 2.0 - view.shiftY / 100.0 * size.height();
  return {cx + v.x * scale, cy - v.y * scale, v.z};
}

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

void paintDrawing(QPainter& painter, const Drawing& drawing) {
  painter.fillRect(QRect(QPoint(0, 0), drawing.size), QColor::fromRgb(drawing.background));
  DrawingPainter(painter, drawing).paint();
}

QImage renderScene(const Scene& scene, const QSize& size) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  paintDrawing(painter, drawScene(scene, size));
  return image;
}

int atomAt(const Scene& scene, const QSize& size, const QPointF& point) {
  if (!scene.loaded) return -1;
  SceneBuilder builder(scene, size);
  builder.build();
  int best = -1;
  double bestZ = -std::numeric_limits<double>::infinity();
  for (int i = 0; i < int(scene.molecule.atoms.size()); ++i) {
    if (!builder.drawn(i)) continue;
    const Projected& p = builder.point(i);
    const double reach =
        std::max(kPickTolerance, scene.styles[i].spacefill != 0 ? builder.sphereRadius(i) : 0.0);
    const double dx = p.x - point.x(), dy = p.y - point.y();
    if (dx * dx + dy * dy > reach * reach) continue;
    const double z = builder.drawnDepth(i);
    if (z > bestZ) {
      best = i;
      bestZ = z;
    }
  }
  return best;
}

}  // namespace vorlix
