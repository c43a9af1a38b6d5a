// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "Transport.h"

#include <QDBusConnection>

#include <functional>

namespace platform {

// The conversation carried over a D-Bus bus (the user's session bus in production).
class DBusTransport : public Transport {
 public:
  // The process that must own a service's bus name for this transport to speak to it;
  // an empty function accepts any owner.
  using AcceptedOwner = std::function<qint64()>;

  explicit DBusTransport(QDBusConnection connection = QDBusConnection::sessionBus(),
                         AcceptedOwner acceptedOwner = {});
  std::unique_ptr<Conversation> open(const QString& service, const QString& topic) override;
  PeerWait awaitPeer(const QString& service, const QString& topic, QDeadlineTimer deadline,
                     const std::function<bool()>& giveUp) override;

 private:
  // The unique name of the name's owner, when it has one.
  std::optional<QString> ownerOf(const QString& busName) const;
  // False, with the reason on standard error, when the owner is not the accepted process.
  bool acceptsOwner(const QString& busName, const QString& owner) const;

  QDBusConnection connection_;
  AcceptedOwner acceptedOwner_;
  // The last owner whose process was accepted, and the last that answered a first contact:
  // the next conversations with the same owner skip those round trips.
  mutable QString acceptedConnection_;
  QString answeredConnection_;
};

}  // namespace platform
