// SPDX-License-Identifier: BSD-3-Clause
#include "MeasureDialogs.h"

#include "link/SharedState.h"

namespace measure {

// Holds the slot of the examine dialog and passes picks on to that dialog while it exists. Opening
// it switches on the shared pick mode and resets the examination. The factory refers to the
// caller's state and link, so both must outlive it.
MeasureDialogs::MeasureDialogs(vlink::SharedState& state, vlink::ViewerLink& ddeCoord,
                               QWidget* owner)
    : state(state),
      examineDialog([&state, &ddeCoord, owner] { return new frmExamine(state, ddeCoord, owner); }) {
}

void openExamineDialog(MeasureDialogs& area, QWidget* opener) {
  area.examineDialog.showModal(opener, [&](frmExamine& dialog) {
    area.state.PickExamineMode = true;
    dialog.resetExamination();
  });
}

void ExaminePick(MeasureDialogs& area, const QString& pickText) {
  // Picks reach the examination only while its dialog is open.
  if (area.examineDialog.exists()) area.examineDialog.get().ExaminePick(pickText);
}

}  // namespace measure
