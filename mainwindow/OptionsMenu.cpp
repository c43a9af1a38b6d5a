// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/colour/ColourDialogs.h"
#include "dialogs/representation/RepresentationDialogs.h"
#include "frmMainMenu.h"
#include "link/NumText.h"

// The Options menu: the slabbing, rendering and background dialogs, the axes, box and cell
// switches, the filled cell, the mouse mode, the strands and the bond positions.

namespace mainwindow {

namespace {

// The index goes into the text as it comes, neither shifted nor range-checked: 3 gives "[set
// strands 3]". So the index a menu item carries must be the very number to send.
QString strandsCommand(int index) {
  return QStringLiteral("[set strands ") + vlink::NumText(index) + QLatin1Char(']');
}

const QString kMouseVormak = QStringLiteral("[set mouse vormak]");
const QString kMouseQuanta = QStringLiteral("[set mouse quanta]");
const QString kMouseInsight = QStringLiteral("[set mouse insight]");
const QString kSSBondsSidechain = QStringLiteral("[set ssbonds sidechain]");
const QString kSSBondsBackbone = QStringLiteral("[set ssbonds backbone]");
// The viewer takes a string without brackets as one command.
const QString kHBondsSidechain = QStringLiteral("set hbonds sidechain");
const QString kHBondsBackbone = QStringLiteral("[set hbonds backbone]");
// The crystal's unit cell packed from the file's symmetry, and the atoms as the file gives them.
const QString kFillCell = QStringLiteral("[symmetry cell]");
const QString kAsymmetricUnit = QStringLiteral("[symmetry off]");

}  // namespace

void frmMainMenu::mnuSlab_Click() {
  representation::openSlabbingDialog(*representationDialogs_, this);
}
void frmMainMenu::mnuRender_Click() {
  representation::openRenderDialog(*representationDialogs_, this);
}
void frmMainMenu::mnuBack_Click() { colour::openBackgroundDialog(*colourDialogs_, this); }
void frmMainMenu::mnuAxes_Click() { sendSwitch("[set axes ", state_.ShowAxes, mnuAxes); }
void frmMainMenu::mnuBound_Click() { sendSwitch("[set boundbox ", state_.ShowBoundBox, mnuBound); }
void frmMainMenu::mnuCell_Click() { sendSwitch("[set unitcell ", state_.ShowUnitCell, mnuCell); }
void frmMainMenu::mnuFillCell_Click() {
  SendCommand(toggle(state_.FillUnitCell, mnuFillCell) ? kFillCell : kAsymmetricUnit);
}
void frmMainMenu::mnuMouseR_Click() { SendCommand(kMouseVormak); }
void frmMainMenu::mnuMouseQ_Click() { SendCommand(kMouseQuanta); }
void frmMainMenu::mnuMouseI_Click() { SendCommand(kMouseInsight); }
void frmMainMenu::mnuStrandSet_Click(int index) { SendCommand(strandsCommand(index)); }
void frmMainMenu::mnuSOptS_Click() { SendCommand(kSSBondsSidechain); }
void frmMainMenu::mnuSOptB_Click() { SendCommand(kSSBondsBackbone); }
void frmMainMenu::mnuHOptS_Click() { SendCommand(kHBondsSidechain); }
void frmMainMenu::mnuHOptB_Click() { SendCommand(kHBondsBackbone); }

}  // namespace mainwindow
