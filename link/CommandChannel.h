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
  // Sends the text unchanged as one execute and waits for the viewer's answer.
  // False when the viewer refused it or the conversation is not open.
  bool SendCommand(const QString& text);

 signals:
  void linkClosed();

 private:
  ViewerLink link_;
};

}  // namespace vlink
