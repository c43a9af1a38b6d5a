// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

// The names of the viewer's D-Bus contract, Vorlix.RemoteControl.xml beside this file, for both
// programs: the viewer serves them, the front end calls them. Header-only and QtCore only.
namespace platform::dbus {

// A conversation's service and topic name both the bus name and the interface:
// service "Vorlix", topic "RemoteControl" -> "Vorlix.RemoteControl".
inline QString busName(const QString& service, const QString& topic) {
  return service + QLatin1Char('.') + topic;
}

inline const QString kService = QStringLiteral("Vorlix");
inline const QString kTopic = QStringLiteral("RemoteControl");
inline const QString kBusName = busName(kService, kTopic);
inline const QString kInterface = kBusName;
inline const QString kObjectPath = QStringLiteral("/RemoteControl");

inline const QString kMethodExecute = QStringLiteral("Execute");
inline const QString kMethodRequest = QStringLiteral("Request");
// An Execute refused, with the reason as the message; a Request of an item there is not.
inline const QString kErrorRefused = QStringLiteral("Vorlix.Error.Refused");
inline const QString kErrorUnknownItem = QStringLiteral("Vorlix.Error.UnknownItem");

// The items that Request answers and ItemChanged announces.
inline const QString kItemName = QStringLiteral("Name");
inline const QString kItemCount = QStringLiteral("Count");
inline const QString kItemPick = QStringLiteral("Pick");
inline const QString kItemPickXYZ = QStringLiteral("PickXYZ");
inline const QString kItemStatus = QStringLiteral("Status");
// The viewer window's drawing area: width and height in pixels, joined by a tab character.
inline const QString kItemWindowSize = QStringLiteral("WindowSize");

// The bus's own interface, whose Ping tells whether a peer is still there.
inline const QString kPeerInterface = QStringLiteral("org.freedesktop.DBus.Peer");
inline const QString kPeerPing = QStringLiteral("Ping");

}  // namespace platform::dbus
