#pragma once

#include "Transport.h"

#include <QDBusConnection>

namespace platform {

// The conversation carried over a D-Bus bus (the user's session bus in production).
class DBusTransport : public Transport {
 public:
  explicit DBusTransport(QDBusConnection connection = QDBusConnection::sessionBus());
  std::unique_ptr<Conversation> open(const QString& service, const QString& topic) override;

 private:
  QDBusConnection connection_;
};

}  // namespace platform
