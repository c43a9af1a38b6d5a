// SPDX-License-Identifier: BSD-3-Clause
// The dots of a frame, placed straight from the scene's list run by run.

#include "render/frame.h"

#include "render/framesinks.h"

#include <algorithm>

namespace vorlix::raster {

namespace {

// Sorts the scene's dots into the bands of the picture and draws them without storing their
// projected places. addDots, run once the frame has its bands and scale, finds the height that
// each run of consecutive dots spans; drawDots then visits the runs filed under its band and
// projects their dots again.
constexpr std::size_t kDotsPerRun = 256;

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
  // Widened by the same reach as the runs, so a dot centred just outside the band still paints its
  // part inside.
  const float reach = dotReach(), top = band.top - reach, bottom = band.bottom + reach;
  const float toPixels = float(scale_);
  look::DotLook look(scene, depth_, unit_);
  const int side = int(look.side()), scale = supersampling_;
  const Placement placement(*this);
  dotRuns_.forBand(banding_, b, [&](std::size_t i) {
    const vorlix::SurfaceDot& dot = dots[i];
    const vorlix::SurfaceDot::Point& q = dot.pos;
    const float y = to.yOf(q.x, q.y, q.z);
    // A run can span more than this band, so each dot is tested by itself; negated, the test also
    // drops a NaN.
    if (!(y > top && y < bottom)) return;
    const float z = to.zOf(q.x, q.y, q.z);
    const QRgb colour = look.colour(dot.atom, z, placement);
    if (colour == 0) return;
    drawDot(band, {bounded(to.xOf(q.x, q.y, q.z)), y, bounded(z * toPixels), colour, dot.atom},
            side, scale);
  });
}

}  // namespace vorlix::raster
