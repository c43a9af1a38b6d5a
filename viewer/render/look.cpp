// SPDX-License-Identifier: BSD-3-Clause
#include "render/look.h"

#include "model/crystal.h"

#include <array>
#include <cmath>

namespace vorlix {

namespace look {

// At t = 0 the result is c and at t = 1 it is toward; 100 toward 200 at 0.25 gives 125. t isn't
// clamped here, so callers keep it within 0 to 1, where no channel can leave 0 to 255.
QRgb mix(QRgb c, QRgb toward, double t) {
  auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
  return qRgb(channel(qRed(c), qRed(toward)), channel(qGreen(c), qGreen(toward)),
              channel(qBlue(c), qBlue(toward)));
}

// Channels are cut down to whole numbers and capped at 255 only from above, so f must not be
// negative: 200 at 1.5 comes to 300 and is held at 255.
QRgb scaled(QRgb c, double f) {
  return qRgb(std::min(255, int(qRed(c) * f)), std::min(255, int(qGreen(c) * f)),
              std::min(255, int(qBlue(c) * f)));
}

// Turns of a helix reach 3 or 4 residues on, sheets pair far residues.
QRgb offsetColour(int offset) {
  // The sign counts: 3 and -3 have different colours, and an offset without a case, such as 0 or
  // -2, is grey.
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
  // The curve is at p1 for t = 0 and at p2 for t = 1, with p0 and p3 only bending it. Its slope at
  // p1 is (p2 - p0) / 2, so stretches that share their points join without a kink.
  const double t2 = t * t, t3 = t2 * t;
  return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
}

Depth::Depth(double back, double front, const Options& o)
    : back(back), front(front), background(o.background) {
  // A range so small that its inverse overflows counts as flat too: perRange stays 0 and
  // nearness() gives 1 everywhere.
  if (const double range = front - back; range > 0 && std::isfinite(1 / range))
    perRange = 1 / range;
  if (!o.slab) return;
  // 0 percent lies at the back and 100 at the front: from -10 to 30, 25 percent puts the plane at
  // 0.
  plane = back + (front - back) * o.slabPercent / 100.0;
  slab = plane;
  if (o.slabMode == QLatin1String("section")) {
    slab = plane + kSectionHalf;
    sectionBack = plane - kSectionHalf;
  } else if (o.slabMode == QLatin1String("solid")) {
    cut = Cut::Solid;
  } else if (o.slabMode == QLatin1String("hollow")) {
    cut = Cut::Hollow;
  } else if (o.slabMode == QLatin1String("half")) {
    cut = Cut::Half;
  }
}

void dashedBonds(const Scene& scene, const std::function<void(int, int, QRgb, QRgb)>& add) {
  const Options& o = scene.options;
  const Molecule& m = scene.molecule;
  // A residue without a CA gives back the atom itself, so its line is still drawn.
  const auto alphaOf = [&](int atom) {
    const Residue& r = m.residueOf(atom);
    for (int i = r.firstAtom; i < r.firstAtom + r.atomCount; ++i)
      if (m.atoms[i].name == QLatin1String("CA")) return i;
    return atom;
  };
  // The colours are those of the bonded atoms, even where the line's ends move to the alpha
  // carbons.
  const auto line = [&](bool atBackbone, int a, int b, QRgb ca, QRgb cb) {
    if (atBackbone)
      add(alphaOf(a), alphaOf(b), ca, cb);
    else
      add(a, b, ca, cb);
  };
  const auto& styles = scene.styles;
  if (o.ssbonds) {
    for (const Bond& bond : scene.ssbonds)
      line(o.ssbondsAtBackbone, bond.a, bond.b,
           setOr(styles[bond.a].ssbondColour, qRgb(255, 255, 0)),
           setOr(styles[bond.b].ssbondColour, qRgb(255, 255, 0)));
  }
  if (o.hbonds) {
    for (const HBond& h : scene.hbonds) {
      if (o.hbondsByOffset) {
        const QRgb c = offsetColour(h.offset);
        line(o.hbondsAtBackbone, h.donor, h.acceptor, c, c);
      } else {
        line(o.hbondsAtBackbone, h.donor, h.acceptor,
             setOr(styles[h.donor].hbondColour, qRgb(255, 255, 255)),
             setOr(styles[h.acceptor].hbondColour, qRgb(255, 255, 255)));
      }
    }
  }
}

Overlays overlays(const Scene& scene) {
  const Options& o = scene.options;
  const Molecule& m = scene.molecule;
  Overlays out;
  auto box = [&](const std::array<Vec3, 8>& corner) {
    // Corners are numbered by bits: 1 along the first edge, 2 the second, 4 the third.
    for (int i = 0; i < 8; ++i)
      for (int bit : {1, 2, 4})
        if (!(i & bit)) out.lines.emplace_back(corner[i], corner[i | bit]);
  };
  if (o.axes) {
    const double length = scene.view.radius * 0.6;
    const Vec3 c = scene.view.centre;
    const Vec3 ends[3] = {{length, 0, 0}, {0, length, 0}, {0, 0, length}};
    for (int i = 0; i < 3; ++i) {
      out.lines.emplace_back(c, c + ends[i]);
      out.letters.emplace_back(c + ends[i], QChar(u"XYZ"[i]));
    }
  }
  // The first atom seeds both corners, so a molecule without atoms has to be left out.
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
    const CellFrame frame(*m.cell);
    std::array<Vec3, 8> corner;
    for (int i = 0; i < 8; ++i)
      corner[i] = frame.cartesian({double(i & 1), double((i >> 1) & 1), double((i >> 2) & 1)});
    box(corner);
  }
  return out;
}

}  // namespace look

}  // namespace vorlix
