// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "render/viewport.h"
#include "scene/scene.h"

#include <QImage>

#include <cstddef>
#include <functional>

namespace vorlix {

// The largest picture drawn, each way, in pixels.
constexpr int kLargestPicture = 16384;
constexpr int kMostSamples = 4;

// How a picture is cut into tiles: each tile's frame buffer holds at most this many samples
// (12 bytes each), so the memory a picture takes does not grow with its size.
struct Tiling {
  std::size_t samplesPerTile = std::size_t(1) << 22;
  int widestTile = 4096;  // samples
};

// Draws the picture that the viewport's window, picture size, sampling and transparency
// describe (its tile and mark are not used: a picture leaves out the ring around the picked
// atom), strip by strip from the top, through the frame the window is drawn with. take(strip)
// gets each strip, full width, on a thread of its own while the next strip is drawn (the last
// on the calling thread), and returns false to stop; the strip is valid until take returns.
// Returns false when take stopped it.
bool drawPicture(const Scene& scene, const Viewport& picture,
                 const std::function<bool(const QImage& strip)>& take, const Tiling& tiling = {});

// The picture the options ask for, of a view shown in a window of the given size.
Viewport pictureViewport(const Options& options, const QSize& window);

// The whole picture as one image, for pictures that fit in memory.
QImage renderPicture(const Scene& scene, const Viewport& picture, const Tiling& tiling = {});

}  // namespace vorlix
