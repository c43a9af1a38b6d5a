// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "RgbEditor.h"

namespace vlink {
class CommandChannel;
}  // namespace vlink

namespace colour {

// Sets the colour of the viewer's background to the current colour.
class frmBackground : public RgbEditor {
  Q_OBJECT
 public:
  // Creating the dialog runs Form_Load, which shows the current colour.
  frmBackground(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* parent);

  void SetBackColour(qint16 red, qint16 green, qint16 blue) { showColour(red, green, blue); }

 private:
  void Form_Load();
  void cmdDone_Click();
  void cmdCancel_Click();

  vlink::CommandChannel& channel_;
};

}  // namespace colour
