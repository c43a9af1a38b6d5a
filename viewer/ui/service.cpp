// SPDX-License-Identifier: BSD-3-Clause
#include "ui/service.h"

#include "commands/interpreter.h"
#include "platform/dbus/RemoteControlNames.h"
#include "remotecontroladaptor.h"

#include <QDBusError>
#include <QDBusMessage>

namespace vorlix {

namespace dbus = platform::dbus;

RemoteControlService::RemoteControlService(Interpreter& interpreter, QObject* parent)
    : QObject(parent), interpreter_(interpreter) {
  // The adaptor must be a child of this object: ExportAdaptors in publish finds it that way.
  new RemoteControlAdaptor(this);
  connect(&interpreter_, &Interpreter::itemChanged, this, &RemoteControlService::relay);
}

QString RemoteControlService::publish(QDBusConnection bus) {
  const QString& name = dbus::kBusName;
  const QString& path = dbus::kObjectPath;
  if (!bus.isConnected())
    return QStringLiteral("cannot reach the session bus: %1").arg(bus.lastError().message());
  // The object is in place before the name appears, so the first caller finds it.
  if (!bus.registerObject(path, this, QDBusConnection::ExportAdaptors))
    return QStringLiteral("cannot serve %1 on the session bus").arg(path);
  if (!bus.registerService(name)) {
    // Undoes the registration above, so a failed publish leaves no object behind on the
    // connection.
    bus.unregisterObject(path);
    return QStringLiteral("the bus name %1 is already taken; another viewer is running").arg(name);
  }
  return {};
}

void RemoteControlService::Execute(const QString& command) {
  executing_ = true;
  const CommandResult result = interpreter_.execute(command);
  executing_ = false;
  if (calledFromDBus()) {
    // The reply is sent by hand here, because Qt's automatic one would leave only after this slot
    // returns, behind the drawing and the signals.
    setDelayedReply(true);
    const QDBusMessage reply =
        result.accepted ? message().createReply()
                        : message().createErrorReply(dbus::kErrorRefused, result.message);
    connection().send(reply);
  }
  // The caller has its answer; now the new picture, then the subscribers, "Status" last.
  emit answered();
  // The list is emptied before the first signal, so a slot that causes further changes cannot
  // alter the list being walked.
  const auto held = std::exchange(held_, {});
  for (const auto& [item, value] : held) emit ItemChanged(item, value);
}

QString RemoteControlService::Request(const QString& item) {
  if (const auto value = interpreter_.item(item)) return *value;
  // This also marks the call as answered, so the empty string returned below is not sent as a
  // second reply.
  sendErrorReply(dbus::kErrorUnknownItem,
                 QStringLiteral("The viewer has no item \"%1\"").arg(item));
  return {};
}

// For example, two changes during one Execute are held as two pairs and announced in that order,
// after the reply.
void RemoteControlService::relay(const QString& item, const QString& value) {
  if (executing_)
    held_.append({item, value});
  else
    emit ItemChanged(item, value);
}

}  // namespace vorlix
