// SPDX-License-Identifier: BSD-3-Clause
#include "render/renderer.h"

#include "render/frame.h"

namespace vorlix {

Renderer::Renderer() : frame_(std::make_unique<raster::Frame>()) {}
// Defined here, where Frame is a complete type, because the header only declares it and unique_ptr
// must see the whole class to delete it.
Renderer::~Renderer() = default;

const QImage& Renderer::render(const Scene& scene, const QSize& size) {
  return frame_->draw(scene, size);
}

int Renderer::atomAt(const QPointF& point) const { return frame_->atomAt(point); }

std::size_t Renderer::bytes() const { return frame_->bytes(); }

QImage renderScene(const Scene& scene, const QSize& size) {
  Renderer renderer;
  return renderer.render(scene, size);  // the picture owns its pixels
}

// Draws a whole frame to answer for one point, since the lookup reads what that frame kept.
int atomAt(const Scene& scene, const QSize& size, const QPointF& point) {
  Renderer renderer;
  renderer.render(scene, size);
  return renderer.atomAt(point);
}

}  // namespace vorlix
