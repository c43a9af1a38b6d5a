// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "SetPicker.h"

namespace selection {

// Adds atoms of one element to the selection, or removes them.
class frmAType : public SetPicker {
  Q_OBJECT
 public:
  frmAType(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* parent);

 private:
  void cmdElement_Click(int index);
};

}  // namespace selection
