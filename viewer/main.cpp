#include "interpreter.h"
#include "service.h"
#include "viewerwindow.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusError>

#include <cstdio>

namespace {

constexpr auto kServiceName = "Vorlix.RemoteControl";
constexpr auto kObjectPath = "/RemoteControl";

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorlix"));

    vorlix::Interpreter interpreter;
    vorlix::RemoteControlService service(interpreter);

    // A molecule named on the command line is loaded before the viewer joins the bus, so
    // the first caller already finds its name.
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty()) {
        const vorlix::CommandResult loaded =
            interpreter.executeCommand(QStringLiteral("load ") + arguments.first());
        if (!loaded.accepted)
            std::fprintf(stderr, "vorlix: %s\n", qPrintable(loaded.message));
        if (arguments.size() > 1)
            std::fprintf(stderr, "vorlix: only the first file is loaded; the others are ignored\n");
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "vorlix: cannot reach the session bus: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    // The object is in place before the name appears, so the first caller finds it.
    if (!bus.registerObject(QLatin1String(kObjectPath), &service,
                            QDBusConnection::ExportAdaptors)) {
        std::fprintf(stderr, "vorlix: cannot serve %s on the session bus\n", kObjectPath);
        return 1;
    }
    if (!bus.registerService(QLatin1String(kServiceName))) {
        std::fprintf(stderr,
                     "vorlix: the bus name %s is already taken; another viewer is running\n",
                     kServiceName);
        return 1;
    }

    vorlix::ViewerWindow window(interpreter);
    // Quit only once the reply to "[quit]" and its Status change have gone out.
    QObject::connect(&interpreter, &vorlix::Interpreter::quitRequested, &app,
                     &QCoreApplication::quit, Qt::QueuedConnection);
    window.show();
    return app.exec();
}
