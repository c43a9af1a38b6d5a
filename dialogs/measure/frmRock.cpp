/*
 * A rocking motion comes from reversing the sign of successive steps: RockStep in the shared state
 * climbs to RockFrames and falls back to 0, and nextSign turns RockForward at each end.
 */
#include "frmRock.h"

#include "link/SharedState.h"

namespace measure {

namespace {

constexpr qint16 kFramesAtCreation = 20;

}  // namespace

frmRock::frmRock(vlink::CommandChannel& channel, vlink::SharedState& state,
                 platform::Transport& transport, QWidget* parent)
    : AnimationDialog({"frmRock", "Rock Menu", "timRock", 1}, channel, state, transport, parent) {
  state_.RockFrames = kFramesAtCreation;
}

void frmRock::startSwing() {
  state_.RockStep = 0;
  state_.RockForward = true;
}

// With 20 frames after startSwing, calls 1 to 19 give 1, calls 20 to 39 give -1, and call 40 gives
// 1 again.
int frmRock::nextSign() {
  if (state_.RockForward) {
    if (++state_.RockStep >= state_.RockFrames) {
      state_.RockStep = state_.RockFrames;
      state_.RockForward = false;
    }
  } else if (--state_.RockStep <= 0) {
    state_.RockForward = true;
    state_.RockStep = 0;
  }
  return state_.RockForward ? 1 : -1;
}

}  // namespace measure
