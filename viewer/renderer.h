#pragma once

#include "scene.h"

#include <QImage>
#include <QPointF>
#include <QSize>

class QPainter;

namespace vorlix {

// Draws the scene back to front (the painter's algorithm) into a window of the given size.
void paintScene(QPainter& painter, const QSize& size, const Scene& scene);

QImage renderScene(const Scene& scene, const QSize& size);

// The front-most atom drawn under the point, or -1 when there is none.
int atomAt(const Scene& scene, const QSize& size, const QPointF& point);

// The molecule's coordinates turned by the view: x to the right, y up, z toward the viewer.
Vec3 viewPosition(const View& view, const Vec3& p);

// Where a point of the molecule is drawn in a window of the given size: x and y in pixels,
// z its depth in ångströms toward the viewer.
Vec3 windowPosition(const View& view, const QSize& size, const Vec3& p);

}  // namespace vorlix
