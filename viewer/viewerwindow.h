#pragma once

#include <QMainWindow>

class QLabel;

namespace vorlix {

class Interpreter;

// The viewer's own window: its menus, the drawing and the status line.
class ViewerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ViewerWindow(Interpreter &interpreter, QWidget *parent = nullptr);

private:
    Interpreter &m_interpreter;
    QLabel *m_message;
};

} // namespace vorlix
