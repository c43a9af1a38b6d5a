// SPDX-License-Identifier: BSD-3-Clause
#include "render/frame.h"

#include "render/renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vorlix::raster {

namespace {

constexpr int kAtomsPerPart = 1 << 13;

using look::pick;

// Pixel coordinates are kept within a range that whole numbers hold, far outside any window,
// so that a molecule with absurd coordinates still draws (and NaN lands off the window too).
constexpr double kFarOut = 1e6;
float bounded(double v) { return float(std::abs(v) < kFarOut ? v : v > 0 ? kFarOut : -kFarOut); }
float bounded(float v) {
  constexpr float far = kFarOut;
  return std::max(-far, std::min(v, far));  // NaN gives -far
}

int partsOf(std::size_t count, int per) { return int((count + per - 1) / per); }

template <typename T>
void fit(std::vector<T>& v, std::size_t n, bool wanted) {
  if (wanted) {
    v.resize(n);
  } else {
    v = {};
  }
}

}  // namespace

void Frame::Part::clear() {
  segments.clear();
  spheres.clear();
  rings.clear();
  for (Bins* b : {&segmentBins, &sphereBins}) b->clear();
  wireStyle = sphereStyle = false;
}

void Frame::Part::trim() {
  const auto fit = [](auto& v) {
    if (v.capacity() > 2 * v.size() + 1024) v.shrink_to_fit();
  };
  fit(segments);
  fit(spheres);
  fit(rings);
  for (Bins* b : {&segmentBins, &sphereBins}) fit(b->order);
}

void Frame::Part::bin(const Banding& banding) {
  segmentBins.fill(banding, segments.size(), [&](std::size_t i) {
    const Segment& s = segments[i];
    const float reach = s.width / 2 + 1;
    return banding.span(std::min(s.ay, s.by) - reach, std::max(s.ay, s.by) + reach);
  });
  sphereBins.fill(banding, spheres.size(), [&](std::size_t i) {
    const Sphere& s = spheres[i];
    return banding.span(s.y - s.radius - 1, s.y + s.radius + 1);
  });
}

void Frame::binBonds(const Scene& scene) {
  if (!anyWire_) return;
  const std::vector<Bond>& bonds = scene.molecule.bonds;
  const int per = 1 << 13;
  const int shares = partsOf(bonds.size(), per);
  Part* shared = takeParts(shares);
  parallelFor(shares, [&](int share) {
    const std::size_t first = std::size_t(share) * per;
    const std::size_t count = std::min(bonds.size(), first + per) - first;
    Part& part = shared[share];
    for (std::size_t i = first; i < first + count; ++i) {
      const int a = bonds[i].a, b = bonds[i].b;
      if (flags_[a] & flags_[b] & Wire)
        part.segments.push_back(
            line(a, b, std::min(lineWidth_[a], lineWidth_[b]), lineColour_[a], lineColour_[b]));
    }
    part.bin(banding_);
  });
}

Frame::Part* Frame::takeParts(int count) {
  const std::size_t first = used_;
  used_ += std::size_t(std::max(0, count));
  if (parts_.size() < used_) parts_.resize(used_);
  for (std::size_t i = first; i < used_; ++i) parts_[i].clear();
  return parts_.data() + first;
}

void Frame::releaseAtoms() {
  for (auto* v : {&x_, &y_, &z_, &lineWidth_}) *v = {};
  lineColour_ = {};
  flags_ = {};
  parts_ = {};
  dotRuns_ = {};
  dotRunBins_ = {};
  used_ = 0;
  anyWire_ = anyBall_ = false;
}

void Frame::project(const Scene& scene) {
  const Molecule& m = scene.molecule;
  const std::size_t n = m.atoms.size();
  const look::Projector projector(scene.view, window_ * k_);
  scale_ = projector.scale();
  x_.resize(n);
  y_.resize(n);
  z_.resize(n);
  flags_.resize(n);
  const int parts = partsOf(n, kAtomsPerPart);
  Part* atomParts = takeParts(parts);
  parallelFor(parts, [&](int p) {
    Part& part = atomParts[p];
    part.back = std::numeric_limits<double>::infinity();
    part.front = -part.back;
    const std::size_t end = std::min(n, std::size_t(p + 1) * kAtomsPerPart);
    for (std::size_t i = std::size_t(p) * kAtomsPerPart; i < end; ++i) {
      const look::Projected q = projector(m.atoms[i].pos);
      x_[i] = bounded(q.x);
      y_[i] = bounded(q.y);
      z_[i] = bounded(q.z * scale_);
      part.back = std::min(part.back, q.z);
      part.front = std::max(part.front, q.z);
      const AtomStyle& s = scene.styles[i];
      flags_[i] = s.wireframe != 0 ? WireStyle : 0;
      part.wireStyle |= s.wireframe != 0;
      part.sphereStyle |= s.spacefill != 0;
    }
  });
  double back = n ? std::numeric_limits<double>::infinity() : 0, front = -back;
  bool wire = false, spheres = false;
  for (int p = 0; p < parts; ++p) {
    const Part& part = atomParts[p];
    back = std::min(back, part.back);
    front = std::max(front, part.front);
    wire |= part.wireStyle;
    spheres |= part.sphereStyle;
  }
  depth_ = look::Depth(back, front, scene.options);
  anyWire_ = wire;
  anyBall_ = spheres;
  fit(lineColour_, n, wire);
  fit(lineWidth_, n, wire);
}

void Frame::findBonded(const Scene& scene) {
  if (!anyWire_) return;
  const std::vector<Bond>& bonds = scene.molecule.bonds;
  const int per = 1 << 13;
  parallelFor(partsOf(bonds.size(), per), [&](int p) {
    const std::size_t end = std::min(bonds.size(), std::size_t(p + 1) * per);
    for (std::size_t i = std::size_t(p) * per; i < end; ++i) {
      std::atomic_ref<std::uint8_t> a(flags_[bonds[i].a]), b(flags_[bonds[i].b]);
      if ((a.load(std::memory_order_relaxed) & WireStyle) &&
          (b.load(std::memory_order_relaxed) & WireStyle)) {
        a.fetch_or(Bonded, std::memory_order_relaxed);
        b.fetch_or(Bonded, std::memory_order_relaxed);
      }
    }
  });
}

Segment Frame::line(int a, int b, float width, QRgb colourA, QRgb colourB) const {
  return {x_[a],   y_[a],   z_[a], x_[b], y_[b], z_[b], std::max(width, float(k_)),
          colourA, colourB, a,     b};
}

void Frame::classify(const Scene& scene) {
  const int parts = partsOf(x_.size(), kAtomsPerPart);  // the first parts, one per atom share
  const std::size_t n = x_.size();
  parallelFor(parts, [&](int p) {
    Part& part = parts_[p];
    ShadeLookup lookup(shades_);
    const std::size_t end = std::min(n, std::size_t(p + 1) * kAtomsPerPart);
    for (std::size_t i = std::size_t(p) * kAtomsPerPart; i < end; ++i) {
      const int atom = int(i);
      const AtomStyle& s = scene.styles[i];
      const double z = z_[i] / scale_;
      const bool clip = depth_.cutAway(z);
      std::uint8_t f = flags_[i] | (clip ? CutAway : 0);
      if (s.wireframe != 0 && !clip) {
        f |= Wire;
        const QRgb c =
            depth_.depthCued(look::atomColour(scene, atom, pick(s.bondColour, s.colour)), z);
        lineColour_[i] = c | 0xff000000;
        lineWidth_[i] = float(std::min(kFarOut, look::lineWidth(s.wireframe, scale_)));
        // A lone atom in wireframe, such as a water oxygen, is drawn as a small cross.
        if (!(f & Bonded) && s.spacefill == 0) {
          const float arm = float(k_ * look::crossArm(scale_ / k_)), x = x_[i], y = y_[i];
          const float w = float(k_);
          part.segments.push_back({x - arm, y, z_[i], x + arm, y, z_[i], w, c | 0xff000000,
                                   c | 0xff000000, atom, atom});
          part.segments.push_back({x, y - arm, z_[i], x, y + arm, z_[i], w, c | 0xff000000,
                                   c | 0xff000000, atom, atom});
        }
      }
      if (s.spacefill != 0) {
        const double r = std::min(kFarOut, look::sphereRadius(scene, atom, scale_));
        QRgb colour = depth_.sphereColour(look::atomColour(scene, atom, s.colour), z);
        bool whole = !clip;
        if (depth_.cut != look::Cut::None) {
          const double above = (depth_.plane - z) * scale_;  // in pixels
          whole = above >= r;
          if (above < r && above > -r) {
            f |= CutDrawn;
            const float plane = float(depth_.plane * scale_);
            switch (depth_.cut) {
              case look::Cut::Solid: {
                part.spheres.push_back({x_[i], y_[i], z_[i], float(r), lookup.sprite(r),
                                        lookup.ramp(colour), atom, plane, colour | 0xff000000,
                                        above <= 0});
                break;
              }
              case look::Cut::Hollow:
                part.rings.push_back({x_[i], y_[i], plane, float(std::sqrt(r * r - above * above)),
                                      colour | 0xff000000, atom});
                break;
              case look::Cut::Half:
                colour = look::scaled(colour, look::kHalfShade);
                whole = true;
                break;
              case look::Cut::None:
                break;
            }
          }
        }
        if (whole) {
          part.spheres.push_back(
              {x_[i], y_[i], z_[i], float(r), lookup.sprite(r), lookup.ramp(colour), atom});
        }
      }
      flags_[i] = f;
    }
    part.bin(banding_);
  });
}

void Frame::addTraces(const Scene& scene) {
  const auto& styles = scene.styles;
  // Finding the runs reads every atom's name, which costs more than drawing them.
  std::vector<std::vector<int>> found;
  if (!scene.traces) found = traceRuns(scene.molecule);
  const std::vector<std::vector<int>>& runs = scene.traces ? *scene.traces : found;
  const int shares = std::min(int(runs.size()), 4 * workerCount());
  Part* shared = takeParts(shares);
  parallelFor(shares, [&](int share) {
    Part& part = shared[share];
    for (std::size_t r = share; r < runs.size(); r += shares) {
      const std::vector<int>& run = runs[r];
      for (std::size_t k = 0; k + 1 < run.size(); ++k) {
        const int a = run[k], b = run[k + 1];
        const AtomStyle &sa = styles[a], &sb = styles[b];
        if (sa.backbone != 0 && sb.backbone != 0 && !clipped(a) && !clipped(b)) {
          const auto colour = [&](int atom, const AtomStyle& s) {
            return depth_.depthCued(look::atomColour(scene, atom, pick(s.backboneColour, s.colour)),
                                    z_[atom] / scale_) |
                   0xff000000;
          };
          part.segments.push_back(
              line(a, b, float(look::lineWidth(look::thinner(sa.backbone, sb.backbone), scale_)),
                   colour(a, sa), colour(b, sb)));
        }
        if ((sa.ribbons != 0 && sb.ribbons != 0) || (sa.strands != 0 && sb.strands != 0))
          addRibbonPiece(scene, run, k, part.segments);
      }
    }
    part.bin(banding_);
  });
}

// The smooth curve between two trace atoms, as a wide band or as parallel strands.
void Frame::addRibbonPiece(const Scene& scene, const std::vector<int>& run, std::size_t k,
                           std::vector<Segment>& out) const {
  const int a = run[k], b = run[k + 1];
  if (clipped(a) || clipped(b)) return;
  auto at = [&](std::size_t i) {
    const int atom = run[std::min(i, run.size() - 1)];
    return QPointF(x_[atom], y_[atom]);
  };
  const QPointF p0 = at(k == 0 ? 0 : k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
  const AtomStyle& sa = scene.styles[a];
  const bool ribbon = sa.ribbons != 0;
  const Structure s = scene.molecule.residueOf(a).structure;
  const double width = look::ribbonWidth(ribbon ? sa.ribbons : sa.strands, s) * scale_;
  const QRgb colour = look::atomColour(scene, a, pick(sa.ribbonColour, sa.colour));
  const float za = z_[a], zb = z_[b];
  look::ribbonLines(p0, p1, p2, p3, ribbon, width, scene.options.strands,
                    [&](const QPointF& from, const QPointF& to, int piece, bool wide) {
                      const double t1 = double(piece) / look::kRibbonPieces,
                                   t0 = t1 - 1.0 / look::kRibbonPieces;
                      const float z0 = float(za + (zb - za) * t0), z1 = float(za + (zb - za) * t1);
                      const QRgb c = depth_.depthCued(colour, (z0 + z1) / 2 / scale_) | 0xff000000;
                      const float w = wide ? float(std::max(2.0 * k_, width)) : float(k_);
                      out.push_back({float(from.x()), float(from.y()), z0, float(to.x()),
                                     float(to.y()), z1, std::max(w, float(k_)), c, c, a, a});
                    });
}

void Frame::addDots(const Scene& scene) {
  const std::vector<vorlix::Dot>& dots = scene.dots;
  const look::FloatProjection to = look::Projector(scene.view, window_ * k_).inFloats();
  dotRuns_.resize((dots.size() + kDotsPerRun - 1) / kDotsPerRun);
  constexpr std::size_t kRunsPerTask = 256;
  parallelFor(partsOf(dotRuns_.size(), kRunsPerTask), [&](int task) {
    const std::size_t last = std::min(dotRuns_.size(), std::size_t(task + 1) * kRunsPerTask);
    for (std::size_t r = std::size_t(task) * kRunsPerTask; r < last; ++r) {
      DotRun& run = dotRuns_[r];
      run.first = r * kDotsPerRun;
      run.end = std::min(dots.size(), run.first + kDotsPerRun);
      float low = std::numeric_limits<float>::infinity(), high = -low;
      for (std::size_t i = run.first; i < run.end; ++i) {
        const vorlix::Dot::Point& q = dots[i].pos;
        const float y = bounded(to.yOf(q.x, q.y, q.z));
        low = std::min(low, y);
        high = std::max(high, y);
      }
      run.low = low;
      run.high = high;
    }
  });
  const float reach = dotReach();
  dotRunBins_.fill(banding_, dotRuns_.size(), [&](std::size_t r) {
    return banding_.span(dotRuns_[r].low - reach, dotRuns_[r].high + reach);
  });
}

void Frame::drawDots(const Scene& scene, const Band& band, int b) const {
  if (dotRuns_.empty()) return;
  const std::vector<vorlix::Dot>& dots = scene.dots;
  const look::FloatProjection to = look::Projector(scene.view, window_ * k_).inFloats();
  const float reach = dotReach(), top = band.top - reach, bottom = band.bottom + reach;
  const float toPixels = float(scale_);
  const bool cutting = depth_.cutsAny();
  // Neighbouring dots are mostly of one atom, whose colour is looked up once.
  int atom = -1;
  QRgb colour = 0;
  dotRunBins_.forBand(banding_, b, [&](std::uint32_t r) {
    const DotRun& run = dotRuns_[r];
    for (std::size_t i = run.first; i < run.end; ++i) {
      const vorlix::Dot& dot = dots[i];
      const vorlix::Dot::Point& q = dot.pos;
      const float y = to.yOf(q.x, q.y, q.z);
      if (!(y > top && y < bottom)) continue;
      const float z = to.zOf(q.x, q.y, q.z);
      if (cutting && (clipped(dot.atom) || depth_.cutAway(z))) continue;
      if (dot.atom != atom) {
        atom = dot.atom;
        const AtomStyle& s = scene.styles[atom];
        colour = look::atomColour(scene, atom, pick(s.dotColour, s.colour));
      }
      drawDot(band,
              {bounded(to.xOf(q.x, q.y, q.z)), y, bounded(z * toPixels),
               depth_.depthCued(colour, z), atom},
              2 * k_, k_);
    }
  });
}

void Frame::addDashed(const Scene& scene) {
  if (!scene.options.ssbonds && !scene.options.hbonds) return;
  Part& part = *takeParts(1);
  look::dashedBonds(scene, [&](int a, int b, QRgb ca, QRgb cb) {
    if (clipped(a) || clipped(b)) return;
    const auto cued = [&](int atom, QRgb c) {
      return depth_.depthCued(look::atomColour(scene, atom, c), z_[atom] / scale_) | 0xff000000;
    };
    Segment s = line(a, b, 1, cued(a, ca), cued(b, cb));
    s.dashUnit = float(k_);
    part.segments.push_back(s);
  });
  part.bin(banding_);
}

}  // namespace vorlix::raster
