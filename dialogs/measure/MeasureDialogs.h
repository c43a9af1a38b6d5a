// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"
#include "frmExamine.h"

class QWidget;

namespace vlink {
struct SharedState;
class ViewerLink;
}  // namespace vlink

namespace measure {

// The geometry examination, which reads the picked atoms' coordinates through `ddeCoord`.
struct MeasureDialogs {
  MeasureDialogs(vlink::SharedState& state, vlink::ViewerLink& ddeCoord, QWidget* owner);

  vlink::SharedState& state;
  dialogs::DialogSlot<frmExamine> examineDialog;
};

// Starts a new examination: picks go to it, all slots are empty, and the dialog is shown
// modal over `opener`. Returns once it is hidden or closed.
void openExamineDialog(MeasureDialogs& area, QWidget* opener);
// A picked atom for the examination, while one is open.
void ExaminePick(MeasureDialogs& area, const QString& pickText);

}  // namespace measure
