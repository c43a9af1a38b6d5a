// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The window's frame: the scene turned into spheres, lines and dots over plain arrays, drawn
// band by band on all cores into a frame buffer, then finished with the marks and letters.

#include "render/framebuffer.h"
#include "render/look.h"
#include "render/raster.h"
#include "render/sprites.h"

#include <QImage>
#include <QPointF>

#include <cstdint>
#include <vector>

namespace vorlix::raster {

class Frame {
 public:
  // Scenes of up to this many atoms and dots are drawn at twice the size and scaled down,
  // which smooths their edges.
  static constexpr std::size_t kSmoothLimit = 50000;

  const QImage& draw(const Scene& scene, const QSize& window);
  // The front-most atom drawn under the window point, or near it for a small one; -1 for none.
  int atomAt(const QPointF& point) const;
  std::size_t bytes() const;

 private:
  // What one share of the atoms, traces or dots adds to the frame besides its own arrays.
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
    bool wireStyle = false, sphereStyle = false;  // any atom in wireframe, in spheres
    void clear();
    void trim();  // gives back memory much beyond what this frame used
    void bin(const Banding& banding);
  };
  // A run of the scene's dots and the rows they lie between. The dots, often tens a atom, are
  // not copied: each band's thread places those of the runs that reach it straight from the
  // scene, and a run of neighbouring dots seldom reaches more than two bands.
  static constexpr std::size_t kDotsPerRun = 256;
  struct DotRun {
    std::size_t first, end;
    float low, high;  // in pixels of the frame buffer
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
  void addRibbonPiece(const Scene& scene, const std::vector<int>& run, std::size_t k,
                      std::vector<Segment>& out) const;
  void addDots(const Scene& scene);
  void addDashed(const Scene& scene);
  void binBonds(const Scene& scene);
  std::vector<int> busiestBandsFirst() const;
  void drawBand(const Scene& scene, int band);
  void drawDots(const Scene& scene, const Band& band, int b) const;
  void finish(const Scene& scene);

  Segment line(int a, int b, float width, QRgb colourA, QRgb colourB) const;
  // How far a dot's square reaches from the dot, with the whole window pixel it snaps to.
  float dotReach() const { return 2.0f * k_; }
  // Known once the atoms are classified.
  bool clipped(int atom) const { return flags_[atom] & CutAway; }

  int k_ = 1;  // pixels of the frame buffer to a window pixel, each way
  Banding banding_;
  QSize window_;
  double scale_ = 1;
  look::Depth depth_{0, 0, Options{}};
  FrameBuffer buffer_;
  QImage image_;
  bool imageWrapsBuffer_ = false;  // image_ shows buffer_'s colours rather than holding its own
  ShadeCache shades_;
  // Per atom: where it is drawn (pixels of the frame buffer, z toward the viewer), the colour
  // and width of its half of a bond, and what it shows.
  std::vector<float> x_, y_, z_;
  std::vector<QRgb> lineColour_;
  std::vector<float> lineWidth_;
  std::vector<std::uint8_t> flags_;
  std::vector<Part> parts_;
  std::vector<DotRun> dotRuns_;
  Bins dotRunBins_;
  std::size_t used_ = 0;  // parts of this frame
  bool anyWire_ = false, anyBall_ = false;
};

}  // namespace vorlix::raster
