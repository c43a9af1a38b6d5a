// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "Animation.h"

namespace view {

// Turns the molecule on and on about x, y and z at the rates on the bars.
class frmSpin : public AnimationDialog {
  Q_OBJECT
 public:
  // A new dialog shows the shared rates, halted.
  frmSpin(vlink::CommandChannel& channel, vlink::SharedState& state, platform::Transport& transport,
          QWidget* parent);
};

}  // namespace view
