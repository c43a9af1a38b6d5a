// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "SetPicker.h"

namespace selection {

// Adds one of the viewer's predefined atom sets to the selection, or removes it.
class frmPredef : public SetPicker {
  Q_OBJECT
 public:
  frmPredef(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* parent);

 private:
  void cmdPredef_Click(int index);
};

}  // namespace selection
