// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/representation/RepresentationDialogs.h"
#include "frmMainMenu.h"

// The Display menu: the drawing dialogs, the one-click styles and the bond and overlay
// switches.

namespace mainwindow {

namespace {

// A one-click style is drawn on top of the molecule in overlay mode; otherwise what it does
// not draw is switched off first, in the same execute.
QString oneClickStyle(const QString& switchOff, const QString& style, bool overlay) {
  return overlay ? style : switchOff + style;
}
const QString kStickOff = QStringLiteral("[spacefill off][ribbons off][dots off][backbone off]");
const QString kBallOff = QStringLiteral("[ribbons off][backbone off][dots off]");
const QString kStickBonds = QStringLiteral("[wireframe 80]");
const QString kBallAndStick = QStringLiteral("[wireframe 40][spacefill 120]");
const QString kBallAndWire = QStringLiteral("[wireframe 1][spacefill 120]");

}  // namespace

void frmMainMenu::mnuDispStick_Click() {
  SendCommand(oneClickStyle(kStickOff, kStickBonds, state_.OverlayMode));
}
void frmMainMenu::mnuBallStick_Click() {
  SendCommand(oneClickStyle(kBallOff, kBallAndStick, state_.OverlayMode));
}
void frmMainMenu::mnuBallWire_Click() {
  SendCommand(oneClickStyle(kBallOff, kBallAndWire, state_.OverlayMode));
}
void frmMainMenu::mnuDispSSBond_Click() {
  sendSwitch("[ssbonds ", state_.ShowSSBonds, mnuDispSSBond);
}
void frmMainMenu::mnuDispHBond_Click() { sendSwitch("[hbonds ", state_.ShowHBonds, mnuDispHBond); }
void frmMainMenu::mnuOverlay_Click() { toggle(state_.OverlayMode, mnuOverlay); }

void frmMainMenu::mnuDispWire_Click() {
  representation::openDrawingDialog(*representationDialogs_, representation::Member::Wireframe,
                                    this);
}
void frmMainMenu::mnuDispSpace_Click() {
  representation::openDrawingDialog(*representationDialogs_, representation::Member::Spacefill,
                                    this);
}
void frmMainMenu::mnuDispBack_Click() {
  representation::openDrawingDialog(*representationDialogs_, representation::Member::Backbone,
                                    this);
}
void frmMainMenu::mnuDispRibbon_Click() {
  representation::openDrawingDialog(*representationDialogs_, representation::Member::Ribbons, this);
}
void frmMainMenu::mnuDispStrand_Click() {
  representation::openDrawingDialog(*representationDialogs_, representation::Member::Strands, this);
}
void frmMainMenu::mnuDots_Click() {
  representation::openDrawingDialog(*representationDialogs_, representation::Member::Dots, this);
}

}  // namespace mainwindow
