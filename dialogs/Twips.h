// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QRect>

namespace dialogs {

// Places and sizes of the windows are given in twips, 15 to a device-independent pixel.
inline QRect twips(int left, int top, int width, int height) {
  return {left / 15, top / 15, width / 15, height / 15};
}

// Puts a control at its place and hands it back.
template <class Control>
Control* placed(Control* control, const QRect& place) {
  control->setGeometry(place);
  return control;
}

}  // namespace dialogs
