// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// What a frame is made of, and how each is set into the rows of one band of a frame buffer:
// every pixel is written only where it is nearer than what the pixel already holds.

#include "render/framebuffer.h"
#include "render/sprites.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace vorlix::raster {

// The rows [top, bottom) of a frame buffer, drawn by one thread.
struct Band {
  FrameBuffer& buffer;
  int top, bottom;

  bool misses(float low, float high) const { return high < top || low >= bottom; }
};

// A line, or two halves of one in the colours of the atoms at its ends. Coordinates in pixels,
// z toward the viewer.
struct Segment {
  float ax, ay, az, bx, by, bz;
  float width;  // in pixels; a line of 1 or less is one pixel wide
  QRgb colourA, colourB;
  std::int32_t atomA, atomB;
  float dashUnit = 0;  // a dash is 4 of these long and its gap 3; 0 for a solid line
};

// A dot of the surface placed in the frame buffer: pixels, z toward the viewer.
struct PlacedDot {
  float x, y, z;
  QRgb colour;
  std::int32_t atom;
};

struct Sphere {
  float x, y, z, radius;
  const Sprite* sprite;  // null for a sphere too large to keep: shaded pixel by pixel
  const Ramp* ramp;
  std::int32_t atom;
  // Where the slab plane cuts it: the pixels within the cut become a flat face at the plane,
  // and faceOnly leaves out the rest.
  float plane = std::numeric_limits<float>::infinity();
  QRgb face = 0;
  bool faceOnly = false;
};

// How a frame's rows are shared out in bands, and which bands each thing reaches, so that a
// band's thread looks only at what it draws.
struct Banding {
  int height = 0, bands = 1;

  int top(int band) const { return int(std::int64_t(height) * band / bands); }
  int bandOfRow(int row) const { return int((std::int64_t(row) + 1) * bands - 1) / height; }

  // The first and last band that something over the rows low to high reaches; first > last
  // when it lies wholly off the frame.
  struct Span {
    int first, last;
  };
  static constexpr Span kNowhere{1, 0};
  Span span(float low, float high) const {
    if (!(low <= high) || high < 0 || low >= height) return kNowhere;
    return {bandOfRow(std::max(0, int(low))), bandOfRow(std::min(height - 1, int(high)))};
  }
};

// Indices of things sorted by band: order[start[k]] to order[start[k + 1] - 1] are those in band
// k; a thing over a few bands is in each, one over more is in the last bucket, k = bands, that
// every band looks through.
struct Bins {
  static constexpr int kMostBands = 4;
  std::vector<std::uint32_t> order, start, next;

  // Sorts the indices 0 to count - 1 by spanOf(i), which is asked twice rather than kept;
  // what lies off the frame is left out.
  template <typename SpanOf>
  void fill(const Banding& banding, std::size_t count, SpanOf&& spanOf) {
    const int buckets = banding.bands + 1;
    const auto bucketsOf = [&](const Banding::Span& s) {
      return s.last - s.first < kMostBands ? s : Banding::Span{buckets - 1, buckets - 1};
    };
    start.assign(buckets + 1, 0);
    for (std::size_t i = 0; i < count; ++i) {
      const Banding::Span b = bucketsOf(spanOf(i));
      for (int k = b.first; k <= b.last; ++k) ++start[k + 1];
    }
    for (int k = 0; k < buckets; ++k) start[k + 1] += start[k];
    order.resize(start[buckets]);
    next.assign(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < count; ++i) {
      const Banding::Span b = bucketsOf(spanOf(i));
      for (int k = b.first; k <= b.last; ++k) order[next[k]++] = std::uint32_t(i);
    }
  }
  void clear() {
    order.clear();
    start.clear();
  }
  // How many things reach the band k alone.
  std::size_t inBand(int k) const { return start.empty() ? 0 : start[k + 1] - start[k]; }
  // Calls draw(i) for what reaches the band.
  template <typename Draw>
  void forBand(const Banding& banding, int band, Draw&& draw) const {
    if (start.empty()) return;
    for (int k : {band, banding.bands})
      for (std::uint32_t i = start[k]; i < start[k + 1]; ++i) draw(order[i]);
  }
  std::size_t bytes() const {
    return (order.capacity() + start.capacity() + next.capacity()) * sizeof(std::uint32_t);
  }
};

void drawSphere(const Band& band, const Sphere& s);
void drawSegment(const Band& band, const Segment& s);
// Sets the pixel when z is nearer than what it holds.
inline void put(const Band& band, int x, int y, float z, QRgb colour, std::int32_t atom) {
  float& depth = band.buffer.depth(y)[x];
  if (z <= depth) return;
  depth = z;
  band.buffer.colour(y)[x] = colour;
  band.buffer.atom(y)[x] = atom;
}

// The whole number at or below v, and at or above it, for v well within the range of int
// (pixel positions are).
inline int floorToInt(float v) {
  const int i = int(v);
  return i - (v < float(i));
}
inline int ceilToInt(float v) {
  const int i = int(v);
  return i + (v > float(i));
}

// A square dot, side pixels a side, on whole pixels of a window scale (1 or 2) times smaller,
// so that dots stay crisp when the frame is scaled down. Inline: a frame may place millions.
inline void drawDot(const Band& band, const PlacedDot& d, int side, int scale) {
  const float perScale = 1.0f / float(scale), half = float(side) / 2 * perScale;
  const int x0 = scale * floorToInt(d.x * perScale - half);
  const int y0 = scale * floorToInt(d.y * perScale - half);
  const int top = std::max(band.top, y0), bottom = std::min(band.bottom, y0 + side);
  const int left = std::max(0, x0), right = std::min(band.buffer.width(), x0 + side);
  for (int y = top; y < bottom; ++y) {
    float* depth = band.buffer.depth(y);
    QRgb* colour = band.buffer.colour(y);
    std::int32_t* atom = band.buffer.atom(y);
    for (int x = left; x < right; ++x) {
      if (d.z <= depth[x]) continue;
      depth[x] = d.z;
      colour[x] = d.colour;
      atom[x] = d.atom;
    }
  }
}
// The outline, width pixels wide, of a circle at depth z.
void drawRing(const Band& band, float x, float y, float z, float radius, float width, QRgb colour,
              std::int32_t atom);

}  // namespace vorlix::raster
