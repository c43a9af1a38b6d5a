// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The window's frame: the scene turned into spheres, lines and dots over plain arrays, drawn
// band by band on all cores into a frame buffer, then finished with the marks and letters.

#include "model/parallel.h"
#include "render/framebuffer.h"
#include "render/look.h"
#include "render/raster.h"
#include "render/sprites.h"

#include <QImage>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vorlix::raster {

// Pixel coordinates are kept within a range that whole numbers hold, far outside any window,
// so that a molecule with absurd coordinates still draws (and NaN lands off the window too).
constexpr double kFarOut = 1e6;
inline float bounded(double v) {
  return float(std::abs(v) < kFarOut ? v : v > 0 ? kFarOut : -kFarOut);
}
inline float bounded(float v) {
  constexpr float far = kFarOut;
  return std::max(-far, std::min(v, far));  // NaN gives -far
}

class Frame {
 public:
  // Scenes of up to this many atoms and dots are drawn at twice the size and scaled down,
  // which smooths their edges.
  static constexpr std::size_t kSupersampleLimit = 50000;

  const QImage& draw(const Scene& scene, const QSize& window);
  // The front-most atom drawn under the window point, or near it for a small one; -1 for none.
  int atomAt(const QPointF& point) const;
  std::size_t bytes() const;

 private:
  // What one share of the atoms, bonds or traces, or the dashed bonds, adds to the frame
  // besides its own arrays. (The dots are drawn from the scene by Runs.)
  struct Part {
    double back, front;  // depth range of its atoms, in ångströms
    std::vector<Segment> segments;
    std::vector<Sphere> spheres;
    struct Ring {
      float x, y, z, radius;
      QRgb colour;
      std::int32_t atom;
    };
    std::vector<Ring> rings;
    // The segments and spheres by band. They are copied out of the per-atom arrays in the
    // order of the atoms, which reads those arrays in order; a band's thread then reads its
    // share in order too.
    Bins segmentBins, sphereBins;
    // The molecule's bonds from bondFirst on that are drawn in wireframe, by band, as offsets
    // from bondFirst: a bond is drawn from the arrays of its atoms. (The bonds are found
    // cell by cell of a grid, so a run of them may reach across the whole molecule, unlike
    // the dots.)
    std::size_t bondFirst = 0;
    Bins bondBins;
    bool wireStyle = false, traceStyle = false;  // any atom in wireframe, in a trace
    void clear();
    void trim();  // gives back memory much beyond what this frame used
    void bin(const Banding& banding);
  };
  // Runs of neighbouring dots of the scene and the rows each run reaches. The dots are not
  // copied: each band's thread places those of the runs that reach it straight from the
  // scene, and a run of neighbouring dots (they come atom by atom) seldom reaches more than
  // two bands. A copy of twelve million dots would be 250 megabytes written and read a frame.
  class Runs {
   public:
    // Splits count dots into runs of per; rows(i, low, high) widens [low, high] to the rows
    // dot i reaches.
    template <typename Rows>
    void find(const Banding& banding, std::size_t count, std::size_t per, Rows&& rows);
    // Calls draw(i) for every dot of the runs that reach the band.
    template <typename Draw>
    void forBand(const Banding& banding, int band, Draw&& draw) const {
      bins_.forBand(banding, band, [&](std::uint32_t r) {
        for (std::size_t i = runs_[r].first; i < runs_[r].end; ++i) draw(i);
      });
    }
    std::size_t inBand(int band) const { return bins_.inBand(band) * per_; }  // at most
    std::size_t bytes() const;

   private:
    struct Run {
      std::size_t first, end;
      float low, high;  // in pixels of the frame buffer
    };
    std::size_t per_ = 1;
    std::vector<Run> runs_;
    Bins bins_;
  };
  enum Flag : std::uint8_t {
    Wire = 1,       // in wireframe and not cut away
    WireStyle = 2,  // in wireframe
    Bonded = 4,     // with a bond drawn in wireframe
    CutAway = 8,    // in front of the slab or behind the section
    CutDrawn = 16   // cut away, but a face or ring of its sphere is drawn
  };

  // The next count parts of this frame, empty; the parts keep their memory from frame to frame.
  Part* takeParts(int count);
  void releaseAtoms();
  void project(const Scene& scene);
  void findBonded(const Scene& scene);
  void classify(const Scene& scene);
  void addTraces(const Scene& scene);
  void addDots(const Scene& scene);
  void addDashed(const Scene& scene);
  void binBonds(const Scene& scene);
  std::vector<int> busiestBandsFirst() const;
  void drawBand(const Scene& scene, int band);
  void drawDots(const Scene& scene, const Band& band, int b) const;
  void finish(const Scene& scene);
  QImage& picture() { return supersampling_ == 1 ? buffer_.picture() : image_; }

  // How the walk of the scene (look::Walk) sees this frame's atoms, and what it hands them to:
  // a part that keeps the pieces to be binned, or a band that draws them at once
  // (render/framesinks.h).
  class Placement;
  class PartSink;
  class BandSink;

  // A bond's width as drawn: each atom's line width is at least a window pixel.
  float bondWidth(int a, int b) const { return std::min(lineWidth_[a], lineWidth_[b]); }
  // How far a dot's square reaches from the dot, with the whole window pixel it snaps to.
  float dotReach() const { return 2.0f * supersampling_; }
  // Known once the atoms are classified.
  bool clipped(int atom) const { return flags_[atom] & CutAway; }

  int supersampling_ = 1;  // pixels of the frame buffer to a window pixel, each way
  Banding banding_;
  QSize window_;
  double scale_ = 1;
  look::Depth depth_{0, 0, Options{}};
  FrameBuffer buffer_;
  QImage image_;  // the window's picture when supersampled; else the frame buffer's is
  ShadeCache shades_;
  // Per atom: where it is drawn (pixels of the frame buffer, z toward the viewer), the colour
  // and width of its half of a bond, and what it shows.
  struct Placed {
    float x, y, z;
    QRgb lineColour;  // set for atoms in wireframe
  };
  std::vector<Placed> at_;        // side by side, as a bond reads them together
  std::vector<float> lineWidth_;  // in pixels of the frame buffer, at least a window pixel
  std::vector<std::uint8_t> flags_;
  std::vector<Part> parts_;
  Runs dotRuns_;
  std::size_t used_ = 0;  // parts of this frame
  bool anyWire_ = false, anyTrace_ = false;
};

}  // namespace vorlix::raster

namespace vorlix::raster {

template <typename Rows>
void Frame::Runs::find(const Banding& banding, std::size_t count, std::size_t per, Rows&& rows) {
  per_ = per;
  runs_.resize((count + per - 1) / per);
  constexpr std::size_t kRunsPerTask = 256;
  parallelFor(int((runs_.size() + kRunsPerTask - 1) / kRunsPerTask), [&](int task) {
    const std::size_t last = std::min(runs_.size(), std::size_t(task + 1) * kRunsPerTask);
    for (std::size_t r = std::size_t(task) * kRunsPerTask; r < last; ++r) {
      Run& run = runs_[r];
      run.first = r * per;
      run.end = std::min(count, run.first + per);
      float low = std::numeric_limits<float>::infinity(), high = -low;
      for (std::size_t i = run.first; i < run.end; ++i) rows(i, low, high);
      run.low = low;
      run.high = high;
    }
  });
  bins_.fill(banding, runs_.size(),
             [&](std::size_t r) { return banding.span(runs_[r].low, runs_[r].high); });
}

}  // namespace vorlix::raster
