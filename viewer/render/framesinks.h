// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The frame's side of the walk of the scene (render/walk.h): where its atoms are, and what
// becomes of the pieces the walk hands over.

#include "render/frame.h"
#include "render/walk.h"

namespace vorlix::raster {

class Frame::Placement {
 public:
  explicit Placement(const Frame& frame) : f_(frame) {}

  float x(int atom) const { return f_.at_[atom].x; }
  float y(int atom) const { return f_.at_[atom].y; }
  double z(int atom) const { return f_.at_[atom].z / f_.scale_; }
  bool clipped(int atom) const { return f_.clipped(atom); }
  float wireWidth(int atom) const { return f_.lineWidth_[atom]; }
  QRgb wireColour(int atom) const { return f_.at_[atom].lineColour; }

 protected:
  // A depth between atoms' depths is as bounded as theirs.
  float depthOf(double z) const { return float(z * f_.scale_); }
  // A line drawn is at least a window pixel wide.
  float widened(float width) const { return std::max(width, f_.unit_); }
  Segment line(int a, int b, float width, QRgb colourA, QRgb colourB, bool dashed) const {
    const Placed &pa = f_.at_[a], &pb = f_.at_[b];
    return {pa.x,           pa.y,    pa.z,    pb.x, pb.y, pb.z,
            widened(width), colourA, colourB, a,    b,    dashed ? f_.unit_ : 0};
  }

  const Frame& f_;
};

// Keeps the pieces of one part of the frame, and the atoms' wireframe and flags.
class Frame::PartSink : public Placement {
 public:
  PartSink(Frame& frame, Part& part)
      : Placement(frame), frame_(frame), part_(part), lookup_(frame.shades_) {}

  bool bonded(int atom) const { return frame_.flags_[atom] & Bonded; }
  void wire(int atom, QRgb colour, double width) {
    frame_.at_[atom].lineColour = colour;
    frame_.lineWidth_[atom] = widened(float(std::min(width, kFarOut)));
  }
  void atom(int atom, bool clipped, bool wired, bool cutShown) {
    frame_.flags_[atom] |= (clipped ? CutAway : 0) | (wired ? Wire : 0) | (cutShown ? CutDrawn : 0);
  }
  void sphere(int atom, double radius, QRgb colour) {
    const Placed& p = frame_.at_[atom];
    const double r = std::min(kFarOut, radius);
    part_.spheres.push_back(
        {p.x, p.y, p.z, float(r), lookup_.sprite(r), lookup_.ramp(colour), atom});
  }
  // The pixels within the cut become the face; with the centre in front of the plane, the
  // rest of the sphere is left out.
  void solidCut(int atom, double radius, QRgb colour, double, bool centreBehind) {
    const Placed& p = frame_.at_[atom];
    const double r = std::min(kFarOut, radius);
    part_.spheres.push_back({p.x, p.y, p.z, float(r), lookup_.sprite(r), lookup_.ramp(colour), atom,
                             plane(), colour, !centreBehind});
  }
  void ring(int atom, double radius, QRgb colour) {
    const Placed& p = frame_.at_[atom];
    part_.rings.push_back({p.x, p.y, plane(), float(radius), colour, atom});
  }
  void line(int a, int b, double width, QRgb colourA, QRgb colourB, bool dashed) {
    part_.segments.push_back(Placement::line(a, b, float(width), colourA, colourB, dashed));
  }
  void stroke(int atom, double x0, double y0, double x1, double y1, double z0, double z1,
              double width, QRgb colour) {
    part_.segments.push_back({float(x0), float(y0), depthOf(z0), float(x1), float(y1), depthOf(z1),
                              widened(float(width)), colour, colour, atom, atom});
  }

 private:
  float plane() const { return float(frame_.depth_.plane * frame_.scale_); }

  Frame& frame_;
  Part& part_;
  ShadeLookup lookup_;
};

// Draws the bonds the walk hands it straight into one band.
class Frame::BandSink : public Placement {
 public:
  BandSink(const Frame& frame, const Band& band) : Placement(frame), band_(band) {}

  void line(int a, int b, float width, QRgb colourA, QRgb colourB, bool dashed) {
    drawSegment(band_, Placement::line(a, b, width, colourA, colourB, dashed));
  }

 private:
  const Band& band_;
};

}  // namespace vorlix::raster
