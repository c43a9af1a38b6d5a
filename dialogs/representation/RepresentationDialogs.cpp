// SPDX-License-Identifier: BSD-3-Clause
#include "RepresentationDialogs.h"

#include "dialogs/selection/SelectionDialogs.h"
#include "link/SharedState.h"

namespace representation {

// The six drawing factories capture `this` and read `context` when they run, so this struct must
// stay at its address while they can be called; a copy's factories would still point to the first
// one. Each dialog gets its own copy of the context, but its references lead to the same channel,
// state and Select slot. The render and slabbing factories capture what they need directly and do
// not depend on `this`.
RepresentationDialogs::RepresentationDialogs(vlink::CommandChannel& channel,
                                             vlink::SharedState& state,
                                             selection::SelectionDialogs& selectionDialogs,
                                             QWidget* owner)
    : context{channel, state, selectionDialogs.selectDialog},
      wireframeDialog([this, owner] { return new frmWireframe(context, owner); }),
      spacefillDialog([this, owner] { return new frmSpacefill(context, owner); }),
      backboneDialog([this, owner] { return new frmBackbone(context, owner); }),
      ribbonsDialog([this, owner] { return new frmRibbons(context, owner); }),
      strandsDialog([this, owner] { return new frmStrands(context, owner); }),
      dotsDialog([this, owner] { return new frmDots(context, owner); }),
      renderDialog([&channel, owner] { return new frmRender(channel, owner); }),
      slabbingDialog([&channel, &state, owner] { return new frmSlabbing(channel, state, owner); }) {
}

// There is no default case: a new Member without a case here would open nothing and return at
// once.
void openDrawingDialog(RepresentationDialogs& area, Member member, QWidget* opener) {
  switch (member) {
    case Member::Wireframe:
      return area.wireframeDialog.showModal(opener);
    case Member::Spacefill:
      return area.spacefillDialog.showModal(opener);
    case Member::Backbone:
      return area.backboneDialog.showModal(opener);
    case Member::Ribbons:
      return area.ribbonsDialog.showModal(opener);
    case Member::Strands:
      return area.strandsDialog.showModal(opener);
    case Member::Dots:
      return area.dotsDialog.showModal(opener);
  }
}

void openRenderDialog(RepresentationDialogs& area, QWidget* opener) {
  area.renderDialog.showModal(opener);
}

// SlabMode is read inside the callback, so the dialog receives the value current when the callback
// runs.
void openSlabbingDialog(RepresentationDialogs& area, QWidget* opener) {
  area.slabbingDialog.showModal(
      opener, [&](frmSlabbing& dialog) { dialog.turnOnMode(area.context.state.SlabMode); });
}

}  // namespace representation
