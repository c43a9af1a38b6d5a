// SPDX-License-Identifier: BSD-3-Clause
#include "render/frame.h"

#include "render/framesinks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <limits>

namespace vorlix::raster {

namespace {

// Turns a scene's atoms, bonds and traces into primitives sorted by picture band, ready to be
// drawn band by band. Work is cut into shares that run in parallel, each writing to a Part of its
// own. project comes first, as it sets the positions, flags, scale and depth range the other steps
// read; findBonded then marks atoms before classify walks them. Parts are reused from frame to
// frame, and used_ counts those that belong to the current one.
constexpr int kAtomsPerPart = 1 << 13;
constexpr int kBondsPerPart = 1 << 13;

// Rounds up, so a last, partly filled share counts: 8193 atoms at 8192 a part give 2 parts, and
// none give 0.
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
  for (Bins* b : {&segmentBins, &sphereBins, &bondBins}) b->clear();
  wireStyle = traceStyle = false;
}

// Slack of up to the size again plus 1024 entries is kept, so small changes between frames do not
// reallocate: 1000 segments keep a capacity of up to 3024.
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
    // Half the width plus a pixel of margin: a segment of width 4 between y 10 and 20 is filed
    // under the bands from 7 to 23.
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
    // The bins hold indices relative to bondFirst, which drawBand adds back: entry 5 of share 1 is
    // bond 8197. clear() leaves bondFirst alone, so it is set here for each frame.
    part.bondFirst = std::size_t(share) * kBondsPerPart;
    const std::size_t count =
        std::min(bonds.size(), part.bondFirst + kBondsPerPart) - part.bondFirst;
    part.bondBins.fill(banding_, count, [&](std::size_t i) {
      const int a = bonds[part.bondFirst + i].a, b = bonds[part.bondFirst + i].b;
      // The bit survives only if both ends have it; other bonds go in no band.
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
  // Growing may move the parts, so a pointer from an earlier call must not be used after this one.
  // Parts are therefore taken before the parallel work starts.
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
  // Goes with the emptied parts_: the loops over parts run up to used_ and would index past the
  // end.
  used_ = 0;
  anyWire_ = anyTrace_ = false;
}

void Frame::project(const Scene& scene) {
  const Molecule& m = scene.molecule;
  const std::size_t n = m.atoms.size();
  const look::Projector projector(scene.view, window_ * supersampling_);
  scale_ = projector.scale();
  at_.resize(n);
  flags_.resize(n);
  const int parts = partsOf(n, kAtomsPerPart);
  // These must be the first parts taken in a frame, because classify finds them again as
  // parts_[p].
  Part* atomParts = takeParts(parts);
  parallelFor(parts, [&](int p) {
    // Kept in locals, not in the part: the flags are bytes, which the compiler must assume
    // every store to them may change.
    double back = std::numeric_limits<double>::infinity(), front = -back;
    bool wire = false, traces = false;
    const std::size_t end = std::min(n, std::size_t(p + 1) * kAtomsPerPart);
    for (std::size_t i = std::size_t(p) * kAtomsPerPart; i < end; ++i) {
      const look::Projected q = projector(m.atoms[i].pos);
      at_[i].x = bounded(q.x);
      at_[i].y = bounded(q.y);
      // Depth is stored in pixels like x and y, while back and front stay in the projector's unit.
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
  // Without atoms the range is zero to zero rather than infinite.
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
      // Bonds in different shares can name the same atom, so its flags are changed atomically.
      // Relaxed order is enough: WireStyle does not change here, and setting Bonded twice does no
      // harm.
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
    PartSink sink(*this, part);
    look::Walk walk(scene, depth_, scale_, supersampling_);
    walk.atoms(std::size_t(p) * kAtomsPerPart, std::min(n, std::size_t(p + 1) * kAtomsPerPart),
               sink);
    part.bin(banding_);
  });
}

void Frame::addTraces(const Scene& scene) {
  if (!anyTrace_) return;
  const std::vector<std::vector<int>>& runs = scene.molecule.traces;
  // With no runs there are no shares, so the loop below never steps by zero.
  const int shares = std::min(int(runs.size()), 4 * workerCount());
  Part* shared = takeParts(shares);
  parallelFor(shares, [&](int share) {
    Part& part = shared[share];
    PartSink sink(*this, part);
    const look::Walk walk(scene, depth_, scale_, supersampling_);
    // Runs are dealt out in turn, which spreads long ones: with 3 shares, share 1 takes runs 1, 4,
    // 7 and so on.
    for (std::size_t r = share; r < runs.size(); r += shares) walk.traceRun(runs[r], sink);
    part.bin(banding_);
  });
}

void Frame::addDashed(const Scene& scene) {
  if (!scene.options.ssbonds && !scene.options.hbonds) return;
  Part& part = *takeParts(1);
  PartSink sink(*this, part);
  look::Walk(scene, depth_, scale_, supersampling_).dashed(sink);
  // Needed even for a single part, since drawBand reaches segments only through their bins.
  part.bin(banding_);
}

}  // namespace vorlix::raster
