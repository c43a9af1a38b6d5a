// SPDX-License-Identifier: BSD-3-Clause
#include "Program.h"

#include "CreateMainWindow.h"
#include "mainwindow/frmMainMenu.h"

#include <QApplication>
#include <QPixmapCache>

#include <malloc.h>

namespace app {

namespace {
constexpr int kPixmapCacheKb = 2048;
}  // namespace

Program::Program(const QStringList& viewerArguments, const QString& programDir)
    : launched_(starter_.start(mainwindow::viewerProgramFor(programDir), viewerArguments)),
      transport_(QDBusConnection::sessionBus(), [this] { return starter_.processId(); }),
      platform_{transport_, starter_, help_, files_, programDir, viewerArguments} {
  // The allocator keeps what the program frees for its own later use instead of giving it
  // back, so every short-lived peak (a dialog's creation, a file dialog, the drawing of a
  // window) would stay resident for good.
  QObject::connect(&releaseFreed_, &QTimer::timeout, [] { malloc_trim(0); });
  releaseFreed_.start(10000);
  // The style keeps the pictures of the controls it has drawn, keyed by the palette of the
  // window they were drawn for; a dialog created anew after its close box brings a palette of
  // its own, so the pictures of every earlier copy stay until the cache is full. Room for the
  // pictures of a few windows is all that is reused.
  QPixmapCache::setCacheLimit(kPixmapCacheKb);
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
