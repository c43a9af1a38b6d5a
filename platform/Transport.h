// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

enum class ExecuteResult { Accepted, Refused, Failed };

// One open conversation with the viewer. Calls block until the viewer has answered.
class Conversation : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  virtual ExecuteResult execute(const QString& command) = 0;
  // The item's current value, or nothing when the viewer has no such item or the call failed.
  virtual std::optional<QString> request(const QString& item) = 0;
  // Changes of a subscribed item are raised as itemChanged; whether the value is used
  // (hot) or only the change (warm) is the caller's affair.
  virtual bool subscribe(const QString& item) = 0;
  virtual void unsubscribe(const QString& item) = 0;

 signals:
  void itemChanged(const QString& item, const QString& value);
  // The peer has gone away; the conversation is dead from here on.
  void peerGone();
};

// How the wait for a peer ended: it is there, another program than ours holds its place,
// or it did not come (the deadline passed or the wait was given up).
enum class PeerWait { Ready, Foreign, Absent };

class Transport {
 public:
  virtual ~Transport() = default;
  // Opens a conversation with the service on the topic; nullptr when no peer answers or the
  // peer is not one this transport accepts.
  virtual std::unique_ptr<Conversation> open(const QString& service, const QString& topic) = 0;
  // Waits, running the event loop, until a peer for the service and topic is there, the
  // deadline passes or giveUp() turns true; it returns as soon as the peer appears.
  virtual PeerWait awaitPeer(const QString& service, const QString& topic, QDeadlineTimer deadline,
                             const std::function<bool()>& giveUp) = 0;
};

}  // namespace platform
