/*
 * Turns clicks in four menus into viewer commands or open dialogs. Plain items send a ready-made
 * string through SendCommand. Switches first flip their flag in state_ through toggle, which also
 * sets the check mark, and then send a command built from the new value. The one-click styles read
 * the overlay flag from the same state to decide whether other drawings are cleared first. The
 * remaining handlers open dialogs from sets held by pointer, which must be in place before a click
 * arrives.
 */
#include "frmMainMenu.h"

#include "dialogs/colour/ColourDialogs.h"
#include "dialogs/measure/MeasureDialogs.h"
#include "dialogs/representation/RepresentationDialogs.h"
#include "dialogs/selection/SelectionDialogs.h"
#include "link/NumText.h"

#include <QAction>

// The Edit, Display, Colour and Options menus: their commands and the dialogs they open.

namespace mainwindow {

namespace {

// Wire strings of the Edit, Display, Colour and Options menus.
const QString kSelectAll = QStringLiteral("[select all]");
const QString kResetView = QStringLiteral("[reset]");
// Two commands in one execute. They put x and y back to zero and leave rotation and zoom alone,
// which is where this differs from a reset.
const QString kReCentre = QStringLiteral("[translate x 0][translate y 0]");

// A one-click style is drawn on top of the molecule in overlay mode; otherwise what it does
// not draw is switched off first, in the same execute.
QString oneClickStyle(const QString& switchOff, const QString& style, bool overlay) {
  // Ball and wire with overlay on sends "[wireframe 1][spacefill 120]"; with overlay off,
  // "[ribbons off][backbone off][dots off]" goes in front. The order matters, as the style must
  // come after the switching off.
  return overlay ? style : switchOff + style;
}
// Sticks are drawn with wireframe alone, so spacefill is on this list. Wireframe is not, because
// the style sets it itself.
const QString kStickOff = QStringLiteral("[spacefill off][ribbons off][dots off][backbone off]");
// Spacefill is left out here because both ball styles set it to 120 themselves.
const QString kBallOff = QStringLiteral("[ribbons off][backbone off][dots off]");
const QString kStickBonds = QStringLiteral("[wireframe 80]");
const QString kBallAndStick = QStringLiteral("[wireframe 40][spacefill 120]");
// Differs from ball and stick in the wireframe value alone, 1 against 40.
const QString kBallAndWire = QStringLiteral("[wireframe 1][spacefill 120]");

// A toggle's command: the start below, then "on]" or "off]" by the flag's new value.
QString switchCommand(const char* start, bool on) {
  // The start must bring the opening bracket and end in a blank: "[ssbonds " with true gives
  // "[ssbonds on]". Without the blank the two words would run together.
  return QString::fromLatin1(start) + (on ? QStringLiteral("on]") : QStringLiteral("off]"));
}

QString strandsCommand(int index) {
  // Index 5 gives "[set strands 5]". The index is not checked against a range, so it must already
  // be a strand count the viewer accepts.
  return QStringLiteral("[set strands ") + vlink::NumText(index) + QLatin1Char(']');
}

const QString kColourByAtomType = QStringLiteral("[colour cpk]");
const QString kColourAmino = QStringLiteral("[colour amino]");
const QString kColourShapely = QStringLiteral("[colour shapely]");
const QString kColourByResidueNumber = QStringLiteral("[colour group]");
const QString kColourByChain = QStringLiteral("[colour chain]");
const QString kColourByStructure = QStringLiteral("[colour structure]");
const QString kColourByTemperature = QStringLiteral("[colour temperature]");
const QString kColourByRecords = QStringLiteral("[colour user]");
// The one colour command here that names a class of objects, the hydrogen bonds.
const QString kColourByHBondOffset = QStringLiteral("[colour hbonds type]");
const QString kMouseVormak = QStringLiteral("[set mouse vormak]");
const QString kMouseQuanta = QStringLiteral("[set mouse quanta]");
const QString kMouseInsight = QStringLiteral("[set mouse insight]");
const QString kSSBondsSidechain = QStringLiteral("[set ssbonds sidechain]");
const QString kSSBondsBackbone = QStringLiteral("[set ssbonds backbone]");
// The viewer takes a string without brackets as one command.
const QString kHBondsSidechain = QStringLiteral("set hbonds sidechain");
const QString kHBondsBackbone = QStringLiteral("[set hbonds backbone]");

}  // namespace

// Negates the flag and shows it as the item's check mark; returns the new value.
bool frmMainMenu::toggle(bool& flag, QAction* item) {
  // The flag is the master and the check mark follows it: the mark is set outright rather than
  // flipped, so the two agree even if Qt has already changed a checkable item on the click.
  flag = !flag;
  item->setChecked(flag);
  return flag;
}

void frmMainMenu::mnuSelZone_Click() {
  // This dialog is given the command channel and the shared state directly, so it does not depend
  // on this window's SendCommand.
  selection::OpenSelectDialog(selectionDialogs_->selectDialog, command_, state_, this);
}

void frmMainMenu::mnuSelAll_Click() { SendCommand(kSelectAll); }
void frmMainMenu::mnuReset_Click() { SendCommand(kResetView); }
void frmMainMenu::mnuCentre_Click() { SendCommand(kReCentre); }
// The origin dialog belongs to the colour dialog set, though it has nothing to do with the colour
// commands below.
void frmMainMenu::mnuOrigin_Click() { colour::openOriginDialog(*colourDialogs_, this); }
// The spin and rock dialogs are opened without passing this window, unlike the examine dialog.
void frmMainMenu::mnuSpin_Click() { measure::openSpinDialog(*measureDialogs_); }
void frmMainMenu::mnuRock_Click() { measure::openRockDialog(*measureDialogs_); }
void frmMainMenu::mnuExamine_Click() { measure::openExamineDialog(*measureDialogs_, this); }

void frmMainMenu::mnuDispStick_Click() {
  SendCommand(oneClickStyle(kStickOff, kStickBonds, state_.OverlayMode));
}
void frmMainMenu::mnuBallStick_Click() {
  SendCommand(oneClickStyle(kBallOff, kBallAndStick, state_.OverlayMode));
}
void frmMainMenu::mnuBallWire_Click() {
  SendCommand(oneClickStyle(kBallOff, kBallAndWire, state_.OverlayMode));
}
// toggle runs first, as the argument, so the command carries the new value: a flag that was false
// becomes true and "[ssbonds on]" is sent.
void frmMainMenu::mnuDispSSBond_Click() {
  SendCommand(switchCommand("[ssbonds ", toggle(state_.ShowSSBonds, mnuDispSSBond)));
}
void frmMainMenu::mnuDispHBond_Click() {
  SendCommand(switchCommand("[hbonds ", toggle(state_.ShowHBonds, mnuDispHBond)));
}
// Sends nothing to the viewer; the flag takes effect at the next one-click style.
void frmMainMenu::mnuOverlay_Click() { toggle(state_.OverlayMode, mnuOverlay); }

// The drawing handlers down to the dots share one dialog opener and differ in the Member passed;
// no command is sent from here.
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

// The scheme handlers change no flag and set no check mark, so the menu does not show which scheme
// was sent last.
void frmMainMenu::mnuColCPK_Click() { SendCommand(kColourByAtomType); }
void frmMainMenu::mnuColAmino_Click() { SendCommand(kColourAmino); }
void frmMainMenu::mnuColShapely_Click() { SendCommand(kColourShapely); }
void frmMainMenu::mnuColGroup_Click() { SendCommand(kColourByResidueNumber); }
void frmMainMenu::mnuColChain_Click() { SendCommand(kColourByChain); }
void frmMainMenu::mnuStructure_Click() { SendCommand(kColourByStructure); }
void frmMainMenu::mnuColTemp_Click() { SendCommand(kColourByTemperature); }
void frmMainMenu::mnuColUser_Click() { SendCommand(kColourByRecords); }
void frmMainMenu::mnuColOffset_Click() { SendCommand(kColourByHBondOffset); }
void frmMainMenu::mnuColAtom_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::Atoms, this);
}
void frmMainMenu::mnuColBond_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::Bonds, this);
}
// The backbone's colour; the background has its own dialog in mnuBack_Click.
void frmMainMenu::mnuColBack_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::Backbone, this);
}
void frmMainMenu::mnuColRibbon_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::Ribbons, this);
}
void frmMainMenu::mnuColSSBond_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::SSBonds, this);
}
void frmMainMenu::mnuColHBond_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::HBonds, this);
}
void frmMainMenu::mnuColDots_Click() {
  colour::openColourDialog(*colourDialogs_, colour::ObjectClass::Dots, this);
}

void frmMainMenu::mnuBack_Click() { colour::openBackgroundDialog(*colourDialogs_, this); }
// Like the bond switches: the shared flag and check mark change before the command goes out. With
// the axes off, a click sends "[set axes on]".
void frmMainMenu::mnuAxes_Click() {
  SendCommand(switchCommand("[set axes ", toggle(state_.ShowAxes, mnuAxes)));
}
void frmMainMenu::mnuBound_Click() {
  SendCommand(switchCommand("[set boundbox ", toggle(state_.ShowBoundBox, mnuBound)));
}
void frmMainMenu::mnuCell_Click() {
  SendCommand(switchCommand("[set unitcell ", toggle(state_.ShowUnitCell, mnuCell)));
}
// Slabbing and rendering open from the representation dialog set and do not go through the drawing
// dialog opener.
void frmMainMenu::mnuSlab_Click() {
  representation::openSlabbingDialog(*representationDialogs_, this);
}
void frmMainMenu::mnuRender_Click() {
  representation::openRenderDialog(*representationDialogs_, this);
}
// The three mouse handlers tell the viewer alone; the choice is not kept in state_.
void frmMainMenu::mnuMouseR_Click() { SendCommand(kMouseVormak); }
void frmMainMenu::mnuMouseQ_Click() { SendCommand(kMouseQuanta); }
void frmMainMenu::mnuMouseI_Click() { SendCommand(kMouseInsight); }
// The menu index is itself the strand count in the command, so the items must be numbered by the
// count they stand for, not by their position.
void frmMainMenu::mnuStrandSet_Click(int index) { SendCommand(strandsCommand(index)); }
void frmMainMenu::mnuSOptS_Click() { SendCommand(kSSBondsSidechain); }
void frmMainMenu::mnuSOptB_Click() { SendCommand(kSSBondsBackbone); }
// Goes out without brackets, unlike its backbone partner, so nothing can be joined to it in the
// same execute.
void frmMainMenu::mnuHOptS_Click() { SendCommand(kHBondsSidechain); }
void frmMainMenu::mnuHOptB_Click() { SendCommand(kHBondsBackbone); }
}  // namespace mainwindow
