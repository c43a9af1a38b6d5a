// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "scene/scene.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace vorlix {

namespace raster {
class Frame;
}

// One thing drawn in the vector PostScript, which is written from the scene as a list of these,
// back to front.
struct Primitive {
  enum Kind : std::uint8_t {
    Sphere,   // a: centre, size: radius
    Line,     // a to b, size: width
    Dashed,   // a to b, size: width
    Dot,      // a: the point
    Mark,     // a: centre of the picked atom, size: radius of the ring around it
    Overlay,  // a to b: axes, boxes; always in front
    Disc,     // a: centre, size: radius; a flat, unshaded face where the slab cuts a sphere
    Ring      // a: centre, size: radius; the outline of where the slab cuts a sphere
  };
  Kind kind;
  float z;  // depth toward the viewer, in ångströms
  // Points in window pixels, kept as floats: a large drawing holds millions of these.
  float ax, ay, bx, by;
  float size;  // in pixels; a line of size 0 is a hairline, one pixel wide
  QRgb colour;

  QPointF a() const { return {ax, ay}; }
  QPointF b() const { return {bx, by}; }
};

struct Label {
  QPointF at;
  QString text;
  QRgb colour;
};

// The scene seen in a window of a given size, back to front.
struct Drawing {
  QSize size;
  QRgb background = 0;
  int ambient = 40;  // percent of light that reaches a sphere's rim
  bool specular = false;
  int specularPower = 8;
  bool smooth = true;                 // lines and outlines antialiased
  std::vector<Primitive> primitives;  // back to front
  std::vector<Label> labels;          // drawn last
};

Drawing drawScene(const Scene& scene, const QSize& size);

// Draws the scene into a colour and a depth buffer of its own, on all cores, and keeps the atom
// drawn at each pixel, so that a click finds the atom that shows. The window, every image
// written and printing come from here, at the window's size.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The frame, valid until the next call; a copy of it keeps its pixels whatever the renderer
  // draws next.
  const QImage& render(const Scene& scene, const QSize& size);
  // The front-most atom the last frame shows at the point, or beside it within a few pixels;
  // -1 when there is none.
  int atomAt(const QPointF& point) const;
  // Memory held by the buffers, caches and arrays of the last frame.
  std::size_t bytes() const;

 private:
  std::unique_ptr<raster::Frame> frame_;
};

QImage renderScene(const Scene& scene, const QSize& size);

// The front-most drawn atom under the point, or -1 when none is drawn there.
int atomAt(const Scene& scene, const QSize& size, const QPointF& point);

}  // namespace vorlix
