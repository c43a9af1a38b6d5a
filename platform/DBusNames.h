#pragma once

#include <QString>

// Every D-Bus name of the conversation with the viewer, in one place.
namespace platform::dbus {

inline const QString kObjectPath = QStringLiteral("/RemoteControl");
inline const QString kErrorRefused = QStringLiteral("Vorlix.Error.Refused");
inline const QString kErrorUnknownItem = QStringLiteral("Vorlix.Error.UnknownItem");
inline const QString kMethodExecute = QStringLiteral("Execute");
inline const QString kMethodRequest = QStringLiteral("Request");
inline const QString kSignalItemChanged = QStringLiteral("ItemChanged");
inline const QString kPeerInterface = QStringLiteral("org.freedesktop.DBus.Peer");
inline const QString kPeerPing = QStringLiteral("Ping");

// A conversation's service and topic name both the bus name and the interface:
// service "Vorlix", topic "RemoteControl" -> "Vorlix.RemoteControl".
inline QString busName(const QString& service, const QString& topic) {
  return service + QLatin1Char('.') + topic;
}

}  // namespace platform::dbus
