/*
 * Prepares the Select dialog in a fixed order, creating it first and showing it last, since the
 * modal call holds control here until the dialog goes away.
 */
#include "OpenSelectDialog.h"

#include "SelectionCommands.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"

namespace selection {

void OpenSelectDialog(dialogs::DialogSlot<frmSelect>& slot, vlink::CommandChannel& channel,
                      vlink::SharedState& state, QWidget* opener,
                      const std::function<void()>& openerStep) {
  slot.get();
  state.PickSelectMode = true;
  if (openerStep) openerStep();
  channel.SendCommand(QString::fromLatin1(kDisplaySelected));
  slot.showModal(opener);
}

}  // namespace selection
