#include "CreateMainWindow.h"
#include "mainwindow/frmMainMenu.h"
#include "platform/DBusTransport.h"
#include "platform/HelpOpener.h"
#include "platform/ProgramStarter.h"
#include "platform/QtFileDialog.h"
#include "platform/ShutdownSignals.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vorlix-gui"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vorlix GUI"));
  QApplication::setApplicationVersion(QStringLiteral(VORLIX_GUI_VERSION));

  platform::QtProgramStarter starter;
  // Only the viewer started here is spoken to.
  platform::DBusTransport transport(QDBusConnection::sessionBus(),
                                    [&starter] { return starter.processId(); });
  platform::DesktopHelpOpener help;
  platform::QtFileDialog files;
  // Every argument but the program's own name goes to the viewer, as it was received.
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  platform::Platform platform{transport, starter, help, files, QApplication::applicationDirPath(),
                              arguments};

  // kill, Ctrl+C and a closed terminal end the program as closing its window does; one that
  // comes during start-up is acted on once the window is there.
  platform::ShutdownSignals shutdownSignals;
  const std::unique_ptr<mainmenu::frmMainMenu> window = app::createMainWindow(platform);
  if (!window) return 1;
  QObject::connect(window.get(), &mainmenu::frmMainMenu::programEnded, &app, &QApplication::quit,
                   Qt::QueuedConnection);
  QObject::connect(&shutdownSignals, &platform::ShutdownSignals::requested, window.get(),
                   &QWidget::close);
  shutdownSignals.listen();
  window->show();
  return app.exec();
}
