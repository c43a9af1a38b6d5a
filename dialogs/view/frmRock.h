// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "Animation.h"

namespace dialogs {
class ValueBox;
}  // namespace dialogs

namespace view {

// Swings the molecule back and forth: the rates' rotation for a number of frames, then the
// opposite rotation for as many, and so on.
class frmRock : public AnimationDialog {
  Q_OBJECT
 public:
  // A new dialog shows the shared rates, halted, with its frames box at its first value.
  frmRock(vlink::CommandChannel& channel, vlink::SharedState& state, platform::Transport& transport,
          QWidget* parent);

 protected:
  void startSwing() override;
  int nextSign() override;

 private:
  void txtFrame_Settled(int frames);

  // txtFrame with its arrows imgUp and imgDown.
  dialogs::ValueBox* frames_ = nullptr;
};

}  // namespace view
