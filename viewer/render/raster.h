#pragma once

// What a frame is made of, and how each is set into the rows of one band of a frame buffer:
// every pixel is written only where it is nearer than what the pixel already holds.

#include "render/framebuffer.h"
#include "render/sprites.h"

#include <cstdint>
#include <limits>

namespace vorlix::raster {

// The rows [top, bottom) of a frame, drawn by one thread.
struct Band {
  FrameBuffer& frame;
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

struct Dot {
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

void drawSphere(const Band& band, const Sphere& s);
void drawSegment(const Band& band, const Segment& s);
// A square dot, side pixels a side, on whole pixels of a window scale times smaller.
void drawDot(const Band& band, const Dot& d, int side, int scale);
// The outline, width pixels wide, of a circle at depth z.
void drawRing(const Band& band, float x, float y, float z, float radius, float width, QRgb colour,
              std::int32_t atom);

}  // namespace vorlix::raster
