// SPDX-License-Identifier: BSD-3-Clause
#include "ui/viewwidget.h"

#include "commands/interpreter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace vorlix {

namespace {

constexpr int kDragThreshold = 3;  // pixels a press may wander and still be a click
constexpr double kDegreesPerPixel = 0.5;
constexpr double kPercentPerPixel = 0.5;  // of the molecule's depth, for the slab plane

}  // namespace

ViewWidget::ViewWidget(Interpreter& interpreter, QWidget* parent)
    : QWidget(parent), interpreter_(interpreter) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 160);
}

void ViewWidget::paintEvent(QPaintEvent*) {
  QPainter(this).drawImage(0, 0, renderer_.render(interpreter_.scene(), size()));
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
  interpreter_.setViewSize(size());
  QWidget::resizeEvent(event);
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
  pressed_ = last_ = event->position().toPoint();
  dragging_ = false;
  slabDrag_ = 0;
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint p = event->position().toPoint();
  if (!dragging_ && (p - pressed_).manhattanLength() > kDragThreshold) dragging_ = true;
  if (dragging_) {
    const QPoint d = p - last_;
    // With Ctrl held the drag moves the slab plane instead: up brings it nearer.
    if (event->modifiers() & Qt::ControlModifier) {
      // The plane moves in whole percent; the rest is kept so slow drags move it too.
      slabDrag_ -= d.y() * kPercentPerPixel;
      const double whole = std::trunc(slabDrag_);
      slabDrag_ -= whole;
      if (whole != 0) interpreter_.moveSlabBy(whole);
    } else {
      interpreter_.rotateBy(d.y() * kDegreesPerPixel, d.x() * kDegreesPerPixel);
    }
    last_ = p;
  }
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !dragging_) {
    // Drawn afresh, as the next paint will show it, in case the scene changed since the last.
    renderer_.render(interpreter_.scene(), size());
    interpreter_.pickAtom(renderer_.atomAt(event->position()));
  }
  dragging_ = false;
}

void ViewWidget::wheelEvent(QWheelEvent* event) {
  interpreter_.zoomBy(event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1);
}

}  // namespace vorlix
