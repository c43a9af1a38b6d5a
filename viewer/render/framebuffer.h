// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

#include <cstdint>
#include <memory>

namespace vorlix::raster {

// The pixels a frame is drawn into: a colour, a depth toward the viewer (in pixels) and the
// atom drawn there (-1 for none) for every pixel, row by row.
class FrameBuffer {
 public:
  // Sized for the next frame, with colours of its own: a picture of an earlier frame that a
  // caller keeps is left as it is. What it holds is cleared band by band with clearRows().
  void resize(const QSize& size);
  void clearRows(int top, int bottom, QRgb background);

  int width() const { return width_; }
  int height() const { return height_; }
  // The colours as a picture, which a copy shares until the next resize(); painted over last.
  QImage& picture() { return picture_; }
  QRgb* colour(int y) { return colour_ + std::size_t(y) * width_; }
  const QRgb* colour(int y) const { return colour_ + std::size_t(y) * width_; }
  float* depth(int y) { return depth_.get() + std::size_t(y) * width_; }
  const float* depth(int y) const { return depth_.get() + std::size_t(y) * width_; }
  std::int32_t* atom(int y) { return atom_.get() + std::size_t(y) * width_; }
  const std::int32_t* atom(int y) const { return atom_.get() + std::size_t(y) * width_; }
  std::size_t bytes() const;

 private:
  int width_ = 0, height_ = 0;
  QImage picture_;  // rows without padding, as RGB32 rows are whole words
  // picture_'s pixels, taken once a frame: asking the image for them in every row would
  // check each time whether it is shared.
  QRgb* colour_ = nullptr;
  // Left unset when made: every frame clears its rows band by band on all cores, so the
  // first frame of a window, drawn as the viewer starts, does not also fill them on one.
  std::size_t capacity_ = 0;
  std::unique_ptr<float[]> depth_;
  std::unique_ptr<std::int32_t[]> atom_;
};

}  // namespace vorlix::raster
