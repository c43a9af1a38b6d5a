/*
 * Turns a scene into a flat picture with QPainter and finds the atom under a point. SceneBuilder
 * projects the atoms once when constructed; build() then collects spheres, lines and dots as
 * primitives and sorts them from far to near. paintScene fills the background, draws the
 * primitives in that order and puts axes and boxes on top. atomAt uses the same projection and
 * slab test but builds no primitives, so picking agrees with the drawing. Depth stays in ångströms
 * throughout, larger being nearer, while x, y and sizes are in pixels.
 */
#include "renderer.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace vorlix {

namespace {

constexpr double kPickTolerance = 5.0;  // pixels around a small atom that still pick it
constexpr QRgb kSelectedColour = 0xffffff00;
constexpr QRgb kUnselectedColour = 0xff0000ff;

// A point of the view in window pixels, with its depth in ångströms.
struct Projected {
  double x, y, z;
};

// Pixels per ångström. At zoom 1 the radius takes 0.45 of the shorter side: a radius of 30 in an
// 800 by 600 window gives 0.45 * 600 / 30 = 9. The floor of 1 on the radius avoids dividing by
// zero for a single atom.
double windowScale(const View& view, const QSize& size) {
  return view.zoom * 0.45 * std::min(size.width(), size.height()) / std::max(view.radius, 1.0);
}

class Projector {
 public:
  Projector(const View& view, const QSize& size)
      : m_view(view), m_size(size), m_scale(windowScale(view, size)) {}

  Projected operator()(const Vec3& p) const {
    const Vec3 w = windowPosition(m_view, m_size, p);
    return {w.x, w.y, w.z};
  }
  double scale() const { return m_scale; }

 private:
  // Held by reference, so the view must outlive the projector.
  const View& m_view;
  QSize m_size;
  double m_scale;
};

struct Primitive {
  enum Kind { Sphere, Line, Dashed, Dot } kind;
  // The sort key only; it may differ from the depth of the points, as it does for spheres.
  double z;
  // Lines run from a to b; spheres and dots are placed at a and leave b empty.
  QPointF a, b;
  double size;  // sphere radius or line width, in pixels
  QRgb colour;
};

// Blends each channel linearly: t = 0 gives c and t = 1 gives toward. The result is opaque
// whatever the alpha of the inputs.
QRgb mix(QRgb c, QRgb toward, double t) {
  auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
  return qRgb(channel(qRed(c), qRed(toward)), channel(qGreen(c), qGreen(toward)),
              channel(qBlue(c), qBlue(toward)));
}

QRgb scaled(QRgb c, double f) {
  return qRgb(std::min(255, int(qRed(c) * f)), std::min(255, int(qGreen(c) * f)),
              std::min(255, int(qBlue(c) * f)));
}

// Only an alpha of zero counts as unset, so opaque black is still a valid override.
QRgb pick(QRgb override, QRgb fallback) { return qAlpha(override) ? override : fallback; }

// The atoms a backbone or ribbon runs through: alpha carbons of amino acids, phosphates
// of nucleotides, each run broken where the chain breaks.
std::vector<std::vector<int>> traces(const Molecule& m) {
  std::vector<std::vector<int>> runs;
  std::vector<int> run;
  int previous = -1;
  for (const Residue& r : m.residues) {
    const char* wanted = (r.classes & Protein) ? "CA" : (r.classes & Nucleic) ? "P" : nullptr;
    int atom = -1;
    // There is no break, so if a residue lists the name twice the later atom is used.
    if (wanted)
      for (int i = r.firstAtom; i < r.firstAtom + r.atomCount; ++i)
        if (m.atoms[i].name == QLatin1String(wanted)) atom = i;
    // Linked alpha carbons lie about 3.8 ångströms apart, so 4.2 accepts a real link and rejects a
    // gap; phosphates are spaced more widely.
    const double reach = (r.classes & Protein) ? 4.2 : 7.5;
    const bool continues = atom >= 0 && previous >= 0 && m.residueOf(previous).chain == r.chain &&
                           (m.atoms[atom].pos - m.atoms[previous].pos).length() < reach;
    if (!continues && !run.empty()) {
      if (run.size() > 1) runs.push_back(run);
      run.clear();
    }
    if (atom >= 0) run.push_back(atom);
    // Stored even when it is -1, so a residue without a trace atom splits the run instead of being
    // bridged.
    previous = atom;
  }
  // The loop stores a run only when a later residue breaks it, so the last one is stored here.
  if (run.size() > 1) runs.push_back(run);
  return runs;
}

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
    // Offsets without a case of their own, such as 1, -2 or the long reaches of sheets, are grey.
    default:
      return qRgb(160, 160, 160);
  }
}

double ribbonWidth(float width, Structure s) {
  // kAuto is a marker assigned as is, never computed, so exact comparison works. The result is in
  // ångströms and the caller scales it.
  if (width != kAuto) return width;
  return (s == Structure::Helix || s == Structure::Sheet) ? 2.0 : 0.6;
}

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only set the slopes there.
// Neighbouring spans share the slope at their common point, so they join without a kink.
QPointF catmullRom(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                   double t) {
  const double t2 = t * t, t3 = t2 * t;
  return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

// Keeps references to the scene, which must outlive the builder and not change meanwhile:
// m_points, styles and selected are all indexed by atom.
class SceneBuilder {
 public:
  SceneBuilder(const Scene& scene, const QSize& size)
      : m_scene(scene), m_mol(scene.molecule), m_project(scene.view, size) {
    m_points.reserve(m_mol.atoms.size());
    for (const Atom& a : m_mol.atoms) m_points.push_back(m_project(a.pos));
    // Starting from a real atom rather than zero keeps the range right when all depths lie on one
    // side of zero.
    m_back = m_front = m_points.empty() ? 0 : m_points.front().z;
    for (const Projected& p : m_points) {
      m_back = std::min(m_back, p.z);
      m_front = std::max(m_front, p.z);
    }
    // Atoms in front of this depth are hidden. With depths from -10 to 30 and 25 percent the plane
    // is at -10 + 40 * 0.25 = 0, so atoms with z above 0 go. Infinity makes clipped() false when
    // the slab is off.
    m_slab = scene.options.slab ? m_back + (m_front - m_back) * scene.options.slabPercent / 100.0
                                : std::numeric_limits<double>::infinity();
  }

  std::vector<Primitive> build() {
    addBonds();
    addSpheres();
    addTraces();
    addDots();
    addDashed(m_scene.options.ssbonds, true);
    addDashed(m_scene.options.hbonds, false);
    // Ascending z puts the farthest first, so nearer shapes paint over it. Primitives of equal
    // depth come in no particular order.
    std::sort(m_out.begin(), m_out.end(),
              [](const Primitive& l, const Primitive& r) { return l.z < r.z; });
    // A member is not moved on return by itself; std::move hands over the list without copying it
    // and leaves m_out empty.
    return std::move(m_out);
  }

  bool clipped(int atom) const { return m_points[atom].z > m_slab; }
  const Projected& point(int atom) const { return m_points[atom]; }
  double sphereRadius(int atom) const {
    const float r = m_scene.styles[atom].spacefill;
    return (r == kAuto ? vanDerWaalsRadius(m_mol.atoms[atom].element) : r) * m_project.scale();
  }
  const Projector& projector() const { return m_project; }

 private:
  QRgb atomColour(int atom, QRgb own) const {
    // The selection display replaces the colour chosen by the caller, including bond, ribbon and
    // dot colours.
    if (m_scene.options.displaySelected)
      return m_scene.selected[atom] ? kSelectedColour : kUnselectedColour;
    return own;
  }

  // Far lines fade toward the background, which tells depth in a flat drawing.
  QRgb depthCued(QRgb c, double z) const {
    // The farthest atom is blended halfway to the background and the nearest keeps its colour; one
    // midway is blended by a quarter. When all atoms share one depth the range is zero, and
    // nothing fades.
    const double range = m_front - m_back;
    const double nearness = range > 0 ? (z - m_back) / range : 1;
    return mix(c, m_scene.options.background, 0.5 * (1 - nearness));
  }

  double lineWidth(float radius) const {
    // The radius becomes a diameter in pixels, at least 1 so that thin sticks stay visible when
    // zoomed out: 0.2 at 9 pixels per ångström gives 3.6.
    return radius == kAuto ? 1.0 : std::max(1.0, 2 * radius * m_project.scale());
  }

  // Splits the line at its middle so that each half has the colour and depth of its own atom. Ends
  // at depths 0 and 4 give halves sorted at 1 and 3, which lets another shape pass between them.
  // If either end is clipped, the whole line is left out.
  void addLine(Primitive::Kind kind, int a, int b, double width, QRgb colourA, QRgb colourB) {
    if (clipped(a) || clipped(b)) return;
    const Projected &pa = m_points[a], &pb = m_points[b];
    const QPointF mid((pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
    const double zMid = (pa.z + pb.z) / 2;
    m_out.push_back({kind, (pa.z + zMid) / 2, {pa.x, pa.y}, mid, width, depthCued(colourA, pa.z)});
    m_out.push_back({kind, (pb.z + zMid) / 2, mid, {pb.x, pb.y}, width, depthCued(colourB, pb.z)});
  }

  void addBonds() {
    const auto& styles = m_scene.styles;
    std::vector<char> bonded(m_mol.atoms.size(), 0);
    for (const Bond& bond : m_mol.bonds) {
      const AtomStyle &sa = styles[bond.a], &sb = styles[bond.b];
      if (sa.wireframe == 0 || sb.wireframe == 0) continue;
      // Marked before addLine tests the slab, so an atom whose neighbour is clipped away does not
      // turn into a cross.
      bonded[bond.a] = bonded[bond.b] = 1;
      const float radius = sa.wireframe == kAuto || sb.wireframe == kAuto
                               ? kAuto
                               : std::min(sa.wireframe, sb.wireframe);
      addLine(Primitive::Line, bond.a, bond.b, lineWidth(radius),
              atomColour(bond.a, pick(sa.bondColour, sa.colour)),
              atomColour(bond.b, pick(sb.bondColour, sb.colour)));
    }
    // A lone atom in wireframe, such as a water oxygen, is drawn as a small cross.
    for (int i = 0; i < int(m_mol.atoms.size()); ++i) {
      const AtomStyle& s = styles[i];
      if (s.wireframe == 0 || bonded[i] || s.spacefill != 0 || clipped(i)) continue;
      const Projected& p = m_points[i];
      // Each arm is 0.3 ångströms long but at least 2 pixels, to remain visible at small scales.
      const double arm = std::max(2.0, 0.3 * m_project.scale());
      const QRgb c = depthCued(atomColour(i, pick(s.bondColour, s.colour)), p.z);
      m_out.push_back({Primitive::Line, p.z, {p.x - arm, p.y}, {p.x + arm, p.y}, 1, c});
      m_out.push_back({Primitive::Line, p.z, {p.x, p.y - arm}, {p.x, p.y + arm}, 1, c});
    }
  }

  void addSpheres() {
    for (int i = 0; i < int(m_mol.atoms.size()); ++i) {
      if (m_scene.styles[i].spacefill == 0 || clipped(i)) continue;
      const Projected& p = m_points[i];
      const double r = sphereRadius(i);
      // Sorted by the front of the sphere, not its centre: a centre at 5 with radius 1.5 sorts at
      // 6.5. A bond half leading to a neighbour at the same depth sorts at 5, is drawn first and
      // has its inner end covered by the sphere. The colour is not depth cued, unlike that of
      // lines and dots.
      m_out.push_back({Primitive::Sphere,
                       p.z + r / m_project.scale(),
                       {p.x, p.y},
                       {},
                       r,
                       atomColour(i, m_scene.styles[i].colour)});
    }
  }

  void addTraces() {
    const auto& styles = m_scene.styles;
    for (const std::vector<int>& run : traces(m_mol)) {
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
        // Both atoms must have the same representation on; ribbons on one and strands on the other
        // draw nothing.
        if ((sa.ribbons != 0 && sb.ribbons != 0) || (sa.strands != 0 && sb.strands != 0))
          addRibbonPiece(run, k);
      }
    }
  }

  // The smooth curve between two trace atoms, as a thick band or as parallel strands.
  void addRibbonPiece(const std::vector<int>& run, std::size_t k) {
    const int a = run[k], b = run[k + 1];
    if (clipped(a) || clipped(b)) return;
    // Indices past the end fall back to the last atom, which doubles the end point where the curve
    // has no further neighbour.
    auto at = [&](std::size_t i) {
      const Projected& p = m_points[run[std::min(i, run.size() - 1)]];
      return QPointF(p.x, p.y);
    };
    // The test for zero is needed because k is unsigned: k - 1 would wrap round, and the clamp
    // would then choose the last atom of the run.
    const QPointF p0 = at(k == 0 ? 0 : k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
    const AtomStyle& sa = m_scene.styles[a];
    // The first atom decides the style, width, colour and structure of the whole piece; ribbons
    // win if it has strands too.
    const bool ribbon = sa.ribbons != 0;
    const Structure s = m_mol.residueOf(a).structure;
    const double width = ribbonWidth(ribbon ? sa.ribbons : sa.strands, s) * m_project.scale();
    const QRgb colour = atomColour(a, pick(sa.ribbonColour, sa.colour));
    const double za = m_points[a].z, zb = m_points[b].z;
    constexpr int kPieces = 4;
    QPointF from = p1;
    for (int piece = 1; piece <= kPieces; ++piece) {
      const double t = double(piece) / kPieces;
      const QPointF to = catmullRom(p0, p1, p2, p3, t);
      // The depth at the middle of the piece: from 0 to 8 the four pieces sort at 1, 3, 5 and 7.
      const double z = za + (zb - za) * (t - 0.5 / kPieces);
      const QRgb c = depthCued(colour, z);
      if (ribbon) {
        m_out.push_back({Primitive::Line, z, from, to, std::max(2.0, width), c});
      } else {
        const QPointF d = to - from;
        const double len = std::hypot(d.x(), d.y());
        // The direction turned by a right angle, with length 1. A piece of no length gets a zero
        // normal, which avoids a division by zero and puts its strands on one point.
        const QPointF normal = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF();
        const int n = std::max(1, m_scene.options.strands);
        for (int i = 0; i < n; ++i) {
          // Spreads the strands evenly across the width: 5 strands over 20 pixels lie at -10, -5,
          // 0, 5 and 10. A single strand runs down the middle, since n - 1 would be a zero
          // divisor.
          const double offset = n == 1 ? 0 : (double(i) / (n - 1) - 0.5) * width;
          m_out.push_back({Primitive::Line, z, from + normal * offset, to + normal * offset, 1, c});
        }
      }
      from = to;
    }
  }

  void addDots() {
    for (const Dot& dot : m_scene.dots) {
      if (clipped(dot.atom)) continue;
      const Projected p = m_project(dot.pos);
      // The dot has its own position and may lie in front of the plane even when its atom does
      // not.
      if (p.z > m_slab) continue;
      const AtomStyle& s = m_scene.styles[dot.atom];
      m_out.push_back({Primitive::Dot,
                       p.z,
                       {p.x, p.y},
                       {},
                       2,
                       depthCued(atomColour(dot.atom, pick(s.dotColour, s.colour)), p.z)});
    }
  }

  // Disulphide bonds join the SG atoms, hydrogen bonds the N and O; either can be
  // drawn between the alpha carbons of their residues instead.
  void addDashed(bool shown, bool disulphide) {
    if (!shown) return;
    const auto alphaOf = [this](int atom) {
      const Residue& r = m_mol.residueOf(atom);
      for (int i = r.firstAtom; i < r.firstAtom + r.atomCount; ++i)
        if (m_mol.atoms[i].name == QLatin1String("CA")) return i;
      // Without a CA in the residue the line keeps its original end.
      return atom;
    };
    const bool atBackbone =
        disulphide ? m_scene.options.ssbondsAtBackbone : m_scene.options.hbondsAtBackbone;
    // The colours are picked from the bonded atoms before the ends move, but the selection display
    // in atomColour looks at the atoms finally joined.
    auto add = [&](int a, int b, QRgb ca, QRgb cb) {
      if (atBackbone) {
        a = alphaOf(a);
        b = alphaOf(b);
      }
      addLine(Primitive::Dashed, a, b, 1, atomColour(a, ca), atomColour(b, cb));
    };
    const auto& styles = m_scene.styles;
    if (disulphide) {
      for (const Bond& bond : m_scene.ssbonds)
        add(bond.a, bond.b, pick(styles[bond.a].ssbondColour, qRgb(255, 255, 0)),
            pick(styles[bond.b].ssbondColour, qRgb(255, 255, 0)));
    } else {
      for (const HBond& h : m_scene.hbonds) {
        // Colouring by offset takes precedence over an hbondColour set on the atoms.
        if (m_scene.options.hbondsByOffset) {
          const QRgb c = offsetColour(h.offset);
          add(h.donor, h.acceptor, c, c);
        } else {
          add(h.donor, h.acceptor, pick(styles[h.donor].hbondColour, qRgb(255, 255, 255)),
              pick(styles[h.acceptor].hbondColour, qRgb(255, 255, 255)));
        }
      }
    }
  }

  const Scene& m_scene;
  const Molecule& m_mol;
  Projector m_project;
  std::vector<Projected> m_points;
  // Depth of the farthest atom, the nearest atom and the slab plane.
  double m_back = 0, m_front = 0, m_slab = 0;
  std::vector<Primitive> m_out;
};

void drawSphere(QPainter& painter, const Primitive& s, const Options& o) {
  const QPointF c = s.a;
  const double r = s.size;
  // Lit from the upper left; the rim keeps the ambient share of the colour.
  QRadialGradient gradient(c, r, c + QPointF(-0.35 * r, -0.35 * r));
  const double ambient = std::clamp(o.ambient / 100.0, 0.0, 1.0);
  gradient.setColorAt(
      0, QColor::fromRgb(o.specular ? mix(s.colour, qRgb(255, 255, 255), 0.85) : s.colour));
  // The highlight fades into the plain colour at this fraction of the gradient, so a higher power
  // makes it smaller: 8 gives 0.6 / 2.83, about 0.21. The clamp keeps the stop between the centre
  // and the rim.
  if (o.specular)
    gradient.setColorAt(
        std::clamp(0.6 / std::sqrt(double(std::max(1, o.specularPower))), 0.05, 0.5),
        QColor::fromRgb(s.colour));
  // With ambient at 40 the rim has 0.15 + 0.6 * 0.4 = 0.39 of the colour, and at 100 it has 0.75,
  // so the ball still looks round.
  gradient.setColorAt(1, QColor::fromRgb(scaled(s.colour, 0.15 + 0.6 * ambient)));
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(c, r, r);
}

// Lines here are neither sorted by depth nor cut by the slab, so they show over the molecule even
// where they pass behind it.
void drawOverlays(QPainter& painter, const Scene& scene, const Projector& project) {
  const Options& o = scene.options;
  const Molecule& m = scene.molecule;
  const QColor ink = QColor::fromRgb(mix(o.background, qRgb(255, 255, 255), 0.8));
  painter.setPen(QPen(ink, 1));
  auto line = [&](const Vec3& a, const Vec3& b) {
    const Projected pa = project(a), pb = project(b);
    painter.drawLine(QPointF(pa.x, pa.y), QPointF(pb.x, pb.y));
  };
  // An edge joins corners that differ in one bit. Starting only from the corner without that bit
  // draws each of the 12 edges once.
  auto box = [&](const std::array<Vec3, 8>& corner) {
    // Corners are numbered by bits: 1 along the first edge, 2 the second, 4 the third.
    for (int i = 0; i < 8; ++i)
      for (int bit : {1, 2, 4})
        if (!(i & bit)) line(corner[i], corner[i | bit]);
  };
  if (o.axes) {
    const double length = scene.view.radius * 0.6;
    const Vec3 c = scene.view.centre;
    // The ends are in molecule coordinates, so the axes turn with the view.
    const Vec3 ends[3] = {{length, 0, 0}, {0, length, 0}, {0, 0, length}};
    for (int i = 0; i < 3; ++i) {
      line(c, c + ends[i]);
      const Projected p = project(c + ends[i]);
      painter.drawText(QPointF(p.x + 4, p.y - 4), QString(QChar(u"XYZ"[i])));
    }
  }
  // The emptiness test must come first, because the first atom seeds both corners.
  if (o.boundBox && !m.atoms.empty()) {
    Vec3 lo = m.atoms[0].pos, hi = lo;
    for (const Atom& a : m.atoms) {
      lo = {std::min(lo.x, a.pos.x), std::min(lo.y, a.pos.y), std::min(lo.z, a.pos.z)};
      hi = {std::max(hi.x, a.pos.x), std::max(hi.y, a.pos.y), std::max(hi.z, a.pos.z)};
    }
    std::array<Vec3, 8> corner;
    for (int i = 0; i < 8; ++i)
      corner[i] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    box(corner);
  }
  if (o.unitCell && m.cell) {
    // Cell edges in Cartesian space: a along x, b in the xy plane.
    const UnitCell& u = *m.cell;
    const double rad = M_PI / 180;
    const double ca = std::cos(u.alpha * rad), cb = std::cos(u.beta * rad),
                 cg = std::cos(u.gamma * rad), sg = std::sin(u.gamma * rad);
    const Vec3 ea{u.a, 0, 0};
    const Vec3 eb{u.b * cg, u.b * sg, 0};
    // Follows from the angle alpha between b and c, given that b has both an x and a y part. With
    // three right angles cx and cy are 0 and the third edge is (0, 0, c).
    const double cx = u.c * cb, cy = u.c * (ca - cb * cg) / sg;
    // What remains of the length c goes into z; the floor of 0 keeps rounding from passing a
    // negative number to sqrt.
    const Vec3 ec{cx, cy, std::sqrt(std::max(0.0, u.c * u.c - cx * cx - cy * cy))};
    std::array<Vec3, 8> corner;
    for (int i = 0; i < 8; ++i)
      corner[i] = ea * ((i & 1) ? 1 : 0) + eb * ((i & 2) ? 1 : 0) + ec * ((i & 4) ? 1 : 0);
    box(corner);
  }
}

}  // namespace

Vec3 viewPosition(const View& view, const Vec3& p) {
  // The centre is subtracted before turning, so it stays at the origin under any rotation.
  const Vec3 d = p - view.centre;
  const Matrix3& r = view.rotation;
  return {r[0][0] * d.x + r[0][1] * d.y + r[0][2] * d.z,
          r[1][0] * d.x + r[1][1] * d.y + r[1][2] * d.z,
          r[2][0] * d.x + r[2][1] * d.y + r[2][2] * d.z};
}

Vec3 windowPosition(const View& view, const QSize& size, const Vec3& p) {
  const Vec3 v = viewPosition(view, p);
  // The same scale that Projector stores for radii and widths; the two must agree or spheres would
  // not fit their positions.
  const double scale = windowScale(view, size);
  const double cx = size.width() / 2.0 + view.shiftX / 100.0 * size.width();
  // Window y grows downward, so both the shift and v.y are subtracted. Shifts are hundredths of
  // the window: 25 in a height of 600 moves the picture up by 150 pixels.
  const double cy = size.height() / 2.0 - view.shiftY / 100.0 * size.height();
  return {cx + v.x * scale, cy - v.y * scale, v.z};
}

void paintScene(QPainter& painter, const QSize& size, const Scene& scene) {
  // Done before the test for a loaded scene, so an empty window still gets its background.
  painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgb(scene.options.background));
  if (!scene.loaded) return;
  painter.setRenderHint(QPainter::Antialiasing);
  SceneBuilder builder(scene, size);
  for (const Primitive& p : builder.build()) {
    switch (p.kind) {
      case Primitive::Sphere:
        drawSphere(painter, p, scene.options);
        break;
      case Primitive::Line:
      case Primitive::Dashed: {
        // Round caps fill the notches where the pieces of a ribbon meet at an angle.
        QPen pen(QColor::fromRgb(p.colour), p.size,
                 p.kind == Primitive::Dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(p.a, p.b);
        break;
      }
      case Primitive::Dot:
        painter.setPen(QPen(QColor::fromRgb(p.colour), p.size));
        painter.drawPoint(p.a);
        break;
    }
  }
  drawOverlays(painter, scene, builder.projector());
}

QImage renderScene(const Scene& scene, const QSize& size) {
  // The new image has undefined pixels; paintScene covers them all with its background fill.
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  paintScene(painter, size, scene);
  return image;
}

int atomAt(const Scene& scene, const QSize& size, const QPointF& point) {
  if (!scene.loaded) return -1;
  SceneBuilder builder(scene, size);
  int best = -1;
  // Lower than any depth, so the first atom in reach is accepted. On equal depth the strict
  // comparison keeps the lower index.
  double bestZ = -std::numeric_limits<double>::infinity();
  for (int i = 0; i < int(scene.molecule.atoms.size()); ++i) {
    if (builder.clipped(i)) continue;
    const Projected& p = builder.point(i);
    // An atom without a sphere gets the tolerance alone, while a sphere of 30 pixels can be picked
    // anywhere on its disc.
    const double reach =
        std::max(kPickTolerance, scene.styles[i].spacefill != 0 ? builder.sphereRadius(i) : 0.0);
    const double dx = p.x - point.x(), dy = p.y - point.y();
    if (dx * dx + dy * dy <= reach * reach && p.z > bestZ) {
      best = i;
      bestZ = p.z;
    }
  }
  return best;
}

}  // namespace vorlix
