// SPDX-License-Identifier: BSD-3-Clause
#include "render/raster.h"

#include <algorithm>
#include <cmath>

namespace vorlix::raster {

namespace {

inline bool inDash(float along, float unit) { return unit <= 0 || int(along / unit) % 7 < 4; }

// A one-pixel line: a pixel per step along its longer axis, only the steps in the band.
void hairline(const Band& band, const Segment& s) {
  const float dx = s.bx - s.ax, dy = s.by - s.ay;
  const int steps = ceilToInt(std::max(std::abs(dx), std::abs(dy)));
  // One division for the three steps: most lines of a large molecule are a few pixels long,
  // and their set-up is most of what they cost.
  const float perStep = steps ? 1.0f / float(steps) : 0;
  const float sx = dx * perStep, sy = dy * perStep;
  int first = 0, last = steps;
  if (sy != 0 && (std::min(s.ay, s.by) < band.top + 1 || std::max(s.ay, s.by) >= band.bottom - 1)) {
    // Kept within the steps before they become whole numbers: a nearly level line's steps
    // reach a band far along it.
    const float t0 = std::clamp((band.top - s.ay) / sy, -1.0f, steps + 1.0f);
    const float t1 = std::clamp((band.bottom - s.ay) / sy, -1.0f, steps + 1.0f);
    first = std::max(first, int(std::floor(std::min(t0, t1))) - 1);
    last = std::min(last, int(std::ceil(std::max(t0, t1))) + 1);
  }
  const int w = band.buffer.width();
  const float dz = (s.bz - s.az) * perStep;
  for (int i = first; i <= last; ++i) {
    const int px = floorToInt(s.ax + sx * i), py = floorToInt(s.ay + sy * i);
    if (py < band.top || py >= band.bottom || px < 0 || px >= w || !inDash(i, s.dashUnit)) continue;
    const bool second = 2 * i > steps;
    put(band, px, py, s.az + dz * i, second ? s.colourB : s.colourA, second ? s.atomB : s.atomA);
  }
}

// A wide line with round ends: the pixels whose centres lie within half the width of it.
void wideLine(const Band& band, const Segment& s) {
  const float r = s.width / 2;
  const float dx = s.bx - s.ax, dy = s.by - s.ay, length2 = dx * dx + dy * dy;
  const float length = std::sqrt(length2);
  const int w = band.buffer.width();
  const int top = std::max(band.top, int(std::floor(std::min(s.ay, s.by) - r)));
  const int bottom = std::min(band.bottom - 1, int(std::ceil(std::max(s.ay, s.by) + r)));
  const int left = std::max(0, int(std::floor(std::min(s.ax, s.bx) - r)));
  const int right = std::min(w - 1, int(std::ceil(std::max(s.ax, s.bx) + r)));
  for (int y = top; y <= bottom; ++y) {
    const float cy = y + 0.5f;
    int from = left, to = right;
    // Within a row the line covers at most its width across, measured along the row.
    if (std::abs(dy) > 1e-3f) {
      const float across = s.ax + (cy - s.ay) * dx / dy, reach = r * length / std::abs(dy);
      from = int(std::floor(std::clamp(across - reach, float(left), float(right + 1))));
      to = int(std::ceil(std::clamp(across + reach, float(left - 1), float(right))));
    }
    for (int x = from; x <= to; ++x) {
      const float cx = x + 0.5f;
      const float t = length2 > 0
                          ? std::clamp(((cx - s.ax) * dx + (cy - s.ay) * dy) / length2, 0.0f, 1.0f)
                          : 0.0f;
      const float ex = s.ax + t * dx - cx, ey = s.ay + t * dy - cy;
      if (ex * ex + ey * ey > r * r || !inDash(t * length, s.dashUnit)) continue;
      const bool second = t > 0.5f;
      put(band, x, y, s.az + t * (s.bz - s.az), second ? s.colourB : s.colourA,
          second ? s.atomB : s.atomA);
    }
  }
}

}  // namespace

void drawSphere(const Band& band, const Sphere& s) {
  const Sprite* sprite = s.sprite;
  const int reach = sprite ? sprite->reach : int(std::ceil(s.radius));
  const int side = 2 * reach + 1;
  // The sprite's middle pixel is the one the centre falls in.
  const int cx = floorToInt(s.x), cy = floorToInt(s.y);
  const int top = std::max(band.top, cy - reach), bottom = std::min(band.bottom - 1, cy + reach);
  const int w = band.buffer.width();
  const Ramp& ramp = *s.ramp;
  // Within the circle where the plane cuts the sphere the pixel is the face.
  const float gap = std::abs(s.z - s.plane);
  for (int y = top; y <= bottom; ++y) {
    const int row = y - cy + reach;
    int half = -1;
    if (sprite) {
      half = sprite->halfWidth[row];
    } else if (const double dy = y - cy, h2 = double(s.radius) * s.radius - dy * dy; h2 >= 0) {
      half = int(std::sqrt(h2));
    }
    if (half < 0) continue;
    const int from = std::max(0, cx - half), to = std::min(w - 1, cx + half);
    float* depth = band.buffer.depth(y);
    QRgb* colour = band.buffer.colour(y);
    std::int32_t* atom = band.buffer.atom(y);
    for (int x = from; x <= to; ++x) {
      SpherePixel p;
      if (sprite) {
        const std::size_t i = std::size_t(row) * side + std::size_t(x - cx + reach);
        p = {sprite->height[i], sprite->light[i]};
      } else {
        p = spherePixel(x + 0.5 - s.x, y + 0.5 - s.y, s.radius);
      }
      if (p.height < 0) continue;
      float z = s.z + p.height;
      QRgb c = ramp[p.light];
      if (p.height > gap) {
        z = s.plane;
        c = s.face;
      } else if (s.faceOnly) {
        continue;
      }
      if (z <= depth[x]) continue;
      depth[x] = z;
      colour[x] = c;
      atom[x] = s.atom;
    }
  }
}

void drawSegment(const Band& band, const Segment& s) {
  if (s.width <= 1) {
    hairline(band, s);
  } else {
    wideLine(band, s);
  }
}

void drawRing(const Band& band, float x, float y, float z, float radius, float width, QRgb colour,
              std::int32_t atom) {
  const float outer = radius + width / 2, inner = std::max(0.0f, radius - width / 2);
  const int top = std::max(band.top, int(std::floor(y - outer)));
  const int bottom = std::min(band.bottom - 1, int(std::ceil(y + outer)));
  const int left = std::max(0, int(std::floor(x - outer)));
  const int right = std::min(band.buffer.width() - 1, int(std::ceil(x + outer)));
  for (int py = top; py <= bottom; ++py) {
    for (int px = left; px <= right; ++px) {
      const float ex = px + 0.5f - x, ey = py + 0.5f - y, d2 = ex * ex + ey * ey;
      if (d2 <= outer * outer && d2 >= inner * inner) put(band, px, py, z, colour, atom);
    }
  }
}

}  // namespace vorlix::raster
