// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "SetPicker.h"

namespace selection {

// Adds the residues of one type to the selection, or removes them.
class frmGType : public SetPicker {
  Q_OBJECT
 public:
  frmGType(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* parent);

 private:
  void cmdAmino_Click(int index);
};

}  // namespace selection
