// SPDX-License-Identifier: BSD-3-Clause
#include "ViewerLink.h"

namespace vlink {

// The transport is held by reference and must outlive the link; no conversation is opened until
// setMode asks for one.
ViewerLink::ViewerLink(platform::Transport& transport, QObject* parent)
    : QObject(parent), transport_(transport) {}

ViewerLink::~ViewerLink() = default;

// Splits at the first bar, so "a|b|c" gives "a" and "b|c", and "|b" gives an empty service rather
// than nothing.
std::optional<std::pair<QString, QString>> ViewerLink::serviceAndTopic() const {
  const qsizetype bar = topic_.indexOf(QLatin1Char('|'));
  if (bar < 0) return std::nullopt;
  return std::pair{topic_.left(bar), topic_.mid(bar + 1)};
}

// A topic without a bar is answered Absent at once, without waiting for the deadline.
platform::PeerWait ViewerLink::awaitPeer(QDeadlineTimer deadline,
                                         const std::function<bool()>& giveUp) {
  const auto names = serviceAndTopic();
  if (!names) return platform::PeerWait::Absent;
  return transport_.awaitPeer(names->first, names->second, deadline, giveUp);
}

// An open conversation is reused as it is, so a topic set meanwhile takes effect after the mode
// has gone through None.
bool ViewerLink::ensureOpen() {
  if (conversation_) return true;
  const auto names = serviceAndTopic();
  if (!names) return false;
  conversation_ = transport_.open(names->first, names->second);
  if (!conversation_) return false;
  connect(conversation_.get(), &platform::Conversation::itemChanged, this,
          &ViewerLink::onItemChanged);
  connect(conversation_.get(), &platform::Conversation::peerGone, this, &ViewerLink::onPeerGone);
  return true;
}

// Unsubscribes by the present item_, so the item must not change while subscribed. Harmless when
// nothing is open.
void ViewerLink::endConversation() {
  if (conversation_ && subscribed_) conversation_->unsubscribe(item_);
  subscribed_ = false;
  conversation_.reset();
}

bool ViewerLink::setMode(LinkMode mode) {
  if (mode == LinkMode::None) {
    endConversation();
    mode_ = LinkMode::None;
    return true;
  }
  // A failed opening leaves mode_ as it was.
  if (!ensureOpen()) return false;
  const bool wantsSubscription = mode == LinkMode::Automatic || mode == LinkMode::Notify;
  // Automatic to Manual drops the subscription; Automatic to Notify keeps it and changes what
  // onItemChanged does.
  if (!wantsSubscription && subscribed_) {
    conversation_->unsubscribe(item_);
    subscribed_ = false;
  }
  if (wantsSubscription && !subscribed_) {
    subscribed_ = conversation_->subscribe(item_);
    if (!subscribed_) return false;
  }
  // The mode is in force before the first value arrives, so a handler of that value
  // already sees the link as automatic.
  mode_ = mode;
  // If this first fetch fails the result is false, yet the mode and the subscription stay.
  if (mode == LinkMode::Automatic) return request();
  return true;
}

// Works in any mode but None. On failure value_ keeps the last value received.
bool ViewerLink::request() {
  if (mode_ == LinkMode::None || !conversation_) return false;
  const std::optional<QString> answer = conversation_->request(item_);
  if (!answer) return false;
  value_ = *answer;
  emit valueArrived(value_);
  return true;
}

bool ViewerLink::execute(const QString& command) {
  if (!conversation_) return false;
  return conversation_->execute(command) == platform::ExecuteResult::Accepted;
}

// News of another item, or in a mode other than Automatic and Notify, is dropped.
void ViewerLink::onItemChanged(const QString& item, const QString& value) {
  if (item != item_) return;
  if (mode_ == LinkMode::Automatic) {
    value_ = value;
    emit valueArrived(value_);
  } else if (mode_ == LinkMode::Notify) {
    emit itemChanged();
  }
}

// Runs inside a signal of the conversation itself, so deleting it outright would destroy the
// sender in mid-call. linkClosed goes out last: its handlers see mode None and can open anew.
void ViewerLink::onPeerGone() {
  // The peer's end: drop the dead conversation once control is back with the link owner.
  conversation_.release()->deleteLater();
  subscribed_ = false;
  mode_ = LinkMode::None;
  emit linkClosed();
}

}  // namespace vlink
