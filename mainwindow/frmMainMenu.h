// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "CommandCompletion.h"
#include "CommandHistory.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"
#include "link/ViewerLink.h"
#include "platform/Platform.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;

// Each dialog area owns its dialogs and the steps that open them; the window holds the areas.
namespace selection {
struct SelectionDialogs;
}  // namespace selection
namespace representation {
struct RepresentationDialogs;
}  // namespace representation
namespace colour {
struct ColourDialogs;
}  // namespace colour
namespace measure {
struct MeasureDialogs;
}  // namespace measure
namespace view {
struct ViewDialogs;
}  // namespace view
namespace file {
struct FileDialogs;
}  // namespace file

namespace mainwindow {

// The viewer's manual: beside the programs in a build, under share/doc/ in an installed copy.
QString helpFileFor(const QString& programDir);
// The viewer's program file, beside the front end.
QString viewerProgramFor(const QString& programDir);

class frmAbout;
struct FileChoice;

// The program's main window: the status panel, the command line and, through its menus,
// every command and dialog. It owns the shared values and all conversations with the viewer.
class frmMainMenu : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMainMenu(platform::Platform& platform, QWidget* parent = nullptr);
  ~frmMainMenu() override;

  // Start-up procedures, run in this order before the window is first shown.
  void InitSharedState();
  void ResetStatusPanel();
  bool StartViewer();
  void InitStatusLinks();
  void registerHelp();

  bool SendCommand(const QString& text) { return command_.SendCommand(text); }

  // Where a picked atom goes, by the pick mode in force; each takes the pick text.
  void SelectByPick(const QString& pick);
  void ExaminePick(const QString& pick);
  void CentrePick(const QString& pick);

  vlink::SharedState& state() { return state_; }
  vlink::ViewerLink& ddeName() { return ddeName_; }
  vlink::ViewerLink& ddeSelect() { return ddeSelect_; }
  vlink::ViewerLink& ddePick() { return ddePick_; }
  vlink::ViewerLink& ddeCoord() { return ddeCoord_; }

 signals:
  // The program is to end now (after Exit, a close of the window, or the viewer's end).
  void programEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildMenus();
  QMenu* addMenu(QMenu* parent, const char* name, const char* caption);
  QAction* addItem(QMenu* menu, const char* name, const char* caption,
                   void (frmMainMenu::*handler)() = nullptr);
  QAction* addToggle(QMenu* menu, const char* name, const char* caption,
                     void (frmMainMenu::*handler)());
  void addArrayItem(QMenu* menu, const char* name, int index, const QString& caption,
                    void (frmMainMenu::*handler)(int));
  void addSeparator(QMenu* menu, const char* name);
  void addExportItems(QMenu* menu);

  void txtCommandLine_Enter();
  bool walkHistory(int key);
  void completeCommandWord();
  void ddeName_ValueArrived(const QString& value);
  void ddeSelect_ValueArrived(const QString& value);
  void ddePick_ValueArrived(const QString& value);
  void ddePick_ItemChanged();
  void ddeName_LinkClosed();
  void openHelp();
  void endProgram();
  void shutDownByUser();

  bool sendChosenFile(const mainwindow::FileChoice& choice);
  bool acceptFileName(const QString& fileName);
  void loadDroppedFile(const QString& fileName);
  // Negates the flag and shows it as the item's check mark; returns the new value.
  bool toggle(bool& flag, QAction* item);
  // Toggles the flag and sends `start` followed by "on]" or "off]" for its new value.
  void sendSwitch(const char* start, bool& flag, QAction* item);

  void enableMoleculeItems();
  void mnuOpen_Click();
  void mnuEntry_Click();
  void mnuScript_Click();
  void mnuClipboard_Click();
  void mnuPrint_Click();
  void mnuSave_Click();
  void mnuClose_Click();
  void mnuInfo_Click();
  void mnuSeq_Click();
  void mnuStruct_Click();
  void mnuRenum_Click();
  void mnuExit_Click();
  void mnuSelZone_Click();
  void mnuSelAll_Click();
  void mnuReset_Click();
  void mnuCentre_Click();
  void mnuOrigin_Click();
  void mnuSpin_Click();
  void mnuRock_Click();
  void mnuExamine_Click();
  void mnuDispStick_Click();
  void mnuBallStick_Click();
  void mnuBallWire_Click();
  void mnuDispSSBond_Click();
  void mnuDispHBond_Click();
  void mnuOverlay_Click();
  void mnuDispWire_Click();
  void mnuDispSpace_Click();
  void mnuDispBack_Click();
  void mnuDispRibbon_Click();
  void mnuDispStrand_Click();
  void mnuDots_Click();
  void mnuSlab_Click();
  void mnuRender_Click();
  void mnuColCPK_Click();
  void mnuColAmino_Click();
  void mnuColShapely_Click();
  void mnuColGroup_Click();
  void mnuColChain_Click();
  void mnuStructure_Click();
  void mnuColTemp_Click();
  void mnuColUser_Click();
  void mnuColOffset_Click();
  void mnuColAtom_Click();
  void mnuColBond_Click();
  void mnuColBack_Click();
  void mnuColRibbon_Click();
  void mnuColSSBond_Click();
  void mnuColHBond_Click();
  void mnuColDots_Click();
  void mnuBack_Click();
  void mnuExportImage_Click(int index);
  void mnuExportScript_Click(int index);
  void mnuAxes_Click();
  void mnuBound_Click();
  void mnuCell_Click();
  void mnuFillCell_Click();
  void mnuMouseR_Click();
  void mnuMouseQ_Click();
  void mnuMouseI_Click();
  void mnuStrandSet_Click(int index);
  void mnuSOptS_Click();
  void mnuSOptB_Click();
  void mnuHOptS_Click();
  void mnuHOptB_Click();
  void mnuAbout_Click();
  void mnuManual_Click();

  platform::Platform& platform_;
  vlink::SharedState state_;
  vlink::CommandChannel command_;
  vlink::ViewerLink ddeName_;
  vlink::ViewerLink ddeSelect_;
  vlink::ViewerLink ddePick_;
  vlink::ViewerLink ddeCoord_;
  std::unique_ptr<selection::SelectionDialogs> selectionDialogs_;
  std::unique_ptr<representation::RepresentationDialogs> representationDialogs_;
  std::unique_ptr<colour::ColourDialogs> colourDialogs_;
  std::unique_ptr<measure::MeasureDialogs> measureDialogs_;
  std::unique_ptr<view::ViewDialogs> viewDialogs_;
  std::unique_ptr<file::FileDialogs> fileDialogs_;
  CommandHistory history_;
  CommandCompletion completion_;
  QString helpFile_;
  bool ending_ = false;

  QFrame* ccMainPanel = nullptr;
  QLabel* labMoleculeName = nullptr;
  QLabel* labSelectedCount = nullptr;
  QLabel* labPickAtom = nullptr;
  QLabel* labPrompt = nullptr;
  QFrame* ccEntryPanel = nullptr;
  QLineEdit* txtCommandLine = nullptr;
  frmAbout* aboutBox_ = nullptr;

  // Items that are greyed without a molecule.
  QAction* mnuPrint = nullptr;
  QAction* mnuSave = nullptr;
  QAction* mnuInfo = nullptr;
  QAction* mnuSeq = nullptr;
  QAction* mnuStruct = nullptr;
  QAction* mnuRenum = nullptr;
  // Items whose check mark shows a shared flag.
  QAction* mnuDispSSBond = nullptr;
  QAction* mnuDispHBond = nullptr;
  QAction* mnuOverlay = nullptr;
  QAction* mnuAxes = nullptr;
  QAction* mnuBound = nullptr;
  QAction* mnuCell = nullptr;
  QAction* mnuFillCell = nullptr;
};

}  // namespace mainwindow
