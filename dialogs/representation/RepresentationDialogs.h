// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"
#include "frmBackbone.h"
#include "frmDots.h"
#include "frmRender.h"
#include "frmRibbons.h"
#include "frmSlabbing.h"
#include "frmSpacefill.h"
#include "frmStrands.h"
#include "frmWireframe.h"

class QWidget;

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace selection {
struct SelectionDialogs;
}  // namespace selection

namespace representation {

// The drawing, rendering and slabbing dialogs, each held on its own. The drawing dialogs open
// the Select dialog that `selectionDialogs` holds.
struct RepresentationDialogs {
  RepresentationDialogs(vlink::CommandChannel& channel, vlink::SharedState& state,
                        selection::SelectionDialogs& selectionDialogs, QWidget* owner);

  DrawingContext context;
  dialogs::DialogSlot<frmWireframe> wireframeDialog;
  dialogs::DialogSlot<frmSpacefill> spacefillDialog;
  dialogs::DialogSlot<frmBackbone> backboneDialog;
  dialogs::DialogSlot<frmRibbons> ribbonsDialog;
  dialogs::DialogSlot<frmStrands> strandsDialog;
  dialogs::DialogSlot<frmDots> dotsDialog;
  dialogs::DialogSlot<frmRender> renderDialog;
  dialogs::DialogSlot<frmSlabbing> slabbingDialog;
};

// Shows the drawing dialog of `member` modal over `opener` and returns once it is hidden or
// closed.
void openDrawingDialog(RepresentationDialogs& area, Member member, QWidget* opener);

// Shows the rendering dialog modal over `opener`.
void openRenderDialog(RepresentationDialogs& area, QWidget* opener);

// Shows the slabbing dialog modal over `opener`, with the slab mode last chosen turned on.
void openSlabbingDialog(RepresentationDialogs& area, QWidget* opener);

}  // namespace representation
