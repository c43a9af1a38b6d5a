#include "CreateMainWindow.h"

#include "mainwindow/frmMainMenu.h"

#include <QMessageBox>

void ShowStartError() {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Vormak GUI Error"),
                  QStringLiteral("Unable to Start Vorlix"), QMessageBox::Ok);
  box.setObjectName(QStringLiteral("StartError"));
  box.exec();
}

std::unique_ptr<frmMainMenu> CreateMainWindow(platform::Platform& platform) {
  auto window = std::make_unique<frmMainMenu>(platform);
  window->InitSharedState();
  window->ResetStatusPanel();
  if (!window->StartViewer()) {
    ShowStartError();
    return nullptr;
  }
  window->InitStatusLinks();
  window->RegisterHelp();
  return window;
}
