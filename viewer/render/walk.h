// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// What each atom, bond, trace, dot and dashed bond of a scene is drawn as, written once for
// the window's frame and for the vector drawing: a walk over the scene hands each piece to a
// sink, which the frame sets into its bands and the drawing keeps in a list. The sink is a
// template parameter, so that the frame's millions of pieces cost no call through a pointer.
//
// The sink places the atoms: x(atom) and y(atom) in its own pixels, z(atom) in ångströms
// toward the viewer; clipped(atom) once the atom pass has told it so. It takes:
//   atom(atom, clipped, wired, cutShown)     the atom pass's verdict on each atom, last
//   wire(atom, colour, width)                an atom in wireframe: its half of each bond
//   sphere(atom, radius, colour)             a whole sphere
//   solidCut(atom, radius, colour, face, centreBehind)
//                                            a sphere the slab cuts, with a flat face of
//                                            radius face at the plane
//   ring(atom, radius, colour)               the outline, at the plane, of where it cuts one
//   line(a, b, width, colourA, colourB, dashed)
//                                            from atom a to atom b, each half in its colour
//   stroke(atom, x0, y0, x1, y1, z0, z1, width, colour)
//                                            a line between points, drawn for the atom
//   dot(atom, x, y, z, side, colour)         a square dot of side pixels (DotLook says what
//                                            a dot is; the frame draws its own through it)
// Widths and radii are in the sink's pixels; a width of 0 is a hairline, as thin as the sink
// draws; colours are opaque and depth cued.

#include "render/look.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vorlix::look {

// What a dot of the surface is drawn as: a square of two window pixels a side, in the colour of
// its atom's dots at its depth, unless a cut hides it. The frame's dots go straight from the
// scene's list into its bands, millions a frame, so it keeps all it asks in itself rather than
// behind the walk.
class DotLook {
 public:
  DotLook(const Scene& scene, const Depth& depth, double pixel)
      : scene_(scene), depth_(depth), side_(2 * pixel), cuts_(depth.cutsAny()) {}

  // The side in the sink's pixels.
  double side() const { return side_; }
  // The opaque colour of a dot of atom at depth z (in ångströms), or 0 where a cut hides it.
  // Neighbouring dots are mostly of one atom, whose colour is kept.
  template <typename Sink>
  QRgb colour(int atom, double z, const Sink& sink) {
    if (cuts_ && (sink.clipped(atom) || depth_.cutAway(z))) return 0;
    if (atom != atom_) {
      atom_ = atom;
      const AtomStyle& s = scene_.styles[atom];
      colour_ = atomColour(scene_, atom, setOr(s.dotColour, s.colour));
    }
    return depth_.depthCued(colour_, z);
  }

 private:
  const Scene& scene_;
  const Depth depth_;
  double side_;
  bool cuts_;
  int atom_ = -1;
  QRgb colour_ = 0;
};

class Walk {
 public:
  // scale: the sink's pixels per ångström; pixel: its pixels per window pixel, which sizes the
  // pieces that are as large in the window whatever the scale.
  Walk(const Scene& scene, const Depth& depth, double scale, double pixel)
      : scene_(scene),
        depth_(depth),
        scale_(scale),
        pixel_(pixel),
        shades_(depth),
        dots_(scene, depth, pixel) {}

  // The atoms first to end - 1: each atom's wireframe, lone-atom cross and sphere. The sink
  // knows from bonded(atom) whether a bond joins the atom to another in wireframe.
  template <typename Sink>
  void atoms(std::size_t first, std::size_t end, Sink& sink);

  // A bond between two atoms in wireframe that are not cut away (wired in the atom pass):
  // each half in its atom's colour, as wide as the thinner half.
  template <typename Sink>
  static void bond(const Bond& bond, Sink& sink) {
    sink.line(bond.a, bond.b, std::min(sink.wireWidth(bond.a), sink.wireWidth(bond.b)),
              sink.wireColour(bond.a), sink.wireColour(bond.b), false);
  }

  // The backbone and the ribbon or strands along one trace run.
  template <typename Sink>
  void traceRun(const std::vector<int>& run, Sink& sink) const;

  // A dot of the surface where the sink places it, z in ångströms.
  template <typename Sink>
  void dot(int atom, double x, double y, double z, Sink& sink) {
    if (const QRgb colour = dots_.colour(atom, z, sink))
      sink.dot(atom, x, y, z, dots_.side(), colour);
  }

  // The disulphide and hydrogen bonds shown, dashed.
  template <typename Sink>
  void dashed(Sink& sink) const {
    if (!scene_.options.ssbonds && !scene_.options.hbonds) return;
    dashedBonds(scene_, [&](int a, int b, QRgb ca, QRgb cb) {
      if (sink.clipped(a) || sink.clipped(b)) return;
      sink.line(a, b, 1, cued(a, ca, sink), cued(b, cb, sink), true);
    });
  }

 private:
  // The sphere colours of the colours and depth steps met: a molecule has a few of them, and
  // working one out again for each of a million atoms costs more than drawing the atom.
  class SphereShades {
   public:
    explicit SphereShades(const Depth& depth) : depth_(depth) { keys_.fill(kNone); }
    QRgb colour(QRgb base, double z) {
      const std::uint64_t key = (std::uint64_t(base) << 8) | std::uint64_t(depth_.sphereShade(z));
      const std::size_t slot = std::size_t((key * 0x9e3779b97f4a7c15u) >> (64 - kBits));
      if (keys_[slot] != key) {
        keys_[slot] = key;
        colours_[slot] = depth_.sphereShaded(base, int(key & 0xff));
      }
      return colours_[slot];
    }

   private:
    static constexpr int kBits = 8;
    static constexpr std::uint64_t kNone = ~std::uint64_t(0);
    const Depth& depth_;
    std::array<std::uint64_t, 1 << kBits> keys_;
    std::array<QRgb, 1 << kBits> colours_{};
  };

  // The atom's colour c at its depth, faded toward the background, opaque.
  template <typename Sink>
  QRgb cued(int atom, QRgb c, const Sink& sink) const {
    return depth_.depthCued(atomColour(scene_, atom, c), sink.z(atom)) | 0xff000000;
  }
  // Whether a cut face or ring of the sphere is drawn. Inlined into the atom pass, which runs
  // it for each of a million spheres: as a call it took a twentieth more.
  template <typename Sink>
  bool sphere(int atom, const AtomStyle& s, double z, bool clipped, Sink& sink);
  template <typename Sink>
  void ribbonPiece(const std::vector<int>& run, std::size_t k, Sink& sink) const;
  double elementRadius(int element) {
    if (!radiusKnown_ || element != element_) {
      radiusKnown_ = true;
      element_ = element;
      radius_ = vanDerWaalsRadius(element);
    }
    return radius_;
  }

  const Scene& scene_;
  const Depth& depth_;
  double scale_, pixel_;
  SphereShades shades_;
  // The van der Waals radius of the element of the atom before: neighbours are mostly of a
  // few elements.
  bool radiusKnown_ = false;
  int element_ = 0;
  double radius_ = 0;
  DotLook dots_;
};

template <typename Sink>
void Walk::atoms(std::size_t first, std::size_t end, Sink& sink) {
  // Taken once: the sinks keep flags in bytes, and the compiler must assume that every store to
  // a byte may change what a member points to.
  const AtomStyle* const styles = scene_.styles.data();
  for (std::size_t i = first; i < end; ++i) {
    const int atom = int(i);
    const AtomStyle& s = styles[i];
    const double z = sink.z(atom);
    const bool clip = depth_.cutAway(z);
    const bool wired = s.wireframe != 0 && !clip;
    if (wired) {
      const QRgb c =
          depth_.depthCued(atomColour(scene_, atom, setOr(s.bondColour, s.colour)), z) | 0xff000000;
      sink.wire(atom, c, lineWidth(s.wireframe, scale_));
      // A lone atom in wireframe, such as a water oxygen, is drawn as a small cross.
      if (!sink.bonded(atom) && s.spacefill == 0) {
        const double arm = pixel_ * crossArm(scale_ / pixel_), x = sink.x(atom), y = sink.y(atom);
        sink.stroke(atom, x - arm, y, x + arm, y, z, z, 0, c);
        sink.stroke(atom, x, y - arm, x, y + arm, z, z, 0, c);
      }
    }
    const bool cutShown = s.spacefill != 0 && sphere(atom, s, z, clip, sink);
    sink.atom(atom, clip, wired, cutShown);
  }
}

template <typename Sink>
[[gnu::always_inline]] inline bool Walk::sphere(int atom, const AtomStyle& s, double z,
                                                bool clipped, Sink& sink) {
  const double r = sphereRadius(
      s.spacefill, [&] { return elementRadius(scene_.molecule.atoms[atom].element); }, scale_);
  const QRgb colour = shades_.colour(atomColour(scene_, atom, s.colour), z) | 0xff000000;
  if (depth_.cut == Cut::None) {
    if (!clipped) sink.sphere(atom, r, colour);
    return false;
  }
  const double above = (depth_.plane - z) * scale_;  // in the sink's pixels
  if (above >= r) {
    sink.sphere(atom, r, colour);
    return false;
  }
  if (above <= -r) return false;
  const double face = std::sqrt(r * r - above * above);
  switch (depth_.cut) {
    case Cut::Solid:
      sink.solidCut(atom, r, colour, face, above > 0);
      break;
    case Cut::Hollow:
      sink.ring(atom, face, colour);
      break;
    case Cut::Half:
      sink.sphere(atom, r, scaled(colour, kHalfShade) | 0xff000000);
      break;
    case Cut::None:
      break;
  }
  return true;
}

template <typename Sink>
void Walk::traceRun(const std::vector<int>& run, Sink& sink) const {
  const auto& styles = scene_.styles;
  for (std::size_t k = 0; k + 1 < run.size(); ++k) {
    const int a = run[k], b = run[k + 1];
    const AtomStyle &sa = styles[a], &sb = styles[b];
    if (sa.backbone != 0 && sb.backbone != 0 && !sink.clipped(a) && !sink.clipped(b))
      sink.line(a, b, lineWidth(thinner(sa.backbone, sb.backbone), scale_),
                cued(a, setOr(sa.backboneColour, sa.colour), sink),
                cued(b, setOr(sb.backboneColour, sb.colour), sink), false);
    if ((sa.ribbons != 0 && sb.ribbons != 0) || (sa.strands != 0 && sb.strands != 0))
      ribbonPiece(run, k, sink);
  }
}

// The smooth curve between two trace atoms, as a wide band or as parallel strands.
template <typename Sink>
void Walk::ribbonPiece(const std::vector<int>& run, std::size_t k, Sink& sink) const {
  const int a = run[k], b = run[k + 1];
  if (sink.clipped(a) || sink.clipped(b)) return;
  const auto at = [&](std::size_t i) {
    const int atom = run[std::min(i, run.size() - 1)];
    return QPointF(sink.x(atom), sink.y(atom));
  };
  const QPointF p0 = at(k == 0 ? 0 : k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
  const AtomStyle& sa = scene_.styles[a];
  const bool ribbon = sa.ribbons != 0;
  const Structure s = scene_.molecule.residueOf(a).structure;
  const double width = ribbonWidth(ribbon ? sa.ribbons : sa.strands, s) * scale_;
  const QRgb colour = atomColour(scene_, a, setOr(sa.ribbonColour, sa.colour));
  const double za = sink.z(a), zb = sink.z(b);
  // The strands of a piece share its depths and colour, worked out once.
  int known = 0;
  double z0 = 0, z1 = 0;
  QRgb c = 0;
  ribbonLines(p0, p1, p2, p3, ribbon, width, scene_.options.strands,
              [&](const QPointF& from, const QPointF& to, int piece, bool wide) {
                if (piece != known) {
                  known = piece;
                  const double t1 = double(piece) / kRibbonPieces, t0 = t1 - 1.0 / kRibbonPieces;
                  z0 = za + (zb - za) * t0;
                  z1 = za + (zb - za) * t1;
                  c = depth_.depthCued(colour, (z0 + z1) / 2) | 0xff000000;
                }
                sink.stroke(a, from.x(), from.y(), to.x(), to.y(), z0, z1,
                            wide ? std::max(2 * pixel_, width) : 0, c);
              });
}

}  // namespace vorlix::look
