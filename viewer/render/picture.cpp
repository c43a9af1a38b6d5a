// SPDX-License-Identifier: BSD-3-Clause
// Pictures larger than the window, drawn tile by tile through the window's frame and handed
// on strip by strip, so that a poster-sized picture never lies in memory whole.

#include "render/picture.h"

#include "render/frame.h"

#include <algorithm>
#include <cstring>
#include <future>

namespace vorlix {

bool drawPicture(const Scene& scene, const Viewport& picture,
                 const std::function<bool(const QImage& strip)>& take, const Tiling& tiling) {
  const int w = picture.picture.width(), h = picture.picture.height();
  if (w <= 0 || h <= 0) return true;
  const int s = std::clamp(picture.samples, 1, kMostSamples);
  const int columns =
      (w + std::max(1, tiling.widestTile / s) - 1) / std::max(1, tiling.widestTile / s);
  const int tileWidth = (w + columns - 1) / columns;
  const int stripRows = int(std::clamp<std::size_t>(
      tiling.samplesPerTile / (std::size_t(tileWidth) * s * s), 1, std::size_t(h)));
  const QImage::Format format = picture.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32;

  raster::Frame frame;
  Viewport tile = picture;
  tile.samples = s;
  tile.mark = false;  // the ring around the picked atom is for the user at the window
  // Two strips: one is drawn while the other is taken.
  QImage strips[2];
  std::future<bool> taking;
  for (int top = 0, i = 0; top < h; top += stripRows, ++i) {
    const int rows = std::min(stripRows, h - top);
    const bool last = top + rows == h;
    // The last strip is taken on this thread once the one before it is; when it is a single
    // tile, straight from the frame, as a picture of the window's size is.
    if (last && columns == 1) {
      tile.tile = QRect(0, top, w, rows);
      const QImage& part = frame.draw(scene, tile);
      if (taking.valid() && !taking.get()) return false;
      return take(part);
    }
    QImage& strip = strips[i % 2];
    if (strip.width() != w || strip.height() != rows) strip = QImage(w, rows, format);
    for (int left = 0; left < w; left += tileWidth) {
      tile.tile = QRect(left, top, std::min(tileWidth, w - left), rows);
      const QImage& part = frame.draw(scene, tile);
      const std::size_t bytes = std::size_t(tile.tile.width()) * 4;
      for (int y = 0; y < rows; ++y)
        std::memcpy(strip.scanLine(y) + std::size_t(left) * 4, part.constScanLine(y), bytes);
    }
    if (taking.valid() && !taking.get()) return false;
    if (last) return take(strip);
    taking = std::async(std::launch::async, [&take, &strip] { return take(strip); });
  }
  return true;
}

Viewport pictureViewport(const Options& options, const QSize& window) {
  Viewport v;
  v.window = window;
  v.picture = options.picture.isEmpty() ? window : options.picture;
  v.tile = QRect(QPoint(0, 0), v.picture);
  v.samples = options.supersample;
  v.transparent = options.transparent;
  return v;
}

QImage renderPicture(const Scene& scene, const Viewport& picture, const Tiling& tiling) {
  QImage whole(picture.picture, picture.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  int row = 0;
  drawPicture(
      scene, picture,
      [&](const QImage& strip) {
        for (int y = 0; y < strip.height(); ++y)
          std::memcpy(whole.scanLine(row + y), strip.constScanLine(y), whole.bytesPerLine());
        row += strip.height();
        return true;
      },
      tiling);
  return whole;
}

}  // namespace vorlix
