// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/dbus/RemoteControlNames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace testing {

// The real viewer on the test's private session bus, reached as any other program reaches it.
inline const QString kViewerBusName = QStringLiteral("Vorlix.RemoteControl");

inline bool viewerOnBus() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(kViewerBusName);
}

// The process that owns the viewer's bus name, or 0 when none does.
inline qint64 viewerPid() {
  const QDBusReply<uint> pid =
      QDBusConnection::sessionBus().interface()->servicePid(kViewerBusName);
  return pid.isValid() ? pid.value() : 0;
}

// Calls `method` ("Execute", "Request") of the viewer with one text argument.
inline QDBusMessage callViewer(const QString& method, const QString& argument) {
  QDBusMessage message = QDBusMessage::createMethodCall(kViewerBusName, platform::dbus::kObjectPath,
                                                        kViewerBusName, method);
  message << argument;
  return QDBusConnection::sessionBus().call(message);
}

}  // namespace testing
