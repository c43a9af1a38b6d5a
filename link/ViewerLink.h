// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Transport.h"
#include "platform/dbus/RemoteControlNames.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// link/ is namespace vlink: POSIX <unistd.h> declares a function link(), and a namespace of
// that name cannot be declared where it is included.
namespace vlink {

// Every conversation with the viewer uses this link topic: service, "|", topic.
inline const QString ViewerTopic =
    platform::dbus::kService + QLatin1Char('|') + platform::dbus::kTopic;

enum class LinkMode { None = 0, Automatic = 1, Manual = 2, Notify = 3 };

// A conversation with the viewer on one topic and, for a status link, one item.
//   None:      the conversation is ended; nothing arrives.
//   Automatic: the item is subscribed with data; entering delivers the current value at once,
//              and each change raises valueArrived.
//   Manual:    nothing arrives unasked; request() raises valueArrived before it returns.
//   Notify:    each change raises itemChanged without a value; request() as in Manual.
// The current value is the last one received and is kept when the mode goes to None.
class ViewerLink : public QObject {
  Q_OBJECT
 public:
  explicit ViewerLink(platform::Transport& transport, QObject* parent = nullptr);
  ~ViewerLink() override;

  void setTopic(const QString& topic) { topic_ = topic; }
  void setItem(const QString& item) { item_ = item; }
  const QString& topic() const { return topic_; }
  const QString& item() const { return item_; }
  LinkMode mode() const { return mode_; }
  const QString& value() const { return value_; }

  // False when the conversation could not be opened or the item not subscribed or fetched.
  bool setMode(LinkMode mode);
  bool request();
  // Sends a command string in one execute; true only when the viewer accepted it.
  bool execute(const QString& command);
  // Waits for a peer on the topic to appear (see Transport::awaitPeer).
  platform::PeerWait awaitPeer(QDeadlineTimer deadline, const std::function<bool()>& giveUp);

 signals:
  void valueArrived(const QString& value);
  void itemChanged();
  void linkClosed();

 private:
  bool ensureOpen();
  // The service and the topic of the link topic text, or nothing when it has no "|".
  std::optional<std::pair<QString, QString>> serviceAndTopic() const;
  void endConversation();
  void onItemChanged(const QString& item, const QString& value);
  void onPeerGone();

  platform::Transport& transport_;
  std::unique_ptr<platform::Conversation> conversation_;
  QString topic_;
  QString item_;
  QString value_;
  LinkMode mode_ = LinkMode::None;
  bool subscribed_ = false;
};

}  // namespace vlink
