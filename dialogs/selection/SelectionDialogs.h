// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"
#include "frmAType.h"
#include "frmGRange.h"
#include "frmGType.h"
#include "frmPredef.h"
#include "frmSelect.h"

#include <functional>

class QWidget;

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace selection {

// The selection dialogs, each held on its own by the window that owns them all: closing the
// Select dialog by its close box ends only that dialog, so a residue range typed earlier is
// still offered by the range dialog on its next opening.
struct SelectionDialogs {
  SelectionDialogs(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* owner);

  dialogs::DialogSlot<frmGRange> rangeDialog;
  dialogs::DialogSlot<frmGType> residueTypeDialog;
  dialogs::DialogSlot<frmAType> elementTypeDialog;
  dialogs::DialogSlot<frmPredef> predefinedSetDialog;
  dialogs::DialogSlot<frmSelect> selectDialog;
};

// Opens the Select dialog for any opener: creates it if needed, turns picks over to it, runs
// the opener's own step, has the viewer show the selection in colour, and shows the dialog
// modal over `opener`. Returns once the dialog is hidden or closed.
void OpenSelectDialog(dialogs::DialogSlot<frmSelect>& slot, vlink::CommandChannel& channel,
                      vlink::SharedState& state, QWidget* opener,
                      const std::function<void()>& openerStep = {});

}  // namespace selection
