/*
 * Draws the interpreter's scene and turns mouse input into calls on it. A press records where it
 * began, moves past the threshold become rotations, and a release without a drag picks an atom.
 */
#include "viewwidget.h"

#include "interpreter.h"
#include "renderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace vorlix {

namespace {

constexpr int kDragThreshold = 3;  // pixels a press may wander and still be a click
constexpr double kDegreesPerPixel = 0.5;

}  // namespace

ViewWidget::ViewWidget(Interpreter& interpreter, QWidget* parent)
    : QWidget(parent), m_interpreter(interpreter) {
  // Qt no longer clears the background first, so paintScene has to cover the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 160);
}

void ViewWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintScene(painter, size(), m_interpreter.scene());
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
  m_interpreter.setViewSize(size());
  QWidget::resizeEvent(event);
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
  m_pressed = m_last = event->position().toPoint();
  m_dragging = false;
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPoint p = event->position().toPoint();
  // From a press at (10,10), (12,11) is 3 away and still a click; (12,12) is 4 away and starts a
  // drag. m_last is still the press point then, so that first step turns by 1 degree on both axes.
  if (!m_dragging && (p - m_pressed).manhattanLength() > kDragThreshold) m_dragging = true;
  if (m_dragging) {
    const QPoint d = p - m_last;
    m_interpreter.rotateBy(d.y() * kDegreesPerPixel, d.x() * kDegreesPerPixel);
    m_last = p;
  }
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !m_dragging)
    m_interpreter.pickAtom(atomAt(m_interpreter.scene(), size(), event->position()));
  m_dragging = false;
}

void ViewWidget::wheelEvent(QWheelEvent* event) {
  m_interpreter.zoomBy(event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1);
}

}  // namespace vorlix
