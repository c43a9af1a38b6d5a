#include "Program.h"

#include "CreateMainWindow.h"
#include "mainwindow/frmMainMenu.h"

#include <QApplication>

#include <malloc.h>

namespace app {

Program::Program(const QStringList& viewerArguments, const QString& programDir)
    : transport_(QDBusConnection::sessionBus(), [this] { return starter_.processId(); }),
      platform_{transport_, starter_, help_, files_, programDir, viewerArguments} {
  // The allocator keeps what the program frees for its own later use instead of giving it
  // back, so every short-lived peak (a dialog's creation, a file dialog, the drawing of a
  // window) would stay resident for good.
  QObject::connect(&releaseFreed_, &QTimer::timeout, [] { malloc_trim(0); });
  releaseFreed_.start(10000);
}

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
