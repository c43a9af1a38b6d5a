#pragma once

#include "dialogs/DialogSlot.h"
#include "frmExamine.h"
#include "frmRock.h"
#include "frmSpin.h"

class QWidget;

namespace platform {
class Transport;
}  // namespace platform

namespace vlink {
class CommandChannel;
struct SharedState;
class ViewerLink;
}  // namespace vlink

namespace measure {

// The geometry examination and the two animation dialogs. The animation dialogs each keep a
// link of their own on the viewer's "Status", hence the transport.
struct MeasureDialogs {
  MeasureDialogs(vlink::CommandChannel& channel, vlink::SharedState& state,
                 platform::Transport& transport, vlink::ViewerLink& ddeCoord, QWidget* owner);

  vlink::SharedState& state;
  dialogs::DialogSlot<frmExamine> examineDialog;
  dialogs::DialogSlot<frmSpin> spinDialog;
  dialogs::DialogSlot<frmRock> rockDialog;
};

// Starts a new examination: picks go to it, all slots are empty, and the dialog is shown
// modal over `opener`. Returns once it is hidden or closed.
void openExamineDialog(MeasureDialogs& area, QWidget* opener);
// A picked atom for the examination, while one is open.
void ExaminePick(MeasureDialogs& area, const QString& pickText);

// Shows the Spin dialog beside the main window. The Rock dialog is put out of sight first,
// created for that when it does not exist, and left running if it runs.
void openSpinDialog(MeasureDialogs& area);
// Shows the Rock dialog beside the main window; the Spin dialog stays as it is.
void openRockDialog(MeasureDialogs& area);

}  // namespace measure
