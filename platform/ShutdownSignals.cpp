// SPDX-License-Identifier: BSD-3-Clause
#include "ShutdownSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>

namespace platform {
namespace {

constexpr std::array kShutdownSignals = {SIGTERM, SIGINT, SIGHUP};

// Written only while no handler is installed; the handler reads it.
volatile sig_atomic_t writeEnd = -1;

void onShutdownSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a pending request, so a failed write loses nothing.
  [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
  errno = saved;
}

}  // namespace

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent) {
  // Close-on-exec, so a started program does not hold the pipe.
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  writeEnd = pipe_[1];
  notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
  notifier_->setEnabled(false);
  connect(notifier_, &QSocketNotifier::activated, this, &ShutdownSignals::onPipeReadable);
  struct sigaction action {};
  action.sa_handler = onShutdownSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : kShutdownSignals) ::sigaction(signal, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals() {
  if (pipe_[0] < 0) return;
  delete notifier_;
  for (const int signal : kShutdownSignals) std::signal(signal, SIG_DFL);
  writeEnd = -1;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void ShutdownSignals::listen() {
  if (notifier_) notifier_->setEnabled(true);
}

void ShutdownSignals::onPipeReadable() {
  char bytes[64];
  while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
  }
  emit requested();
}

}  // namespace platform
