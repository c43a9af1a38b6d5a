#pragma once

#include "link/CommandChannel.h"
#include "link/SharedState.h"
#include "link/ViewerLink.h"
#include "platform/Platform.h"

#include <QMainWindow>

class QFrame;
class QLabel;
class QLineEdit;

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
  void RegisterHelp();

  bool SendCommand(const QString& text) { return command_.SendCommand(text); }

  vlink::SharedState& state() { return state_; }
  vlink::CommandChannel& commandChannel() { return command_; }
  vlink::ViewerLink& ddeName() { return ddeName_; }
  vlink::ViewerLink& ddeSelect() { return ddeSelect_; }
  vlink::ViewerLink& ddePick() { return ddePick_; }
  vlink::ViewerLink& ddeCoord() { return ddeCoord_; }

 signals:
  // The program is to end now (after Exit, a close of the window, or the viewer's end).
  void programEnded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void txtCommandLine_Enter();
  void ddeName_LinkClosed();
  void OpenHelp();
  void EndProgram();
  void ShutDownByUser();

  platform::Platform& platform_;
  vlink::SharedState state_;
  vlink::CommandChannel command_;
  vlink::ViewerLink ddeName_;
  vlink::ViewerLink ddeSelect_;
  vlink::ViewerLink ddePick_;
  vlink::ViewerLink ddeCoord_;
  QString helpFile_;
  bool ending_ = false;

  QFrame* ccMainPanel = nullptr;
  QLabel* labMoleculeName = nullptr;
  QLabel* labSelectedCount = nullptr;
  QLabel* labPickAtom = nullptr;
  QLabel* labPrompt = nullptr;
  QFrame* ccEntryPanel = nullptr;
  QLineEdit* txtCommandLine = nullptr;
};
