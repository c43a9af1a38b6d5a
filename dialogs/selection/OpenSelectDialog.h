#pragma once

#include "dialogs/DialogSlot.h"
#include "frmSelect.h"

#include <functional>

class QWidget;

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace selection {

// Opens the Select dialog for any opener: creates it if needed, turns picks over to it, runs
// the opener's own step, has the viewer show the selection in colour, and shows the dialog
// modal over `opener`. Returns once the dialog is hidden or closed.
void OpenSelectDialog(dialogs::DialogSlot<frmSelect>& slot, vlink::CommandChannel& channel,
                      vlink::SharedState& state, QWidget* opener,
                      const std::function<void()>& openerStep = {});

}  // namespace selection
