#pragma once

#include "scene/scene.h"

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace vorlix {

// One thing drawn: the window, every image written and the vector PostScript all come from
// the same list, so they never disagree.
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

// The atoms a backbone or ribbon runs through: alpha carbons of amino acids, phosphates of
// nucleotides, each run broken where the chain breaks.
std::vector<std::vector<int>> traceRuns(const Molecule& molecule);

// The colour at a sphere's rim, where only the ambient share of the light reaches.
QRgb sphereRimColour(const Drawing& drawing, QRgb colour);

// Paints a drawing with the same painter calls whatever the device.
void paintDrawing(QPainter& painter, const Drawing& drawing);

QImage renderScene(const Scene& scene, const QSize& size);

// The front-most drawn atom under the point, or -1 when none is drawn there.
int atomAt(const Scene& scene, const QSize& size, const QPointF& point);

// The molecule's coordinates turned by the view: x to the right, y up, z toward the viewer.
Vec3 viewPosition(const View& view, const Vec3& p);

// Where a point of the molecule is drawn in a window of the given size: x and y in pixels,
// z its depth in ångströms toward the viewer.
Vec3 windowPosition(const View& view, const QSize& size, const Vec3& p);

}  // namespace vorlix
