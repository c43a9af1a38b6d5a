// SPDX-License-Identifier: BSD-3-Clause
#include "DBusTransport.h"

#include "platform/dbus/RemoteControlNames.h"
#include "remotecontrolproxy.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QTimer>

#include <climits>
#include <cstdio>

namespace platform {
namespace {

// Calls wait for the viewer's answer without a time-out of their own.
constexpr int kNoTimeout = INT_MAX;
// Only the first contact is bounded, so that a viewer that hangs at start-up is noticed.
constexpr int kPingTimeoutMs = 1000;
// How often a wait for a peer looks whether the caller has given up; the peer's arrival
// itself ends the wait at once.
constexpr int kGiveUpPollMs = 10;

// Speaks to the one connection that owned the service's name when it was opened: should the
// name pass to anyone else, the peer is gone.
class DBusConversation : public Conversation {
  Q_OBJECT
 public:
  DBusConversation(QDBusConnection connection, const QString& busName, QString owner)
      : connection_(std::move(connection)),
        owner_(std::move(owner)),
        proxy_(owner_, dbus::kObjectPath, connection_),
        watcher_(busName, connection_, QDBusServiceWatcher::WatchForOwnerChange) {
    proxy_.setTimeout(kNoTimeout);
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
              if (newOwner != owner_) goAway();
            });
  }

  bool ping() {
    QDBusMessage message = QDBusMessage::createMethodCall(owner_, dbus::kObjectPath,
                                                          dbus::kPeerInterface, dbus::kPeerPing);
    return !gone_ && connection_.call(message, QDBus::Block, kPingTimeoutMs).type() ==
                         QDBusMessage::ReplyMessage;
  }

  // waitForFinished blocks without running the event loop: signals that arrive meanwhile are
  // delivered afterwards, in order.
  ExecuteResult execute(const QString& command) override {
    if (gone_) return ExecuteResult::Failed;
    QDBusPendingReply<> reply = proxy_.Execute(command);
    reply.waitForFinished();
    if (!reply.isError()) return ExecuteResult::Accepted;
    return reply.error().name() == dbus::kErrorRefused ? ExecuteResult::Refused
                                                       : ExecuteResult::Failed;
  }

  std::optional<QString> request(const QString& item) override {
    if (gone_) return std::nullopt;
    QDBusPendingReply<QString> reply = proxy_.Request(item);
    reply.waitForFinished();
    if (!reply.isValid()) return std::nullopt;
    return reply.value();
  }

  bool subscribe(const QString& item) override {
    if (gone_) return false;
    if (subscribed_.contains(item)) return true;
    // The proxy hears every change of the object; only the subscribed items are passed on.
    if (subscribed_.isEmpty())
      relay_ = connect(&proxy_, &RemoteControlProxy::ItemChanged, this,
                       &DBusConversation::onItemChanged);
    subscribed_.append(item);
    return true;
  }

  void unsubscribe(const QString& item) override {
    if (subscribed_.removeAll(item) > 0 && subscribed_.isEmpty()) disconnect(relay_);
  }

 private:
  void onItemChanged(const QString& item, const QString& value) {
    if (!gone_ && subscribed_.contains(item)) emit itemChanged(item, value);
  }

  void goAway() {
    if (gone_) return;
    gone_ = true;
    emit peerGone();
  }

  QDBusConnection connection_;
  QString owner_;
  RemoteControlProxy proxy_;
  QDBusServiceWatcher watcher_;
  QMetaObject::Connection relay_;
  QStringList subscribed_;
  bool gone_ = false;
};

}  // namespace

DBusTransport::DBusTransport(QDBusConnection connection, AcceptedOwner acceptedOwner)
    : connection_(std::move(connection)), acceptedOwner_(std::move(acceptedOwner)) {}

std::optional<QString> DBusTransport::ownerOf(const QString& busName) const {
  const QDBusReply<QString> owner = connection_.interface()->serviceOwner(busName);
  if (!owner.isValid() || owner.value().isEmpty()) return std::nullopt;
  return owner.value();
}

bool DBusTransport::acceptsOwner(const QString& busName, const QString& owner) const {
  if (!acceptedOwner_ || owner == acceptedConnection_) return true;
  const qint64 accepted = acceptedOwner_();
  const QDBusReply<uint> pid = connection_.interface()->servicePid(owner);
  if (pid.isValid() && accepted > 0 && qint64(pid.value()) == accepted) {
    acceptedConnection_ = owner;
    return true;
  }
  // Another program holds the name (an older viewer, or anything else): it is sent nothing.
  // One write, so that the line is not broken up by what the started viewer writes.
  const QString holder = pid.isValid() ? QStringLiteral("process %1").arg(pid.value())
                                       : QStringLiteral("an unknown process");
  const QByteArray line = QStringLiteral(
                              "%1: %2 is served by %3, not by the viewer started as "
                              "process %4\n")
                              .arg(QCoreApplication::applicationName(), busName, holder)
                              .arg(accepted)
                              .toLocal8Bit();
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
  return false;
}

std::unique_ptr<Conversation> DBusTransport::open(const QString& service, const QString& topic) {
  if (!connection_.isConnected()) return nullptr;
  const QString name = dbus::busName(service, topic);
  const std::optional<QString> owner = ownerOf(name);
  if (!owner || !acceptsOwner(name, *owner)) return nullptr;
  auto conversation = std::make_unique<DBusConversation>(connection_, name, *owner);
  if (*owner != answeredConnection_) {
    if (!conversation->ping()) return nullptr;
    answeredConnection_ = *owner;
  }
  return conversation;
}

PeerWait DBusTransport::awaitPeer(const QString& service, const QString& topic,
                                  QDeadlineTimer deadline, const std::function<bool()>& giveUp) {
  if (!connection_.isConnected()) return PeerWait::Absent;
  const QString name = dbus::busName(service, topic);
  // Watching before the first look leaves no gap in which the name could be taken unseen.
  QDBusServiceWatcher watcher(name, connection_, QDBusServiceWatcher::WatchForRegistration);
  QEventLoop loop;
  bool look = true;
  QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, [&] {
    look = true;
    loop.quit();
  });
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, &QEventLoop::quit);
  poll.start(kGiveUpPollMs);
  for (;;) {
    if (look) {
      look = false;
      if (const std::optional<QString> owner = ownerOf(name))
        return acceptsOwner(name, *owner) ? PeerWait::Ready : PeerWait::Foreign;
    }
    if (giveUp() || deadline.hasExpired()) return PeerWait::Absent;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
}

}  // namespace platform

#include "DBusTransport.moc"
