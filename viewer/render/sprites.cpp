// SPDX-License-Identifier: BSD-3-Clause
#include "render/sprites.h"

#include "render/look.h"

#include <algorithm>
#include <cmath>

namespace vorlix::raster {

namespace {

int quarters(double radius) { return int(radius * 4 + 0.5); }  // radius >= 0

}  // namespace

SpherePixel spherePixel(double dx, double dy, double r) {
  const double d2 = dx * dx + dy * dy;
  if (d2 > r * r) return {-1, 255};
  // The ramp runs along rays from the highlight, a third of the way to the upper left, out
  // to the rim: t is how far along its ray the pixel lies.
  const double fx = -0.35 * r, fy = -0.35 * r;
  const double px = dx - fx, py = dy - fy;
  const double pp = px * px + py * py;
  double t = 0;
  if (pp > 0) {
    // The ray from the highlight f through the pixel meets the rim at f + s * p, where pp * s² + 2
    // * b * s + c = 0; the larger root is the one ahead, and t is 1 / s. For r = 10 at the centre,
    // pp = 24.5, b = -24.5 and c = -75.5 give s = 3.02, t = 0.33 and light 84.
    const double b = px * fx + py * fy, c = fx * fx + fy * fy - r * r;
    const double s = (-b + std::sqrt(std::max(0.0, b * b - pp * c))) / pp;
    t = s > 0 ? std::min(1.0, 1 / s) : 1;
  }
  return {float(std::sqrt(r * r - d2)), std::uint8_t(std::lround(t * 255))};
}

void ShadeCache::begin(const Options& o) {
  // Ambient goes in the upper half, specular in bit 31 and the power below it, so one comparison
  // tells when the ramps' colours are out of date.
  const std::uint64_t light = (std::uint64_t(std::uint32_t(o.ambient)) << 32) |
                              (o.specular ? 0x80000000u : 0) |
                              std::uint64_t(std::uint32_t(o.specularPower) & 0x7fffffff);
  if (light != light_ || ramps_.size() > kMaxRamps) {
    ramps_.clear();
    rampIndex_.clear();
    light_ = light;
    ambient_ = o.ambient;
    specular_ = o.specular;
    specularPower_ = o.specularPower;
  }
  // Sprites hold heights and ramp positions but no colours, so a new light leaves them valid. Caps
  // are checked only here, between frames, because clearing frees what earlier pointers refer to.
  if (spriteBytes_ > kMaxSpriteBytes) {
    sprites_.clear();
    spriteIndex_.clear();
    spriteBytes_ = 0;
  }
}

Ramp ShadeCache::makeRamp(QRgb colour) const {
  // The stops of the shading: the highlight, where a shiny sphere's colour is reached, the rim.
  struct Stop {
    double at;
    QRgb colour;
  };
  std::vector<Stop> stops;
  stops.push_back({0, specular_ ? look::mix(colour, qRgb(255, 255, 255), 0.85) : colour});
  // Higher powers pull this stop toward the highlight: 8 puts it at 0.21, while 1 is held to 0.5.
  // The clamp keeps it strictly between 0 and 1, so neighbouring stops never coincide and the
  // division below is by more than zero.
  if (specular_)
    stops.push_back(
        {std::clamp(0.6 / std::sqrt(double(std::max(1, specularPower_))), 0.05, 0.5), colour});
  stops.push_back({1, look::rimColour(colour, ambient_)});
  Ramp ramp;
  std::size_t s = 0;
  for (int i = 0; i < 256; ++i) {
    const double t = i / 255.0;
    while (s + 2 < stops.size() && t > stops[s + 1].at) ++s;
    const Stop &a = stops[s], &b = stops[s + 1];
    ramp[i] = look::mix(a.colour, b.colour, std::clamp((t - a.at) / (b.at - a.at), 0.0, 1.0)) |
              0xff000000;
  }
  return ramp;
}

const Ramp* ShadeCache::ramp(QRgb colour) {
  colour &= 0xffffff;
  const std::lock_guard lock(mutex_);
  const auto [it, added] = rampIndex_.try_emplace(colour, nullptr);
  // A deque leaves its elements in place as it grows at the end, so ramps already handed out stay
  // valid.
  if (added) it->second = &ramps_.emplace_back(makeRamp(colour));
  return it->second;
}

const Sprite* ShadeCache::sprite(double radius) {
  if (radius > kLargest) return nullptr;
  const int q = quarters(radius);
  const std::lock_guard lock(mutex_);
  const auto [it, added] = spriteIndex_.try_emplace(q, nullptr);
  if (!added) return it->second;
  Sprite* sprite = &sprites_.emplace_back();
  // Built from the rounded radius, so 2.6 and 2.5 share one sprite whichever is asked for first.
  const double r = q / 4.0;
  const int reach = int(std::ceil(r));
  const int side = 2 * reach + 1;
  sprite->reach = reach;
  sprite->halfWidth.assign(side, -1);
  sprite->height.resize(std::size_t(side) * side);
  sprite->light.resize(std::size_t(side) * side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const SpherePixel p = spherePixel(x - reach, y - reach, r);
      sprite->height[std::size_t(y) * side + x] = p.height;
      sprite->light[std::size_t(y) * side + x] = p.light;
      // Rows without a pixel inside keep -1: at r = 2.5 the reach is 3, and the outermost rows are
      // empty.
      if (p.height >= 0)
        sprite->halfWidth[y] =
            std::int16_t(std::max<int>(sprite->halfWidth[y], std::abs(x - reach)));
    }
  }
  spriteBytes_ += sprite->height.size() * 5 + sprite->halfWidth.size() * 2;
  it->second = sprite;
  return sprite;
}

std::size_t ShadeCache::bytes() const { return ramps_.size() * sizeof(Ramp) + spriteBytes_; }

const Ramp* ShadeLookup::ramp(QRgb colour) {
  const std::uint32_t c = colour & 0xffffff;
  // The top 10 bits of the 32-bit product pick one of the 1024 slots; a colour landing on a taken
  // slot replaces it, and the cache still holds the other.
  const int slot = int((c * 2654435761u) >> 22);
  if (rampKeys_[slot] != c) {
    rampKeys_[slot] = c;
    ramps_[slot] = cache_.ramp(c);
  }
  return ramps_[slot];
}

const Sprite* ShadeLookup::sprite(double radius) {
  const int q = quarters(radius);
  const int slot = q & (kSlots - 1);
  if (spriteKeys_[slot] != q) {
    spriteKeys_[slot] = q;
    sprites_[slot] = cache_.sprite(radius);
  }
  return sprites_[slot];
}

}  // namespace vorlix::raster
