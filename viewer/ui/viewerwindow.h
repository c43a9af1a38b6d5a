// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QMainWindow>

class QDockWidget;
class QLabel;
class QPlainTextEdit;

namespace vorlix {

class Interpreter;
class RemoteControlService;
class ViewWidget;

// The viewer's own window: its menus, the drawing, a text pane and the status line.
class ViewerWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit ViewerWindow(Interpreter& interpreter, QWidget* parent = nullptr);

  ViewWidget* view() const { return view_; }

  // Draws the scene as soon as the service has answered an Execute, before its announcements:
  // the caller does not wait for the paint, and "Status" still follows the new picture.
  void drawAfterAnswers(RemoteControlService& service);

  // Shown in the status line until the user's next command, so it is not lost behind the
  // front end's first commands.
  void showStartupProblem(const QString& reason);

 private:
  void buildMenus();
  void openFile();
  void showText(const QString& title, const QString& text);
  void showName(const QString& name);
  void showStatus(const QString& status);
  void setText(const QString& text);

  Interpreter& interpreter_;
  ViewWidget* view_;
  QLabel* message_;
  QLabel* problem_;
  QLabel* pick_;
  QDockWidget* textDock_;
  QPlainTextEdit* text_;
  QString textKind_;  // "information" or "sequence", as last shown
  QString shownText_;
  bool menusToggled_ = false;
};

}  // namespace vorlix
