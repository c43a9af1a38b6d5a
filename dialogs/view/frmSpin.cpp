// SPDX-License-Identifier: BSD-3-Clause
#include "frmSpin.h"

namespace view {

// Hands the base dialog its fixed names, "Spin Menu" as title and 10 for the timer "timSpin";
// nothing is added here.
frmSpin::frmSpin(vlink::CommandChannel& channel, vlink::SharedState& state,
                 platform::Transport& transport, QWidget* parent)
    : AnimationDialog({"frmSpin", "Spin Menu", "timSpin", 10}, channel, state, transport, parent) {}

}  // namespace view
