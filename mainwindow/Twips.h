#pragma once

#include <QRect>

// Windows of this program were laid out in twips; 15 twips make one device-independent pixel.
inline QRect twips(int left, int top, int width, int height) {
  return {left / 15, top / 15, width / 15, height / 15};
}

// Puts a control at its place and hands it back.
template <class Control>
Control* placed(Control* control, const QRect& place) {
  control->setGeometry(place);
  return control;
}
