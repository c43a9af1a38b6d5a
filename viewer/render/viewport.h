// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

#include <algorithm>

namespace vorlix {

// Where a frame lies in the picture it is part of and how finely it is drawn. The picture shows
// the window's view enlarged about the window's middle; a picture of another shape shows more
// of the view across its longer side rather than stretching it. The window's own frame is a
// picture of the window's size in one tile.
struct Viewport {
  QSize window;              // the window whose view is drawn
  QSize picture;             // the whole picture, in its pixels
  QRect tile;                // the part of the picture drawn now
  int samples = 1;           // each pixel is the mean of samples x samples
  bool transparent = false;  // where nothing is drawn the pixel is clear
  bool mark = true;          // the ring around the picked atom

  static Viewport ofWindow(const QSize& window, int samples) {
    return {window, window, QRect(QPoint(0, 0), window), samples};
  }
  // Picture pixels to a window pixel.
  double enlargement() const {
    if (window.isEmpty()) return 1;
    return std::min(double(picture.width()) / window.width(),
                    double(picture.height()) / window.height());
  }
  // Where the window's point (0, 0) lies in the tile's pixels.
  QPointF offset() const {
    const double f = enlargement();
    return {(picture.width() - window.width() * f) / 2 - tile.x(),
            (picture.height() - window.height() * f) / 2 - tile.y()};
  }
};

}  // namespace vorlix
