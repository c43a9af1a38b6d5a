// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <QVariant>

// A program's windows read as a screen reader reads them: over the accessibility bus
// (AT-SPI), which the session bus starts on the first request (at-spi2-core).
namespace testing::atspi {

inline const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
inline const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
inline const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// An object on the bus: the connection that serves it and its path.
struct Reference {
  QString service;
  QDBusObjectPath path;
};

inline const QDBusArgument& operator>>(const QDBusArgument& in, Reference& r) {
  in.beginStructure();
  in >> r.service >> r.path;
  in.endStructure();
  return in;
}

// The session's accessibility bus, connected under `name`; `error` says why not when it is
// not connected. A plain call: a QDBusInterface would build a meta-object that QtDBus never
// frees, which the leak checker of the sanitizer build reports.
inline QDBusConnection connectBus(const QString& name, QString* error = nullptr) {
  const QDBusReply<QString> address =
      QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
          "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
  if (!address.isValid()) {
    if (error) *error = address.error().message();
    return QDBusConnection(name);
  }
  return QDBusConnection::connectToBus(address.value(), name);
}

// A method of the object; the reply, or the error that came instead.
inline QDBusMessage call(QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& interface, const QString& method,
                         const QVariantList& arguments = {}, int timeoutMs = 5000) {
  QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
  message.setArguments(arguments);
  return bus.call(message, QDBus::Block, timeoutMs);
}

// A property of the object's Accessible interface, such as "Name". One property a call: Qt
// 6.4's bridge answers Get only (a GetAll makes it read an argument that is not there).
inline QVariant property(QDBusConnection& bus, const QString& service, const QString& path,
                         const QString& name, int timeoutMs = 5000) {
  const QDBusMessage reply =
      call(bus, service, path, kProperties, QStringLiteral("Get"), {kAccessible, name}, timeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage) return {};
  return reply.arguments().value(0).value<QDBusVariant>().variant();
}

// The object's children that the same connection serves.
inline QList<Reference> children(QDBusConnection& bus, const QString& service, const QString& path,
                                 int timeoutMs = 5000) {
  const QDBusMessage reply =
      call(bus, service, path, kAccessible, QStringLiteral("GetChildren"), {}, timeoutMs);
  QList<Reference> found;
  if (reply.type() != QDBusMessage::ReplyMessage) return found;
  const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
  list.beginArray();
  while (!list.atEnd()) {
    Reference child;
    list >> child;
    if (child.service == service) found << child;
  }
  list.endArray();
  return found;
}

// The connection of process `pid` on the bus, once its bridge has joined; empty before.
inline QString serviceOf(QDBusConnection& bus, uint pid) {
  for (const QString& name : bus.interface()->registeredServiceNames().value())
    if (name.startsWith(QLatin1Char(':')) && bus.interface()->servicePid(name).value() == pid)
      return name;
  return {};
}

}  // namespace testing::atspi
