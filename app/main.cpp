#include "Program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vorlix-gui"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vorlix GUI"));
  QApplication::setApplicationVersion(QStringLiteral(VORLIX_GUI_VERSION));

  // Every argument but the program's own name goes to the viewer, as it was received.
  app::Program program(QApplication::arguments().mid(1), QApplication::applicationDirPath());
  if (!program.start()) return 1;
  return program.exec();
}
