// SPDX-License-Identifier: BSD-3-Clause
#include "render/frame.h"

#include "render/renderer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>

namespace vorlix::raster {

namespace {

constexpr int kAtomsPerPart = 1 << 13;
constexpr int kBondsPerPart = 1 << 13;

using look::setOr;

int partsOf(std::size_t count, int per) { return int((count + per - 1) / per); }

template <typename T>
void fit(std::vector<T>& v, std::size_t n, bool wanted) {
  if (wanted) {
    v.resize(n);
  } else {
    v = {};
  }
}

// The sphere colours of the colours and depth steps met, kept by one thread: a molecule has
// a few of them, and working one out again for each of a million atoms costs more than
// drawing the atom.
class SphereShades {
 public:
  explicit SphereShades(const look::Depth& depth) : depth_(depth) { keys_.fill(kNone); }
  QRgb colour(QRgb base, double z) {
    const std::uint64_t key = (std::uint64_t(base) << 8) | std::uint64_t(depth_.sphereShade(z));
    const std::size_t slot = std::size_t((key * 0x9e3779b97f4a7c15u) >> (64 - kBits));
    if (keys_[slot] != key) {
      keys_[slot] = key;
      colours_[slot] = depth_.sphereShaded(base, int(key & 0xff));
    }
    return colours_[slot];
  }

 private:
  static constexpr int kBits = 8;
  static constexpr std::uint64_t kNone = ~std::uint64_t(0);
  const look::Depth& depth_;
  std::array<std::uint64_t, 1 << kBits> keys_;
  std::array<QRgb, 1 << kBits> colours_{};
};

// The van der Waals radius of the element of the atom before, kept: neighbouring atoms are
// mostly of a few elements.
class ElementRadii {
 public:
  double of(int element) {
    if (!known_ || element != element_) {
      known_ = true;
      element_ = element;
      radius_ = vanDerWaalsRadius(element);
    }
    return radius_;
  }

 private:
  bool known_ = false;
  int element_ = 0;
  double radius_ = 0;
};

}  // namespace

void Frame::Part::clear() {
  segments.clear();
  spheres.clear();
  rings.clear();
  for (Bins* b : {&segmentBins, &sphereBins, &bondBins}) b->clear();
  wireStyle = traceStyle = false;
}

void Frame::Part::trim() {
  const auto fit = [](auto& v) {
    if (v.capacity() > 2 * v.size() + 1024) v.shrink_to_fit();
  };
  fit(segments);
  fit(spheres);
  fit(rings);
  for (Bins* b : {&segmentBins, &sphereBins, &bondBins}) fit(b->order);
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
  const int shares = partsOf(bonds.size(), kBondsPerPart);
  Part* shared = takeParts(shares);
  parallelFor(shares, [&](int share) {
    Part& part = shared[share];
    part.bondFirst = std::size_t(share) * kBondsPerPart;
    const std::size_t count =
        std::min(bonds.size(), part.bondFirst + kBondsPerPart) - part.bondFirst;
    part.bondBins.fill(banding_, count, [&](std::size_t i) {
      const int a = bonds[part.bondFirst + i].a, b = bonds[part.bondFirst + i].b;
      if (!(flags_[a] & flags_[b] & Wire)) return Banding::kNowhere;
      const float reach = bondWidth(a, b) / 2 + 1;
      return banding_.span(std::min(at_[a].y, at_[b].y) - reach,
                           std::max(at_[a].y, at_[b].y) + reach);
    });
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
  at_ = {};
  lineWidth_ = {};
  flags_ = {};
  parts_ = {};
  dotRuns_ = {};
  used_ = 0;
  anyWire_ = anyTrace_ = false;
}

void Frame::project(const Scene& scene) {
  const Molecule& m = scene.molecule;
  const std::size_t n = m.atoms.size();
  const look::Projector toFrame = projector(scene.view);
  scale_ = toFrame.scale();
  at_.resize(n);
  flags_.resize(n);
  const int parts = partsOf(n, kAtomsPerPart);
  Part* atomParts = takeParts(parts);
  parallelFor(parts, [&](int p) {
    // Kept in locals, not in the part: the flags are bytes, which the compiler must assume
    // every store to them may change.
    double back = std::numeric_limits<double>::infinity(), front = -back;
    bool wire = false, traces = false;
    const std::size_t end = std::min(n, std::size_t(p + 1) * kAtomsPerPart);
    for (std::size_t i = std::size_t(p) * kAtomsPerPart; i < end; ++i) {
      const look::Projected q = toFrame(m.atoms[i].pos);
      at_[i].x = bounded(q.x);
      at_[i].y = bounded(q.y);
      at_[i].z = bounded(q.z * scale_);
      back = std::min(back, q.z);
      front = std::max(front, q.z);
      const AtomStyle& s = scene.styles[i];
      flags_[i] = s.wireframe != 0 ? WireStyle : 0;
      wire |= s.wireframe != 0;
      traces |= s.backbone != 0 || s.ribbons != 0 || s.strands != 0;
    }
    Part& part = atomParts[p];
    part.back = back;
    part.front = front;
    part.wireStyle = wire;
    part.traceStyle = traces;
  });
  double back = n ? std::numeric_limits<double>::infinity() : 0, front = -back;
  bool wire = false, traces = false;
  for (int p = 0; p < parts; ++p) {
    const Part& part = atomParts[p];
    back = std::min(back, part.back);
    front = std::max(front, part.front);
    wire |= part.wireStyle;
    traces |= part.traceStyle;
  }
  depth_ = look::Depth(back, front, scene.options);
  anyWire_ = wire;
  anyTrace_ = traces;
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

void Frame::classify(const Scene& scene) {
  const int parts = partsOf(at_.size(), kAtomsPerPart);  // the first parts, one per atom share
  const std::size_t n = at_.size();
  parallelFor(parts, [&](int p) {
    Part& part = parts_[p];
    ShadeLookup lookup(shades_);
    SphereShades sphereShades(depth_);
    ElementRadii radii;
    const std::size_t end = std::min(n, std::size_t(p + 1) * kAtomsPerPart);
    for (std::size_t i = std::size_t(p) * kAtomsPerPart; i < end; ++i) {
      const int atom = int(i);
      const AtomStyle& s = scene.styles[i];
      const double z = at_[i].z / scale_;
      const bool clip = depth_.cutAway(z);
      std::uint8_t f = flags_[i] | (clip ? CutAway : 0);
      if (s.wireframe != 0 && !clip) {
        f |= Wire;
        const QRgb c =
            depth_.depthCued(look::atomColour(scene, atom, setOr(s.bondColour, s.colour)), z);
        at_[i].lineColour = c | 0xff000000;
        lineWidth_[i] = float(std::min(kFarOut, look::lineWidth(s.wireframe, scale_)));
        // A lone atom in wireframe, such as a water oxygen, is drawn as a small cross.
        if (!(f & Bonded) && s.spacefill == 0) {
          const float arm = float(unit_ * look::crossArm(scale_ / unit_)), x = at_[i].x,
                      y = at_[i].y;
          const float w = unit_;
          part.segments.push_back({x - arm, y, at_[i].z, x + arm, y, at_[i].z, w, c | 0xff000000,
                                   c | 0xff000000, atom, atom});
          part.segments.push_back({x, y - arm, at_[i].z, x, y + arm, at_[i].z, w, c | 0xff000000,
                                   c | 0xff000000, atom, atom});
        }
      }
      if (s.spacefill != 0) {
        const double r = std::min(
            kFarOut,
            look::sphereRadius(
                s.spacefill, [&] { return radii.of(scene.molecule.atoms[i].element); }, scale_));
        QRgb colour = sphereShades.colour(look::atomColour(scene, atom, s.colour), z);
        bool whole = !clip;
        if (depth_.cut != look::Cut::None) {
          const double above = (depth_.plane - z) * scale_;  // in pixels
          whole = above >= r;
          if (above < r && above > -r) {
            f |= CutDrawn;
            const float plane = float(depth_.plane * scale_);
            switch (depth_.cut) {
              case look::Cut::Solid: {
                part.spheres.push_back({at_[i].x, at_[i].y, at_[i].z, float(r), lookup.sprite(r),
                                        lookup.ramp(colour), atom, plane, colour | 0xff000000,
                                        above <= 0});
                break;
              }
              case look::Cut::Hollow:
                part.rings.push_back({at_[i].x, at_[i].y, plane,
                                      float(std::sqrt(r * r - above * above)), colour | 0xff000000,
                                      atom});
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
          part.spheres.push_back({at_[i].x, at_[i].y, at_[i].z, float(r), lookup.sprite(r),
                                  lookup.ramp(colour), atom});
        }
      }
      flags_[i] = f;
    }
    part.bin(banding_);
  });
}

void Frame::addTraces(const Scene& scene) {
  if (!anyTrace_) return;
  const auto& styles = scene.styles;
  const std::vector<std::vector<int>>& runs = scene.molecule.traces;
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
            return depth_.depthCued(
                       look::atomColour(scene, atom, setOr(s.backboneColour, s.colour)),
                       at_[atom].z / scale_) |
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
    return QPointF(at_[atom].x, at_[atom].y);
  };
  const QPointF p0 = at(k == 0 ? 0 : k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
  const AtomStyle& sa = scene.styles[a];
  const bool ribbon = sa.ribbons != 0;
  const Structure s = scene.molecule.residueOf(a).structure;
  const double width = look::ribbonWidth(ribbon ? sa.ribbons : sa.strands, s) * scale_;
  const QRgb colour = look::atomColour(scene, a, setOr(sa.ribbonColour, sa.colour));
  const float za = at_[a].z, zb = at_[b].z;
  look::ribbonLines(p0, p1, p2, p3, ribbon, width, scene.options.strands,
                    [&](const QPointF& from, const QPointF& to, int piece, bool wide) {
                      const double t1 = double(piece) / look::kRibbonPieces,
                                   t0 = t1 - 1.0 / look::kRibbonPieces;
                      const float z0 = float(za + (zb - za) * t0), z1 = float(za + (zb - za) * t1);
                      const QRgb c = depth_.depthCued(colour, (z0 + z1) / 2 / scale_) | 0xff000000;
                      const float w = wide ? float(std::max(2.0 * unit_, width)) : unit_;
                      out.push_back({float(from.x()), float(from.y()), z0, float(to.x()),
                                     float(to.y()), z1, std::max(w, unit_), c, c, a, a});
                    });
}

void Frame::addDashed(const Scene& scene) {
  if (!scene.options.ssbonds && !scene.options.hbonds) return;
  Part& part = *takeParts(1);
  look::dashedBonds(scene, [&](int a, int b, QRgb ca, QRgb cb) {
    if (clipped(a) || clipped(b)) return;
    const auto cued = [&](int atom, QRgb c) {
      return depth_.depthCued(look::atomColour(scene, atom, c), at_[atom].z / scale_) | 0xff000000;
    };
    Segment s = line(a, b, 1, cued(a, ca), cued(b, cb));
    s.dashUnit = unit_;
    part.segments.push_back(s);
  });
  part.bin(banding_);
}

}  // namespace vorlix::raster
