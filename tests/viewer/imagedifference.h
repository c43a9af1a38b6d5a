// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// How far two pictures of the same size are apart.

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace viewertest {

// The largest difference of any channel of any pixel, and the mean over all channels.
inline std::pair<int, double> difference(const QImage& a, const QImage& b) {
  int largest = 0;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
        largest = std::max(largest, std::abs(d));
        sum += std::abs(d);
      }
    }
  return {largest, sum / (3.0 * a.width() * a.height())};
}

}  // namespace viewertest
