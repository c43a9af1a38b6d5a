// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/colour/ColourDialogs.h"
#include "frmMainMenu.h"

// The Colour menu: the colour schemes, and the colour dialog for each class of objects.

namespace mainwindow {

namespace {

// These are whole commands, brackets included, so the handlers send them unchanged.
const QString kColourByAtomType = QStringLiteral("[colour cpk]");
const QString kColourAmino = QStringLiteral("[colour amino]");
const QString kColourShapely = QStringLiteral("[colour shapely]");
// The viewer's word here is "group", not residue.
const QString kColourByResidueNumber = QStringLiteral("[colour group]");
const QString kColourByChain = QStringLiteral("[colour chain]");
const QString kColourByStructure = QStringLiteral("[colour structure]");
const QString kColourByTemperature = QStringLiteral("[colour temperature]");
const QString kColourByRecords = QStringLiteral("[colour user]");
// Unlike the schemes above, this one names a class of objects, so it is aimed at the hydrogen
// bonds alone.
const QString kColourByHBondOffset = QStringLiteral("[colour hbonds type]");

}  // namespace

// The scheme handlers send one constant and note nothing in the shared state, so no record of the
// chosen scheme is kept here.
void frmMainMenu::mnuColCPK_Click() { SendCommand(kColourByAtomType); }
void frmMainMenu::mnuColAmino_Click() { SendCommand(kColourAmino); }
void frmMainMenu::mnuColShapely_Click() { SendCommand(kColourShapely); }
void frmMainMenu::mnuColGroup_Click() { SendCommand(kColourByResidueNumber); }
void frmMainMenu::mnuColChain_Click() { SendCommand(kColourByChain); }
void frmMainMenu::mnuStructure_Click() { SendCommand(kColourByStructure); }
void frmMainMenu::mnuColTemp_Click() { SendCommand(kColourByTemperature); }
void frmMainMenu::mnuColUser_Click() { SendCommand(kColourByRecords); }
void frmMainMenu::mnuColOffset_Click() { SendCommand(kColourByHBondOffset); }
// From here on the handlers send no command themselves: they open the colour dialog and differ in
// the ObjectClass passed. colourDialogs_ is dereferenced without a test, so it must be set before
// a click can arrive.
void frmMainMenu::mnuColAtom_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::Atoms, this);
}
void frmMainMenu::mnuColBond_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::Bonds, this);
}
// "Back" stands for the backbone here, not the background.
void frmMainMenu::mnuColBack_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::Backbone, this);
}
void frmMainMenu::mnuColRibbon_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::Ribbons, this);
}
void frmMainMenu::mnuColSSBond_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::SSBonds, this);
}
// Opens the dialog for the hydrogen bonds; colouring them by type is the separate command in
// mnuColOffset_Click.
void frmMainMenu::mnuColHBond_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::HBonds, this);
}
void frmMainMenu::mnuColDots_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::Dots, this);
}

}  // namespace mainwindow
