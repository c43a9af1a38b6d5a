#include "MeasureDialogs.h"

#include "link/SharedState.h"

namespace measure {

namespace {

void showModeless(QDialog& dialog) {
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

}  // namespace

MeasureDialogs::MeasureDialogs(vlink::CommandChannel& channel, vlink::SharedState& state,
                               platform::Transport& transport, vlink::ViewerLink& ddeCoord,
                               QWidget* owner)
    : state(state),
      examineDialog([&state, &ddeCoord, owner] { return new frmExamine(state, ddeCoord, owner); }),
      spinDialog([&channel, &state, &transport, owner] {
        return new frmSpin(channel, state, transport, owner);
      }),
      rockDialog([&channel, &state, &transport, owner] {
        return new frmRock(channel, state, transport, owner);
      }) {}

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

void openSpinDialog(MeasureDialogs& area) {
  area.rockDialog.get().hide();
  showModeless(area.spinDialog.get());
}

void openRockDialog(MeasureDialogs& area) { showModeless(area.rockDialog.get()); }

}  // namespace measure
