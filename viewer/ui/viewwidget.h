// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "render/renderer.h"

#include <QPoint>
#include <QWidget>

namespace vorlix {

class Interpreter;

// Shows the interpreter's scene; a click picks an atom, a drag turns the molecule and a drag
// with Ctrl moves the slab plane.
class ViewWidget : public QWidget {
  Q_OBJECT
 public:
  explicit ViewWidget(Interpreter& interpreter, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {600, 480}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  Interpreter& interpreter_;
  QPoint pressed_, last_;
  bool dragging_ = false;
  double slabDrag_ = 0;  // percent of slab movement not yet applied
  Renderer renderer_;    // its buffers hold the atom under every pixel of the frame shown
};

}  // namespace vorlix
