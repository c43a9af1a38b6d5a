// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "ViewerLink.h"

#include <QObject>
#include <QString>

namespace vlink {

// The command conversation: execute transactions only, no item.
class CommandChannel : public QObject {
  Q_OBJECT
 public:
  explicit CommandChannel(platform::Transport& transport, QObject* parent = nullptr);

  // Opens the conversation on the topic (manual mode); false when the viewer does not answer.
  bool open(const QString& topic);
  // The program is ending: from here on SendCommand sends nothing and fails.
  void stopSending() { stopped_ = true; }
  // Waits until a viewer for the topic is on hand to be opened (see Transport::awaitPeer).
  platform::PeerWait awaitViewer(const QString& topic, QDeadlineTimer deadline,
                                 const std::function<bool()>& giveUp);
  // Sends the text unchanged as one execute and waits for the viewer's answer.
  // False when the viewer refused it or the conversation is not open.
  bool SendCommand(const QString& text);

 signals:
  void linkClosed();

 private:
  ViewerLink link_;
  bool stopped_ = false;
};

}  // namespace vlink
