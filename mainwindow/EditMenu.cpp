// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/measure/MeasureDialogs.h"
#include "dialogs/selection/SelectionDialogs.h"
#include "dialogs/view/ViewDialogs.h"
#include "frmMainMenu.h"

// The Edit menu: the selection, the view and its animations, and the geometry examination.

namespace mainwindow {

namespace {

// Answers the Edit menu's clicks in one of two ways: a fixed viewer command goes straight to
// SendCommand, or a dialog is opened from the dialog sets the window holds. The command strings
// are complete as they stand, brackets included, so nothing is filled in at the click.
const QString kSelectAll = QStringLiteral("[select all]");
const QString kResetView = QStringLiteral("[reset]");
// Two bracketed commands travel in one send, one for each axis.
const QString kReCentre = QStringLiteral("[translate x 0][translate y 0]");

}  // namespace

void frmMainMenu::mnuSelZone_Click() {
  selection::OpenSelectDialog(selectionDialogs_->selectDialog, command_, state_, this);
}

void frmMainMenu::mnuSelAll_Click() { SendCommand(kSelectAll); }
void frmMainMenu::mnuReset_Click() { SendCommand(kResetView); }
void frmMainMenu::mnuCentre_Click() { SendCommand(kReCentre); }
void frmMainMenu::mnuOrigin_Click() { view::openOriginDialog(*viewDialogs_, this); }
void frmMainMenu::mnuSpin_Click() { view::openSpinDialog(*viewDialogs_); }
void frmMainMenu::mnuRock_Click() { view::openRockDialog(*viewDialogs_); }
void frmMainMenu::mnuExamine_Click() { measure::openExamineDialog(*measureDialogs_, this); }

}  // namespace mainwindow
