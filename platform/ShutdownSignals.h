// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal delivered by the event loop. The system
// handler only writes a byte into a pipe; everything else happens on the user-interface
// thread. The signals are caught from construction on, and those that came before listen()
// are delivered once it is called. One instance at a time; it puts the default handlers back
// when destroyed.
class ShutdownSignals : public QObject {
  Q_OBJECT
 public:
  explicit ShutdownSignals(QObject* parent = nullptr);
  ~ShutdownSignals() override;

  // From here on the event loop raises requested.
  void listen();

 signals:
  void requested();

 private:
  void onPipeReadable();

  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
