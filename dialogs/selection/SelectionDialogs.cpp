// SPDX-License-Identifier: BSD-3-Clause
#include "SelectionDialogs.h"

#include "SelectionCommands.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"

namespace selection {

// Gives each slot a function that makes its dialog on demand, and opens the Select dialog with its
// preparation. The functions hold references to the channel and the state, so both must outlive
// the slots. The one for the Select dialog also holds `this`, so the object must stay at its
// address once built.
SelectionDialogs::SelectionDialogs(vlink::CommandChannel& channel, vlink::SharedState& state,
                                   QWidget* owner)
    : rangeDialog([&channel, &state, owner] { return new frmGRange(channel, state, owner); }),
      residueTypeDialog([&channel, &state, owner] { return new frmGType(channel, state, owner); }),
      elementTypeDialog([&channel, &state, owner] { return new frmAType(channel, state, owner); }),
      predefinedSetDialog(
          [&channel, &state, owner] { return new frmPredef(channel, state, owner); }),
      selectDialog([this, &channel, &state, owner] {
        return new frmSelect(channel, state, *this, owner);
      }) {}

void OpenSelectDialog(dialogs::DialogSlot<frmSelect>& slot, vlink::CommandChannel& channel,
                      vlink::SharedState& state, QWidget* opener,
                      const std::function<void()>& openerStep) {
  slot.showModal(opener, [&](frmSelect&) {
    state.PickSelectMode = true;
    // The step is optional, and calling an empty std::function would throw.
    if (openerStep) openerStep();
    channel.SendCommand(QString::fromLatin1(kDisplaySelected));
  });
}

}  // namespace selection
