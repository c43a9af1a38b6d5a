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

  ViewWidget* view() const { return m_view; }

 private:
  void buildMenus();
  void openFile();
  void showText(const QString& title, const QString& text);

  Interpreter& m_interpreter;
  ViewWidget* m_view;
  QLabel* m_message;
  QLabel* m_pick;
  QDockWidget* m_textDock;
  QPlainTextEdit* m_text;
};

}  // namespace vorlix
