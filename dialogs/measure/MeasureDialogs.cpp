#include "MeasureDialogs.h"

#include "link/SharedState.h"

namespace measure {

MeasureDialogs::MeasureDialogs(vlink::SharedState& state, vlink::ViewerLink& ddeCoord,
                               QWidget* owner)
    : state(state),
      examineDialog([&state, &ddeCoord, owner] { return new frmExamine(state, ddeCoord, owner); }) {
}

void openExamineDialog(MeasureDialogs& area, QWidget* opener) {
  frmExamine& dialog = area.examineDialog.get();
  area.state.PickExamineMode = true;
  dialog.resetExamination();
  area.examineDialog.showModal(opener);
}

void ExaminePick(MeasureDialogs& area, const QString& pickText) {
  // Picks reach the examination only while its dialog is open.
  if (area.examineDialog.exists()) area.examineDialog.get().ExaminePick(pickText);
}

}  // namespace measure
