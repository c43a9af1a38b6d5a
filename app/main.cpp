// SPDX-License-Identifier: BSD-3-Clause
#include "CommandLine.h"
#include "Program.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
  // Answered before the application exists: neither a display nor the viewer is needed.
  if (const auto text = app::informationRequested(app::argumentsAfterName(argc, argv))) {
    std::fputs(qPrintable(*text), stdout);
    return 0;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vorlix-gui"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vorlix GUI"));
  QApplication::setApplicationVersion(QStringLiteral(VORLIX_VERSION));
  // The desktop entry the window belongs to: its app id on Wayland.
  QGuiApplication::setDesktopFileName(QStringLiteral(VORLIX_APP_ID));

  // Every argument but the program's own name goes to the viewer, as it was received.
  app::Program program(QApplication::arguments().mid(1), QApplication::applicationDirPath());
  if (!program.start()) return 1;
  return program.exec();
}
