// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/ValueBox.h"

class QLabel;
class QWidget;

namespace representation {

// A value box under its label, as the drawing and rendering dialogs lay one out: the label 240
// twips above the box, the two arrows to the box's right. `left` and `top` are the box's place
// in twips. Returns the label.
QLabel* placeLabelledValueBox(QWidget* dialog, const char* labelName, const char* caption,
                              dialogs::ValueBox& value, int left, int top);

}  // namespace representation
