#include "Program.h"

#include "CreateMainWindow.h"
#include "mainwindow/frmMainMenu.h"

#include <QApplication>

namespace app {

Program::Program(const QStringList& viewerArguments, const QString& programDir)
    : launched_(starter_.start(mainwindow::viewerProgramFor(programDir), viewerArguments)),
      transport_(QDBusConnection::sessionBus(), [this] { return starter_.processId(); }),
      platform_{transport_, starter_, help_, files_, programDir, viewerArguments} {}

Program::~Program() = default;

bool Program::start() {
  window_ = createMainWindow(platform_);
  if (!window_) return false;
  QObject::connect(window_.get(), &mainwindow::frmMainMenu::programEnded, qApp,
                   &QCoreApplication::quit, Qt::QueuedConnection);
  // kill, Ctrl+C and a closed terminal end the program as closing its window does.
  QObject::connect(&shutdownSignals_, &platform::ShutdownSignals::requested, window_.get(),
                   &QWidget::close);
  shutdownSignals_.listen();
  return true;
}

int Program::exec() {
  window_->show();
  return QApplication::exec();
}

}  // namespace app
