// SPDX-License-Identifier: BSD-3-Clause
#include "render/projection.h"

#include <algorithm>

namespace vorlix {

namespace look {

// At zoom 1 a molecule of the view's radius reaches 45% of the shorter side from the centre:
// radius 10 in 800 by 600 gives 27 pixels per ångström. A radius below 1 counts as 1, which also
// keeps the division from zero.
double windowScale(const View& view, const QSize& size) {
  return view.zoom * 0.45 * std::min(size.width(), size.height()) / std::max(view.radius, 1.0);
}

Projector::Projector(const View& view, const QSize& size)
    : r_(view.rotation),
      centre_(view.centre),
      scale_(windowScale(view, size)),
      cx_(size.width() / 2.0 + view.shiftX / 100.0 * size.width()),
      cy_(size.height() / 2.0 - view.shiftY / 100.0 * size.height()) {}

FloatProjection Projector::inFloats() const {
  const double cs[3] = {centre_.x, centre_.y, centre_.z};
  const auto row = [&](int i, double factor, double offset) {
    std::array<float, 4> f{};
    double constant = offset;
    for (int j = 0; j < 3; ++j) {
      f[std::size_t(j)] = float(factor * r_[i][j]);
      // Folding the centre into the constant happens in double, and only the finished sum is
      // narrowed to float.
      constant -= factor * r_[i][j] * cs[j];
    }
    f[3] = float(constant);
    return f;
  };
  // The y row is negated because window rows grow downward; z keeps factor 1, so depth stays in
  // ångströms.
  return {row(0, scale_, cx_), row(1, -scale_, cy_), row(2, 1, 0)};
}

}  // namespace look

Vec3 viewPosition(const View& view, const Vec3& p) {
  const Vec3 d = p - view.centre;
  const Matrix3& r = view.rotation;
  return {r[0][0] * d.x + r[0][1] * d.y + r[0][2] * d.z,
          r[1][0] * d.x + r[1][1] * d.y + r[1][2] * d.z,
          r[2][0] * d.x + r[2][1] * d.y + r[2][2] * d.z};
}

Vec3 windowPosition(const View& view, const QSize& size, const Vec3& p) {
  const look::Projected w = look::Projector(view, size)(p);
  return {w.x, w.y, w.z};
}

}  // namespace vorlix
