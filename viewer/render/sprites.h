// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "scene/scene.h"

#include <QRgb>

#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace vorlix::raster {

// A pixel of a sphere of radius r at (dx, dy) from its centre: its height toward the viewer
// in pixels (negative outside) and where it lies on the shading ramp, 0 at the highlight to 255
// at the rim. Lit from the upper left.
struct SpherePixel {
  float height;
  std::uint8_t light;
};
SpherePixel spherePixel(double dx, double dy, double r);

// A sphere's pixels worked out once for its radius, in quarter pixels: the pixels inside
// run from centre - halfWidth[row] to centre + halfWidth[row] in each row.
struct Sprite {
  int reach = 0;  // rows and columns either side of the centre
  std::vector<std::int16_t> halfWidth;
  std::vector<float> height;  // (2 reach + 1) squared, row by row
  std::vector<std::uint8_t> light;
};

// 256 colours from a sphere's highlight to its rim.
using Ramp = std::array<QRgb, 256>;

// The shading ramps and sphere sprites of the frames drawn, kept from frame to frame within a
// cap and shared by the threads that draw one frame.
class ShadeCache {
 public:
  static constexpr int kLargest = 256;  // pixels of radius; larger spheres are shaded directly
  static constexpr std::size_t kMaxRamps = 8192;
  static constexpr std::size_t kMaxSpriteBytes = 32 << 20;

  // Called before each frame: forgets all when the light changed or the cap is passed.
  void begin(const Options& options);
  // Both safe from any thread; what they give stays valid until the next begin().
  const Ramp* ramp(QRgb colour);
  const Sprite* sprite(double radius);  // null for a sphere too large to keep
  std::size_t bytes() const;

 private:
  Ramp makeRamp(QRgb colour) const;

  std::mutex mutex_;
  std::uint64_t light_ = ~std::uint64_t(0);
  int ambient_ = 40, specularPower_ = 8;
  bool specular_ = false;
  std::deque<Ramp> ramps_;
  std::unordered_map<QRgb, const Ramp*> rampIndex_;
  std::deque<Sprite> sprites_;
  std::unordered_map<int, const Sprite*> spriteIndex_;
  std::size_t spriteBytes_ = 0;
};

// A few recent answers of a ShadeCache, kept by one thread to spare it the lock.
class ShadeLookup {
 public:
  explicit ShadeLookup(ShadeCache& cache) : cache_(cache) {
    rampKeys_.fill(kNone);
    spriteKeys_.fill(-1);
  }
  const Ramp* ramp(QRgb colour);
  const Sprite* sprite(double radius);

 private:
  static constexpr std::uint64_t kNone = ~std::uint64_t(0);
  // A molecule's spheres come in a few colours times kSphereShades depths: hundreds of ramps,
  // which are kept here rather than asked of the cache under its lock.
  static constexpr int kSlots = 1024;
  ShadeCache& cache_;
  std::array<std::uint64_t, kSlots> rampKeys_;
  std::array<const Ramp*, kSlots> ramps_{};
  std::array<int, kSlots> spriteKeys_;
  std::array<const Sprite*, kSlots> sprites_{};
};

}  // namespace vorlix::raster
