#pragma once

#include <QMainWindow>

class QDockWidget;
class QLabel;
class QPlainTextEdit;

namespace vorlix {

class Interpreter;
class ViewWidget;

// The viewer's own window: its menus, the drawing, a text pane and the status line.
class ViewerWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit ViewerWindow(Interpreter& interpreter, QWidget* parent = nullptr);

  ViewWidget* view() const { return view_; }

 private:
  void buildMenus();
  void openFile();
  void showText(const QString& title, const QString& text);

  Interpreter& interpreter_;
  ViewWidget* view_;
  QLabel* message_;
  QLabel* pick_;
  QDockWidget* textDock_;
  QPlainTextEdit* text_;
};

}  // namespace vorlix
