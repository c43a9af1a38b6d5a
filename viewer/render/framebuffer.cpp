// SPDX-License-Identifier: BSD-3-Clause
#include "render/framebuffer.h"

#include <algorithm>
#include <limits>
#include <new>

namespace vorlix::raster {

void FrameBuffer::resize(const QSize& size) {
  width_ = std::max(0, size.width());
  height_ = std::max(0, size.height());
  const std::size_t n = std::size_t(width_) * height_;
  // A frame much smaller than the last, as when smoothing stops, gives the memory back.
  if (n > capacity_ || n < capacity_ / 2) {
    capacity_ = n;
    depth_ = std::make_unique_for_overwrite<float[]>(n);
    atom_ = std::make_unique_for_overwrite<std::int32_t[]>(n);
  }
  // A picture still shared with a caller is left to the caller rather than copied, as every
  // pixel is drawn again.
  if (picture_.width() != width_ || picture_.height() != height_ || !picture_.isDetached())
    picture_ = QImage(width_, height_, QImage::Format_RGB32);
  if (picture_.isNull() && n > 0) throw std::bad_alloc();
  colour_ = reinterpret_cast<QRgb*>(picture_.bits());
}

void FrameBuffer::clearRows(int top, int bottom, QRgb background) {
  const std::size_t from = std::size_t(top) * width_, to = std::size_t(bottom) * width_;
  std::fill(colour_ + from, colour_ + to, background | 0xff000000);
  std::fill(depth_.get() + from, depth_.get() + to, -std::numeric_limits<float>::infinity());
  std::fill(atom_.get() + from, atom_.get() + to, -1);
}

std::size_t FrameBuffer::bytes() const {
  return std::size_t(picture_.sizeInBytes()) + capacity_ * (sizeof(float) + sizeof(std::int32_t));
}

}  // namespace vorlix::raster
