#pragma once

#include "platform/DBusNames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace testing {

// The real viewer on the test's private session bus, reached as any other program reaches it.
inline const QString kViewerBusName = QStringLiteral("Vorlix.RemoteControl");

inline bool viewerOnBus() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(kViewerBusName);
}

// Calls `method` ("Execute", "Request") of the viewer with one text argument.
inline QDBusMessage callViewer(const QString& method, const QString& argument) {
  QDBusMessage message = QDBusMessage::createMethodCall(kViewerBusName, platform::dbus::kObjectPath,
                                                        kViewerBusName, method);
  message << argument;
  return QDBusConnection::sessionBus().call(message);
}

}  // namespace testing
