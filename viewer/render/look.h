// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The rules of how the scene looks, shared by the window's rasteriser and the drawing that
// vector PostScript is written from: where atoms go, their colours, fading and the slab.

#include "render/projection.h"
#include "scene/scene.h"

#include <QPointF>
#include <QRgb>
#include <QSize>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace vorlix::look {

constexpr QRgb kSelectedColour = 0xffffff00;
constexpr QRgb kUnselectedColour = 0xff0000ff;
constexpr QRgb kMarkColour = 0xff00ff00;
constexpr int kSphereShades = 32;     // depth cue steps of spheres, so their images can be shared
constexpr double kSectionHalf = 1.5;  // ångströms either side of the plane that a section keeps
constexpr double kHalfShade = 0.5;    // brightness left to a sphere the plane cuts in half mode
constexpr float kRingWidth = 2;       // pixels

QRgb mix(QRgb c, QRgb toward, double t);
QRgb scaled(QRgb c, double f);
// The colour at a sphere's rim, where only the ambient share of the light reaches (ambient in
// percent).
inline QRgb rimColour(QRgb c, int ambient) {
  return scaled(c, 0.15 + 0.6 * std::clamp(ambient / 100.0, 0.0, 1.0));
}
// A colour of a style when one is set (a set colour is opaque), else the fallback: an atom's
// bonds, say, in their own colour or the atom's.
inline QRgb setOr(QRgb colour, QRgb fallback) { return qAlpha(colour) ? colour : fallback; }

// Hydrogen bonds by how far along the chain they reach.
QRgb offsetColour(int offset);
// Ribbon and strand widths in ångströms.
double ribbonWidth(float width, Structure s);
QPointF catmullRom(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                   double t);

// A line of the size the representation chooses itself is a hairline (0): one pixel wide
// whatever the scale.
inline double lineWidth(float radius, double scale) {
  return radius == kAuto ? 0.0 : std::max(1.0, 2 * radius * scale);
}
// The thinner of two atoms' line sizes, where either choosing its own size makes a hairline.
inline float thinner(float a, float b) { return a == kAuto || b == kAuto ? kAuto : std::min(a, b); }

// A sphere's radius in pixels: its own size, or its element's van der Waals radius when it
// chooses its own.
template <typename VanDerWaals>
double sphereRadius(float spacefill, VanDerWaals&& vanDerWaals, double scale) {
  return (spacefill == kAuto ? vanDerWaals() : spacefill) * scale;
}
inline double sphereRadius(const Scene& s, int atom, double scale) {
  return sphereRadius(
      s.styles[atom].spacefill, [&] { return vanDerWaalsRadius(s.molecule.atoms[atom].element); },
      scale);
}

inline QRgb atomColour(const Scene& s, int atom, QRgb own) {
  if (s.options.displaySelected) return s.selected[atom] ? kSelectedColour : kUnselectedColour;
  return own;
}

// The curve between the trace points p1 and p2 (p0 before, p3 after them) as kRibbonPieces
// straight pieces: for a ribbon each piece once, wide (width in pixels); for strands, `strands`
// thin copies side by side across the width. add(from, to, piece, wide) takes each.
constexpr int kRibbonPieces = 4;
template <typename Add>
void ribbonLines(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                 bool ribbon, double width, int strands, Add&& add) {
  QPointF from = p1;
  for (int piece = 1; piece <= kRibbonPieces; ++piece) {
    const QPointF to = catmullRom(p0, p1, p2, p3, double(piece) / kRibbonPieces);
    if (ribbon) {
      add(from, to, piece, true);
    } else {
      const QPointF d = to - from;
      const double len = std::hypot(d.x(), d.y());
      const QPointF normal = len > 0 ? QPointF(-d.y() / len, d.x() / len) : QPointF();
      const int n = std::max(1, strands);
      for (int i = 0; i < n; ++i) {
        const double offset = n == 1 ? 0 : (double(i) / (n - 1) - 0.5) * width;
        add(from + normal * offset, to + normal * offset, piece, false);
      }
    }
    from = to;
  }
}

// The dashed lines shown: disulphide bonds join the SG atoms, hydrogen bonds the N and O;
// either can be drawn between the alpha carbons of their residues instead. add(a, b, colourA,
// colourB) takes each, in the colours before display selected and depth cueing.
void dashedBonds(const Scene& scene, const std::function<void(int, int, QRgb, QRgb)>& add);

// How spheres that the slab plane passes through are drawn; atoms and bonds are kept or cut
// away by their centres alone.
enum class Cut : std::uint8_t {
  None,    // whole while the centre is behind the plane
  Solid,   // a flat face where the plane cuts
  Hollow,  // only the outline of the cut
  Half     // whole, darker
};

// The depth range of the molecule, which fading and the slab plane are measured against.
struct Depth {
  double back = 0, front = 0;
  // Atoms nearer than slab or farther than sectionBack are cut away; plane is where the slab
  // cuts spheres.
  static constexpr double kEverything = std::numeric_limits<double>::infinity();
  double slab = kEverything;
  double sectionBack = -kEverything;
  double plane = 0;
  Cut cut = Cut::None;
  QRgb background = 0;
  double perRange = 0;  // 1 / (front - back), or 0 for a flat molecule; asked for every dot

  Depth(double back, double front, const Options& o);

  bool cutAway(double z) const { return z > slab || z < sectionBack; }
  bool cutsAny() const { return slab < kEverything || sectionBack > -kEverything; }
  double nearness(double z) const {
    return perRange > 0 ? std::clamp((z - back) * perRange, 0.0, 1.0) : 1;
  }
  // Far lines fade toward the background, which tells depth in a flat drawing: halfway at
  // the back, in 256 steps worked out in whole numbers, as this runs for every line and dot.
  QRgb depthCued(QRgb c, double z) const {
    const std::uint32_t t = std::uint32_t(128 * (1 - nearness(z)) + 0.5);  // out of 256
    // Each channel is (c (256 - t) + background t + 128) / 256, red and blue side by side in
    // one word, as no channel's sum reaches the next.
    const std::uint32_t bg = background, rb = 0xff00ff, g = 0xff00;
    return 0xff000000u | ((((c & rb) * (256 - t) + (bg & rb) * t + 0x800080) >> 8) & rb) |
           ((((c & g) * (256 - t) + (bg & g) * t + 0x8000) >> 8) & g);
  }
  // Spheres fade as lines do, in steps, so spheres of one colour and size share one image.
  QRgb sphereColour(QRgb c, double z) const { return sphereShaded(c, sphereShade(z)); }
  // The step of fading at depth z, 0 at the back to kSphereShades at the front, and the
  // colour c takes at that step.
  int sphereShade(double z) const { return int(std::round(nearness(z) * kSphereShades)); }
  QRgb sphereShaded(QRgb c, int shade) const {
    return mix(c, background, 0.5 * (1 - double(shade) / kSphereShades));
  }
};

// The ring around the picked atom, in pixels: clear of a sphere's rim.
inline double markRadius(double sphereRadius) { return std::max(6.0, sphereRadius + 3); }
// Half the size of the cross a lone atom in wireframe is drawn as, in pixels.
inline double crossArm(double scale) { return std::max(2.0, 0.3 * scale); }

// The axes, bounding box and unit cell as lines in the molecule's coordinates, and the points
// the axes' letters are written beside.
struct Overlays {
  std::vector<std::pair<Vec3, Vec3>> lines;
  std::vector<std::pair<Vec3, QChar>> letters;
};
Overlays overlays(const Scene& scene);
// Where an axis letter is written, beside the end of its axis at (x, y) in window pixels.
inline QPointF letterPosition(double x, double y) { return {x + 4, y - 4}; }

// The colour of the axes and boxes.
inline QRgb overlayInk(const Options& o) { return mix(o.background, qRgb(255, 255, 255), 0.8); }

}  // namespace vorlix::look
