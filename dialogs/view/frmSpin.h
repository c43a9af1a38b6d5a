#pragma once

#include "Animation.h"

namespace view {

// Turns the molecule on and on about x, y and z at the rates on the bars.
class frmSpin : public AnimationDialog {
  Q_OBJECT
 public:
  // Creating the dialog is its load step.
  frmSpin(vlink::CommandChannel& channel, vlink::SharedState& state, platform::Transport& transport,
          QWidget* parent);
};

}  // namespace view
