// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "RgbEditor.h"

#include <functional>

namespace vlink {
class CommandChannel;
}  // namespace vlink

namespace colour {

// Colours one class of drawn objects, the class the Colour menu left in ColourTarget, with
// the current colour: for the whole molecule or for the current selection.
class frmColour : public RgbEditor {
  Q_OBJECT
 public:
  // `openSelect` opens the Select dialog over this one.
  frmColour(vlink::CommandChannel& channel, vlink::SharedState& state,
            std::function<void(QWidget*)> openSelect, QWidget* parent);

  void SetColour(qint16 red, qint16 green, qint16 blue) { showColour(red, green, blue); }

 private:
  void cmdAll_Click();
  void cmdCurrent_Click();
  void cmdSelect_Click();
  void cmdCancel_Click();

  vlink::CommandChannel& channel_;
  std::function<void(QWidget*)> openSelect_;
};

}  // namespace colour
