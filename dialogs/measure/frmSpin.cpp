/*
 * Gives AnimationDialog the names, caption and number that set the spin dialog apart.
 */
#include "frmSpin.h"

namespace measure {

frmSpin::frmSpin(vlink::CommandChannel& channel, vlink::SharedState& state,
                 platform::Transport& transport, QWidget* parent)
    : AnimationDialog({"frmSpin", "Spin Menu", "timSpin", 10}, channel, state, transport, parent) {}

}  // namespace measure
