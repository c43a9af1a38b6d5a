// SPDX-License-Identifier: BSD-3-Clause
#include "frmMainMenu.h"

#include "link/NumText.h"

#include <QMenu>
#include <QMenuBar>

namespace mainwindow {

// Every item's object name is its name in the menu tree; the items of an array are named
// <array>_<index>, for example mnuExportImage_0 or mnuStrandSet_9. A submenu's item and the
// submenu itself carry the same name. Items that open a dialog get their handler with the
// dialog.
void frmMainMenu::buildMenus() {
  QMenu* file = addMenu(nullptr, "mnuFile", "&File");
  // Runs before every opening of the menu, so the molecule items follow state_.AtomCount at that
  // moment and code that changes the count need not touch them.
  connect(file, &QMenu::aboutToShow, this, &frmMainMenu::enableMoleculeItems);
  addItem(file, "mnuOpen", "&Open...", &frmMainMenu::mnuOpen_Click);
  addItem(file, "mnuEntry", "Open &Entry by ID...", &frmMainMenu::mnuEntry_Click);
  addItem(file, "mnuScript", "&Run Script", &frmMainMenu::mnuScript_Click);
  addItem(file, "mnuClipboard", "C&lipboard", &frmMainMenu::mnuClipboard_Click);
  // Six File items are kept in members because enableMoleculeItems dereferences each of them. They
  // must all be set before the menu first opens; an item added to that list needs its pointer kept
  // here too.
  mnuPrint = addItem(file, "mnuPrint", "&Print", &frmMainMenu::mnuPrint_Click);
  mnuSave = addItem(file, "mnuSave", "&Save As...", &frmMainMenu::mnuSave_Click);
  // Close is not among the items enableMoleculeItems switches, so it stays available with no atoms
  // loaded.
  addItem(file, "mnuClose", "&Close", &frmMainMenu::mnuClose_Click);
  addSeparator(file, "mnuNullF0");
  mnuInfo = addItem(file, "mnuInfo", "&Information...", &frmMainMenu::mnuInfo_Click);
  mnuSeq = addItem(file, "mnuSeq", "Sequence...", &frmMainMenu::mnuSeq_Click);
  mnuStruct = addItem(file, "mnuStruct", "Structure", &frmMainMenu::mnuStruct_Click);
  mnuRenum = addItem(file, "mnuRenum", "Renumber", &frmMainMenu::mnuRenum_Click);
  addSeparator(file, "mnuNullF1");
  addItem(file, "mnuExit", "E&xit", &frmMainMenu::mnuExit_Click);

  QMenu* edit = addMenu(nullptr, "mnuEdit", "&Edit");
  addItem(edit, "mnuSelZone", "Select Zone...", &frmMainMenu::mnuSelZone_Click);
  addItem(edit, "mnuSelAll", "Select All", &frmMainMenu::mnuSelAll_Click);
  addSeparator(edit, "mnuNullE0");
  addItem(edit, "mnuReset", "Reset View", &frmMainMenu::mnuReset_Click);
  addItem(edit, "mnuCentre", "ReCentre", &frmMainMenu::mnuCentre_Click);
  addItem(edit, "mnuOrigin", "Set Origin...", &frmMainMenu::mnuOrigin_Click);
  addSeparator(edit, "mnuNullE1");
  addItem(edit, "mnuSpin", "Spin...", &frmMainMenu::mnuSpin_Click);
  addItem(edit, "mnuRock", "Rock...", &frmMainMenu::mnuRock_Click);
  addSeparator(edit, "mnuNullE2");
  addItem(edit, "mnuExamine", "Geometry...", &frmMainMenu::mnuExamine_Click);

  QMenu* display = addMenu(nullptr, "mnuDisplay", "&Display");
  addItem(display, "mnuDispWire", "&Wireframe...", &frmMainMenu::mnuDispWire_Click);
  addItem(display, "mnuDispSpace", "&Spacefill...", &frmMainMenu::mnuDispSpace_Click);
  addItem(display, "mnuDispBack", "&Backbone...", &frmMainMenu::mnuDispBack_Click);
  addItem(display, "mnuDispRibbon", "&Ribbons...", &frmMainMenu::mnuDispRibbon_Click);
  addItem(display, "mnuDispStrand", "S&trands...", &frmMainMenu::mnuDispStrand_Click);
  addItem(display, "mnuDots", "&Dots...", &frmMainMenu::mnuDots_Click);
  addSeparator(display, "mnuNullD0");
  // The three one-click styles read state_.OverlayMode when clicked. With overlay off, Stick Bonds
  // sends "[spacefill off][ribbons off][dots off][backbone off][wireframe 80]"; with it on, only
  // "[wireframe 80]".
  addItem(display, "mnuDispStick", "Stick Bonds", &frmMainMenu::mnuDispStick_Click);
  // A doubled ampersand shows one literal "&"; a single one would mark the next character as the
  // keyboard shortcut.
  addItem(display, "mnuBallStick", "Ball && Stick", &frmMainMenu::mnuBallStick_Click);
  addItem(display, "mnuBallWire", "Ball && Wire", &frmMainMenu::mnuBallWire_Click);
  addSeparator(display, "mnuNullD1");
  // The toggles' actions are kept because their handlers pass them on to have the tick set from
  // the state flag.
  mnuDispSSBond = addToggle(display, "mnuDispSSBond", "SSBonds", &frmMainMenu::mnuDispSSBond_Click);
  mnuDispHBond = addToggle(display, "mnuDispHBond", "HBonds", &frmMainMenu::mnuDispHBond_Click);
  addSeparator(display, "mnuNullD2");
  // Overlay sends no command of its own: its click flips state_.OverlayMode and the tick, and the
  // next one-click style acts on it.
  mnuOverlay = addToggle(display, "mnuOverlay", "Overlay", &frmMainMenu::mnuOverlay_Click);

  QMenu* colour = addMenu(nullptr, "mnuColour", "&Colour");
  addItem(colour, "mnuColCPK", "By Atom Type", &frmMainMenu::mnuColCPK_Click);
  QMenu* byResidueType = addMenu(colour, "mnuColRes", "By Residue Type");
  addItem(byResidueType, "mnuColAmino", "Amino Colours", &frmMainMenu::mnuColAmino_Click);
  addItem(byResidueType, "mnuColShapely", "Shapely Colours", &frmMainMenu::mnuColShapely_Click);
  addItem(colour, "mnuColGroup", "By Residue Number", &frmMainMenu::mnuColGroup_Click);
  addItem(colour, "mnuColChain", "By Chain/Segment", &frmMainMenu::mnuColChain_Click);
  // A different item from File's mnuStruct, which sends "[structure]"; a lookup by object name has
  // to keep the two apart.
  addItem(colour, "mnuStructure", "By Structure", &frmMainMenu::mnuStructure_Click);
  addItem(colour, "mnuColTemp", "By Temperature", &frmMainMenu::mnuColTemp_Click);
  addItem(colour, "mnuColUser", "By PDB Records", &frmMainMenu::mnuColUser_Click);
  addItem(colour, "mnuColOffset", "By HBond Offset", &frmMainMenu::mnuColOffset_Click);
  addSeparator(colour, "mnuNullC0");
  addItem(colour, "mnuColAtom", "Atoms...", &frmMainMenu::mnuColAtom_Click);
  addItem(colour, "mnuColBond", "Bonds...", &frmMainMenu::mnuColBond_Click);
  addItem(colour, "mnuColBack", "Backbone...", &frmMainMenu::mnuColBack_Click);
  addItem(colour, "mnuColRibbon", "Ribbons...", &frmMainMenu::mnuColRibbon_Click);
  addItem(colour, "mnuColSSBond", "SSBonds...", &frmMainMenu::mnuColSSBond_Click);
  addItem(colour, "mnuColHBond", "HBonds...", &frmMainMenu::mnuColHBond_Click);
  addItem(colour, "mnuColDots", "Dots...", &frmMainMenu::mnuColDots_Click);

  // The Export items stand in ExportMenu.cpp's table, each beside the commands it sends.
  addExportItems(addMenu(nullptr, "mnuExport", "E&xport"));

  QMenu* options = addMenu(nullptr, "mnuOptions", "&Options");
  addItem(options, "mnuSlab", "Slabbing...", &frmMainMenu::mnuSlab_Click);
  addItem(options, "mnuRender", "Rendering...", &frmMainMenu::mnuRender_Click);
  addItem(options, "mnuBack", "Background...", &frmMainMenu::mnuBack_Click);
  addSeparator(options, "mnuNullO1");
  mnuAxes = addToggle(options, "mnuAxes", "Co-ord Axes", &frmMainMenu::mnuAxes_Click);
  mnuBound = addToggle(options, "mnuBound", "Bounding Box", &frmMainMenu::mnuBound_Click);
  mnuCell = addToggle(options, "mnuCell", "Unit Cell", &frmMainMenu::mnuCell_Click);
  mnuFillCell =
      addToggle(options, "mnuFillCell", "Fill Unit Cell", &frmMainMenu::mnuFillCell_Click);
  addSeparator(options, "mnuNullO2");
  QMenu* mouse = addMenu(options, "mnuMouse", "Mouse");
  addItem(mouse, "mnuMouseR", "Vormak", &frmMainMenu::mnuMouseR_Click);
  addItem(mouse, "mnuMouseQ", "Quanta", &frmMainMenu::mnuMouseQ_Click);
  addItem(mouse, "mnuMouseI", "Insight", &frmMainMenu::mnuMouseI_Click);
  QMenu* strands = addMenu(options, "mnuStrandS", "Strands");
  // The index is the value offered, not the place in the list: the sixth item is named and
  // captioned with 9, and its handler receives 9. Closing the gap would change what the click
  // passes on.
  for (int index : {1, 2, 3, 4, 5, 9})
    addArrayItem(strands, "mnuStrandSet", index, vlink::NumText(index),
                 &frmMainMenu::mnuStrandSet_Click);
  QMenu* ssBonds = addMenu(options, "mnuSSOpt", "SSBonds");
  addItem(ssBonds, "mnuSOptS", "Sidechain", &frmMainMenu::mnuSOptS_Click);
  addItem(ssBonds, "mnuSOptB", "Backbone", &frmMainMenu::mnuSOptB_Click);
  QMenu* hBonds = addMenu(options, "mnuHOpt", "HBonds");
  addItem(hBonds, "mnuHOptS", "Sidechain", &frmMainMenu::mnuHOptS_Click);
  addItem(hBonds, "mnuHOptB", "Backbone", &frmMainMenu::mnuHOptB_Click);

  QMenu* help = addMenu(nullptr, "mnuHelp", "&Help");
  // The box behind this item is made at the first click and reused afterwards, with the window as
  // its parent.
  addItem(help, "mnuAbout", "About Vorlix", &frmMainMenu::mnuAbout_Click);
  addItem(help, "mnuManual", "User Manual", &frmMainMenu::mnuManual_Click);
}

// A null parent puts the menu on the menu bar; otherwise it becomes a submenu. Qt makes the parent
// menu or the bar its owner, so callers use the pointer without deleting it.
QMenu* frmMainMenu::addMenu(QMenu* parent, const char* name, const char* caption) {
  const QString text = QString::fromLatin1(caption);
  QMenu* menu = parent ? parent->addMenu(text) : menuBar()->addMenu(text);
  menu->setObjectName(QString::fromLatin1(name));
  // The entry that opens the menu is a separate QAction, so it has to be named as well to be found
  // by name.
  menu->menuAction()->setObjectName(QString::fromLatin1(name));
  return menu;
}

// The menu owns the returned action. Callers keep the pointer only where the item is later
// enabled, disabled or ticked.
QAction* frmMainMenu::addItem(QMenu* menu, const char* name, const char* caption,
                              void (frmMainMenu::*handler)()) {
  QAction* item = menu->addAction(QString::fromLatin1(caption));
  item->setObjectName(QString::fromLatin1(name));
  // A null handler leaves the item visible but without effect. The signal's checked argument is
  // dropped, since the handlers take none.
  if (handler) connect(item, &QAction::triggered, this, handler);
  return item;
}

// Qt flips a checkable action's tick itself before it emits triggered, so the handler runs with
// the tick already changed; toggle() then sets it from the flag.
QAction* frmMainMenu::addToggle(QMenu* menu, const char* name, const char* caption,
                                void (frmMainMenu::*handler)()) {
  QAction* item = addItem(menu, name, caption, handler);
  item->setCheckable(true);
  return item;
}

// Unlike addItem, this needs a non-null handler, because the click calls it unchecked.
void frmMainMenu::addArrayItem(QMenu* menu, const char* name, int index, const QString& caption,
                               void (frmMainMenu::*handler)(int)) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QString::fromLatin1(name) + QLatin1Char('_') + vlink::NumText(index));
  // Handler and index are captured by value, as the caller's loop variable is gone by the time of
  // a click. Passing this as context ends the connection with the window.
  connect(item, &QAction::triggered, this, [this, handler, index] { (this->*handler)(index); });
}

void frmMainMenu::addSeparator(QMenu* menu, const char* name) {
  menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}

// The flag decides and the tick follows. If the flag is true while the tick is off, a click makes
// Qt set the tick, the flag turns false, and setChecked(false) clears the tick again. setChecked
// does not emit triggered, so the handler is not entered twice.
bool frmMainMenu::toggle(bool& flag, QAction* item) {
  flag = !flag;
  item->setChecked(flag);
  return flag;
}

// The start must carry the opening bracket and a trailing space: "[ssbonds " with the flag false
// sends "[ssbonds on]".
void frmMainMenu::sendSwitch(const char* start, bool& flag, QAction* item) {
  // The argument is built first, so flag and tick already hold the new state when SendCommand
  // runs.
  SendCommand(QString::fromLatin1(start) +
              (toggle(flag, item) ? QStringLiteral("on]") : QStringLiteral("off]")));
}

}  // namespace mainwindow
