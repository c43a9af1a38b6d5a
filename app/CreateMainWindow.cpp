// SPDX-License-Identifier: BSD-3-Clause
#include "CreateMainWindow.h"

#include "mainwindow/frmMainMenu.h"

#include <QMessageBox>

namespace app {

// Builds the main window and starts the viewer through it; a failed start ends in a modal box that
// blocks until dismissed.
void showStartError() {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Vormak GUI Error"),
                  QStringLiteral("Unable to Start Vorlix"), QMessageBox::Ok);
  box.setObjectName(QStringLiteral("StartError"));
  box.exec();
}

std::unique_ptr<mainwindow::frmMainMenu> createMainWindow(platform::Platform& platform) {
  auto window = std::make_unique<mainwindow::frmMainMenu>(platform);
  window->InitSharedState();
  window->ResetStatusPanel();
  if (!window->StartViewer()) {
    showStartError();
    // The unique_ptr still owns the window, so this return destroys it; Program::start turns the
    // null into false.
    return nullptr;
  }
  window->InitStatusLinks();
  window->registerHelp();
  return window;
}

}  // namespace app
