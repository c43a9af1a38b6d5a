// SPDX-License-Identifier: BSD-3-Clause
#include "ColourDialogs.h"

#include "dialogs/selection/SelectionDialogs.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"

namespace colour {

// Holds the slots of the colour and background dialogs and opens each dialog on the shared colour.
// The slots are given factories instead of finished dialogs, and the open functions hand showModal
// a callback that brings the dialog's controls up to the shared colour. The factories capture this
// object, and the colour dialog calls back into it to open the Select dialog, so it must not be
// copied, moved or destroyed while they can still run.
ColourDialogs::ColourDialogs(vlink::CommandChannel& channel, vlink::SharedState& state,
                             dialogs::DialogSlot<selection::frmSelect>& selectDialog,
                             QWidget* owner)
    : channel(channel),
      state(state),
      selectDialog(selectDialog),
      colourDialog([this, owner] {
        return new frmColour(
            this->channel, this->state, [this](QWidget* opener) { openSelectDialog(opener); },
            owner);
      }),
      backgroundDialog(
          [this, owner] { return new frmBackground(this->channel, this->state, owner); }) {}

void ColourDialogs::openSelectDialog(QWidget* opener) {
  selection::OpenSelectDialog(selectDialog, channel, state, opener);
}

QString colourTargetWord(ObjectClass target) {
  switch (target) {
    case ObjectClass::Atoms:
      return QStringLiteral(" atoms ");
    case ObjectClass::Bonds:
      return QStringLiteral(" bonds ");
    case ObjectClass::Backbone:
      return QStringLiteral(" backbone ");
    case ObjectClass::Ribbons:
      return QStringLiteral(" ribbons ");
    case ObjectClass::SSBonds:
      return QStringLiteral(" ssbonds ");
    case ObjectClass::HBonds:
      return QStringLiteral(" hbonds ");
    case ObjectClass::Dots:
      return QStringLiteral(" dots ");
  }
  // Reached only by a value that is none of the enumerators. The switch has no default, so
  // compilers can warn when a new class lacks its word.
  return {};
}

void InitColourDialog(frmColour& dialog, const vlink::SharedState& state) {
  // The set routine stores what it shows, here the shared colour itself.
  dialog.SetColour(state.BackRed, state.BackGreen, state.BackBlue);
}

void openColourDialog(ColourDialogs& area, ObjectClass target, QWidget* opener) {
  area.colourDialog.showModal(opener, [&](frmColour& dialog) {
    InitColourDialog(dialog, area.state);
    // The dialog keeps no target of its own: its commands are built from this word when a button
    // is clicked.
    area.state.ColourTarget = colourTargetWord(target);
  });
}

void openBackgroundDialog(ColourDialogs& area, QWidget* opener) {
  area.backgroundDialog.showModal(opener, [&](frmBackground& dialog) {
    // Form_Load runs only at construction, so a dialog that already exists picks up a colour
    // changed since then from here.
    dialog.SetBackColour(area.state.BackRed, area.state.BackGreen, area.state.BackBlue);
  });
}

}  // namespace colour
