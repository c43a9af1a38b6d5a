// SPDX-License-Identifier: BSD-3-Clause
// The dots of a frame, placed straight from the scene's list run by run.

#include "render/frame.h"

#include <algorithm>

namespace vorlix::raster {

namespace {

constexpr std::size_t kDotsPerRun = 256;

using look::setOr;

}  // namespace

std::size_t Frame::Runs::bytes() const { return runs_.capacity() * sizeof(Run) + bins_.bytes(); }

void Frame::addDots(const Scene& scene) {
  const std::vector<vorlix::SurfaceDot>& dots = scene.dots;
  const look::FloatProjection to = projector(scene.view).inFloats();
  const float reach = dotReach();
  dotRuns_.find(banding_, dots.size(), kDotsPerRun, [&](std::size_t i, float& low, float& high) {
    const vorlix::SurfaceDot::Point& q = dots[i].pos;
    const float y = bounded(to.yOf(q.x, q.y, q.z));
    low = std::min(low, y - reach);
    high = std::max(high, y + reach);
  });
}

void Frame::drawDots(const Scene& scene, const Band& band, int b) const {
  const std::vector<vorlix::SurfaceDot>& dots = scene.dots;
  const look::FloatProjection to = projector(scene.view).inFloats();
  const float reach = dotReach(), top = band.top - reach, bottom = band.bottom + reach;
  const float toPixels = float(scale_);
  const bool cutting = depth_.cutsAny();
  // Neighbouring dots are mostly of one atom, whose colour is looked up once.
  int atom = -1;
  QRgb colour = 0;
  dotRuns_.forBand(banding_, b, [&](std::size_t i) {
    const vorlix::SurfaceDot& dot = dots[i];
    const vorlix::SurfaceDot::Point& q = dot.pos;
    const float y = to.yOf(q.x, q.y, q.z);
    if (!(y > top && y < bottom)) return;
    const float z = to.zOf(q.x, q.y, q.z);
    if (cutting && (clipped(dot.atom) || depth_.cutAway(z))) return;
    if (dot.atom != atom) {
      atom = dot.atom;
      const AtomStyle& s = scene.styles[atom];
      colour = look::atomColour(scene, atom, setOr(s.dotColour, s.colour));
    }
    drawDot(band,
            {bounded(to.xOf(q.x, q.y, q.z)), y, bounded(z * toPixels), depth_.depthCued(colour, z),
             atom},
            dotSide(), supersampling_);
  });
}

}  // namespace vorlix::raster
