#pragma once

#include <QObject>
#include <QString>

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

class Transport {
 public:
  virtual ~Transport() = default;
  // Opens a conversation with the service on the topic; nullptr when no peer answers.
  virtual std::unique_ptr<Conversation> open(const QString& service, const QString& topic) = 0;
};

}  // namespace platform
