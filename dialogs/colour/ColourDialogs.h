// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"
#include "frmBackground.h"
#include "frmColour.h"

class QWidget;

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace selection {
class frmSelect;
}  // namespace selection

namespace colour {

// The colour and background dialogs, held by the window that owns them all. The colour
// dialog opens the Select dialog held in `selectDialog`.
struct ColourDialogs {
  ColourDialogs(vlink::CommandChannel& channel, vlink::SharedState& state,
                dialogs::DialogSlot<selection::frmSelect>& selectDialog, QWidget* owner);

  // The Select dialog over `opener`, as the colour dialog's Select... opens it.
  void openSelectDialog(QWidget* opener);

  vlink::CommandChannel& channel;
  vlink::SharedState& state;
  dialogs::DialogSlot<selection::frmSelect>& selectDialog;
  dialogs::DialogSlot<frmColour> colourDialog;
  dialogs::DialogSlot<frmBackground> backgroundDialog;
};

// The classes of drawn objects that the colour dialog colours.
enum class ObjectClass { Atoms, Bonds, Backbone, Ribbons, SSBonds, HBonds, Dots };

// The class's word as the colour commands take it, with one blank before and one after.
QString colourTargetWord(ObjectClass target);

// Shows the shared colour on the colour dialog's bars, value labels and swatch; the shared
// colour itself stays as it is.
void InitColourDialog(frmColour& dialog, const vlink::SharedState& state);

// Opens the colour dialog on the shared colour to colour `target`; returns once it is gone.
void openColourDialog(ColourDialogs& area, ObjectClass target, QWidget* opener);

// Opens the background dialog on the shared colour; returns once it is gone.
void openBackgroundDialog(ColourDialogs& area, QWidget* opener);

}  // namespace colour
