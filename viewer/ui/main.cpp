// SPDX-License-Identifier: BSD-3-Clause
#include "commands/interpreter.h"
#include "ui/service.h"
#include "ui/viewerwindow.h"

#include <QApplication>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// `--help` or `--version` as the one argument is answered before the application exists, so
// it needs no display; any other argument is a molecule file.
const char* informationRequested(int argc, char* argv[]) {
  if (argc != 2) return nullptr;
  if (std::strcmp(argv[1], "--version") == 0) return "vorlix " VORLIX_VERSION "\n";
  if (std::strcmp(argv[1], "--help") == 0)
    return "Usage: vorlix [FILE]\n"
           "Molecular graphics viewer. It loads FILE in the format that the file's extension\n"
           "names and obeys bracketed commands on the session bus as Vorlix.RemoteControl.\n"
           "The manual, vorlix.html (beside the programs, or in share/doc/vorlix-gui/ when\n"
           "installed), lists the formats and the commands.\n"
           "\n"
           "  --help     show this text and exit (only as the one argument)\n"
           "  --version  show the version and exit (only as the one argument)\n";
  return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const char* text = informationRequested(argc, argv)) {
    std::fputs(text, stdout);
    return 0;
  }
  // The viewer has no desktop entry of its own: it comes with the front end, whose entry its
  // window names, so that the desktop shows both windows under that one icon: on Wayland by
  // the app id, on X by the instance part of the window class, which the entry's
  // StartupWMClass gives (the front end's program name).
  if (!qEnvironmentVariableIsSet("RESOURCE_NAME")) qputenv("RESOURCE_NAME", "vorlix-gui");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vorlix"));
  QGuiApplication::setDesktopFileName(QStringLiteral(VORLIX_APP_ID));
  // Qt reads the system's fonts when the first widget needs one; read on a thread of their
  // own (the font database is thread-safe) while the name is taken and the file read, they
  // are there when the window is made.
  std::thread fontReader([] { QFontDatabase::families(); });

  vorlix::Interpreter interpreter;
  vorlix::RemoteControlService service(interpreter);

  // The name is taken before a molecule named on the command line is read, so that a big
  // file never looks like a viewer that failed to start: calls that come meanwhile wait in
  // the bus queue until the load is done, and the name is the loaded molecule's by then.
  const QString failure = service.publish(QDBusConnection::sessionBus());
  if (!failure.isEmpty()) {
    std::fprintf(stderr, "vorlix: %s\n", qPrintable(failure));
    fontReader.join();
    return 1;
  }
  const QStringList arguments = QCoreApplication::arguments().mid(1);
  QString startupProblem;
  if (!arguments.isEmpty()) {
    const vorlix::CommandResult loaded =
        interpreter.executeCommand(QStringLiteral("load ") + arguments.first());
    if (!loaded.accepted) {
      startupProblem = loaded.message;
      std::fprintf(stderr, "vorlix: %s\n", qPrintable(loaded.message));
    }
    if (arguments.size() > 1)
      std::fprintf(stderr, "vorlix: only the first file is loaded; the others are ignored\n");
  }

  vorlix::ViewerWindow window(interpreter);
  window.drawAfterAnswers(service);
  if (!startupProblem.isEmpty()) window.showStartupProblem(startupProblem);
  // Quit only once the reply to "[quit]" and its Status change have gone out.
  QObject::connect(&interpreter, &vorlix::Interpreter::quitRequested, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  // The allocator keeps what the viewer frees for its own later use instead of giving it back,
  // so each short-lived peak (a frame, a written picture, a load) would stay resident for good.
  // Every few seconds the memory it holds free goes back to the system.
  QTimer releaseFreed;
  QObject::connect(&releaseFreed, &QTimer::timeout, [] { malloc_trim(0); });
  releaseFreed.start(10000);
  // Shown from the event loop once the calls that came while the window was made are
  // answered: the callers do not wait for the window's first paint.
  QMetaObject::invokeMethod(
      &window,
      [&window] {
        QCoreApplication::processEvents();
        window.show();
      },
      Qt::QueuedConnection);
  const int status = app.exec();
  fontReader.join();
  return status;
}
