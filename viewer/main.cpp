#include "interpreter.h"
#include "service.h"
#include "viewerwindow.h"

#include <QApplication>
#include <QDBusConnection>

#include <cstdio>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("vorlix"));

  vorlix::Interpreter interpreter;
  vorlix::RemoteControlService service(interpreter);

  // A molecule named on the command line is loaded before the viewer joins the bus, so
  // the first caller already finds its name.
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

  const QString failure = service.publish(QDBusConnection::sessionBus());
  if (!failure.isEmpty()) {
    std::fprintf(stderr, "vorlix: %s\n", qPrintable(failure));
    return 1;
  }

  vorlix::ViewerWindow window(interpreter);
  if (!startupProblem.isEmpty()) window.showStartupProblem(startupProblem);
  // Quit only once the reply to "[quit]" and its Status change have gone out.
  QObject::connect(&interpreter, &vorlix::Interpreter::quitRequested, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  window.show();
  return app.exec();
}
