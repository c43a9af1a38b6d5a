#include "viewerwindow.h"

#include "interpreter.h"

#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace vorlix {

ViewerWindow::ViewerWindow(Interpreter &interpreter, QWidget *parent)
    : QMainWindow(parent), m_interpreter(interpreter), m_message(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Vorlix"));
    resize(640, 520);
    setCentralWidget(new QWidget(this));

    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Quit"), this, [this] { m_interpreter.execute(QStringLiteral("[quit]")); });

    statusBar()->addWidget(m_message, 1);
    m_message->setText(m_interpreter.status());
    connect(&m_interpreter, &Interpreter::itemChanged, this,
            [this](const QString &item, const QString &value) {
                if (item == QLatin1String("Status"))
                    m_message->setText(value);
            });
    connect(&m_interpreter, &Interpreter::menusShown, menuBar(), &QMenuBar::setVisible);
}

} // namespace vorlix
