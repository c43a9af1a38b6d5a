// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Where the molecule is seen: its coordinates turned by the view, then placed in a window of a
// given size.

#include "scene/scene.h"

#include <QSize>

#include <array>

namespace vorlix {

namespace look {

// Pixels per ångström in a window of the given size.
double windowScale(const View& view, const QSize& size);

// A point of the view in window pixels, with its depth in ångströms.
struct Projected {
  double x, y, z;
};

// A projection in single precision, as a sum of the point's coordinates each times a factor,
// for the millions of dots a frame places.
struct FloatProjection {
  std::array<float, 4> x, y, z;  // factors of the point's x, y and z, then the constant
  float xOf(float px, float py, float pz) const { return x[0] * px + x[1] * py + x[2] * pz + x[3]; }
  float yOf(float px, float py, float pz) const { return y[0] * px + y[1] * py + y[2] * pz + y[3]; }
  float zOf(float px, float py, float pz) const { return z[0] * px + z[1] * py + z[2] * pz + z[3]; }
};

// windowPosition() with everything that does not change from point to point worked out once.
class Projector {
 public:
  Projector(const View& view, const QSize& size);

  Projected operator()(const Vec3& p) const {
    const double dx = p.x - centre_.x, dy = p.y - centre_.y, dz = p.z - centre_.z;
    return {cx_ + (r_[0][0] * dx + r_[0][1] * dy + r_[0][2] * dz) * scale_,
            cy_ - (r_[1][0] * dx + r_[1][1] * dy + r_[1][2] * dz) * scale_,
            r_[2][0] * dx + r_[2][1] * dy + r_[2][2] * dz};
  }
  double scale() const { return scale_; }
  FloatProjection inFloats() const;

 private:
  Matrix3 r_;
  Vec3 centre_;
  double scale_, cx_, cy_;
};

}  // namespace look

// The molecule's coordinates turned by the view: x to the right, y up, z toward the viewer.
Vec3 viewPosition(const View& view, const Vec3& p);

// Where a point of the molecule is drawn in a window of the given size: x and y in pixels,
// z its depth in ångströms toward the viewer.
Vec3 windowPosition(const View& view, const QSize& size, const Vec3& p);

}  // namespace vorlix
