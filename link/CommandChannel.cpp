// SPDX-License-Identifier: BSD-3-Clause
#include "CommandChannel.h"

namespace vlink {

CommandChannel::CommandChannel(platform::Transport& transport, QObject* parent)
    : QObject(parent), link_(transport) {
  // Signal joined to signal: the link's closing is passed on with no slot between.
  connect(&link_, &ViewerLink::linkClosed, this, &CommandChannel::linkClosed);
}

// Ending the old conversation first matters: an open one would be kept, and the new topic ignored.
bool CommandChannel::open(const QString& topic) {
  link_.setMode(LinkMode::None);
  link_.setTopic(topic);
  return link_.setMode(LinkMode::Manual);
}

platform::PeerWait CommandChannel::awaitViewer(const QString& topic, QDeadlineTimer deadline,
                                               const std::function<bool()>& giveUp) {
  link_.setTopic(topic);
  return link_.awaitPeer(deadline, giveUp);
}

// After stopSending the test of stopped_ fails first, so the link is not even asked.
bool CommandChannel::SendCommand(const QString& text) { return !stopped_ && link_.execute(text); }

}  // namespace vlink
