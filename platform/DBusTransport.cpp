#include "DBusTransport.h"

#include "DBusNames.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>

#include <climits>

namespace platform {
namespace {

// Calls wait for the viewer's answer without a time-out of their own.
constexpr int kNoTimeout = INT_MAX;
// Only the first contact is bounded, so that a viewer that hangs at start-up is noticed.
constexpr int kPingTimeoutMs = 1000;

class DBusConversation : public Conversation {
  Q_OBJECT
 public:
  DBusConversation(QDBusConnection connection, QString busName)
      : connection_(std::move(connection)),
        busName_(std::move(busName)),
        watcher_(busName_, connection_, QDBusServiceWatcher::WatchForUnregistration) {
    connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this, [this] { goAway(); });
  }

  ~DBusConversation() override {
    for (const QString& item : subscribed_) disconnectSignal(item);
  }

  bool ping() {
    return !gone_ && call(dbus::kPeerInterface, dbus::kPeerPing, {}, kPingTimeoutMs).type() ==
                         QDBusMessage::ReplyMessage;
  }

  ExecuteResult execute(const QString& command) override {
    if (gone_) return ExecuteResult::Failed;
    const QDBusMessage reply = call(busName_, dbus::kMethodExecute, {command});
    if (reply.type() == QDBusMessage::ReplyMessage) return ExecuteResult::Accepted;
    if (reply.type() == QDBusMessage::ErrorMessage && reply.errorName() == dbus::kErrorRefused)
      return ExecuteResult::Refused;
    return ExecuteResult::Failed;
  }

  std::optional<QString> request(const QString& item) override {
    if (gone_) return std::nullopt;
    const QDBusMessage reply = call(busName_, dbus::kMethodRequest, {item});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
      return std::nullopt;
    return reply.arguments().constFirst().toString();
  }

  bool subscribe(const QString& item) override {
    if (gone_) return false;
    if (subscribed_.contains(item)) return true;
    const bool ok = connection_.connect(busName_, dbus::kObjectPath, busName_,
                                        dbus::kSignalItemChanged, QStringList{item}, QString(),
                                        this, SLOT(onItemChanged(QString, QString)));
    if (ok) subscribed_.append(item);
    return ok;
  }

  void unsubscribe(const QString& item) override {
    if (subscribed_.removeAll(item) > 0) disconnectSignal(item);
  }

 private slots:
  void onItemChanged(const QString& item, const QString& value) {
    if (subscribed_.contains(item)) emit itemChanged(item, value);
  }

 private:
  QDBusMessage call(const QString& interface, const QString& method, const QVariantList& args,
                    int timeoutMs = kNoTimeout) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(busName_, dbus::kObjectPath, interface, method);
    message.setArguments(args);
    return connection_.call(message, QDBus::Block, timeoutMs);
  }

  void disconnectSignal(const QString& item) {
    connection_.disconnect(busName_, dbus::kObjectPath, busName_, dbus::kSignalItemChanged,
                           QStringList{item}, QString(), this,
                           SLOT(onItemChanged(QString, QString)));
  }

  void goAway() {
    if (gone_) return;
    gone_ = true;
    emit peerGone();
  }

  QDBusConnection connection_;
  QString busName_;
  QDBusServiceWatcher watcher_;
  QStringList subscribed_;
  bool gone_ = false;
};

}  // namespace

DBusTransport::DBusTransport(QDBusConnection connection) : connection_(std::move(connection)) {}

std::unique_ptr<Conversation> DBusTransport::open(const QString& service, const QString& topic) {
  if (!connection_.isConnected()) return nullptr;
  auto conversation =
      std::make_unique<DBusConversation>(connection_, dbus::busName(service, topic));
  if (!conversation->ping()) return nullptr;
  return conversation;
}

}  // namespace platform

#include "DBusTransport.moc"
