// SPDX-License-Identifier: BSD-3-Clause
#include "ProgramStarter.h"

#include <QProcess>

#include <sys/prctl.h>
#include <unistd.h>
#include <csignal>

namespace platform {
namespace {

// A child told to quit is given this long to go on its own before it is ended. A sanitizer
// build's child writes its leak report as it exits, which takes longer than the exit itself.
#ifdef VORLIX_SANITIZED_CHILD
constexpr int kQuitGraceMs = 5000;
#else
constexpr int kQuitGraceMs = 1000;
#endif

}  // namespace

QtProgramStarter::QtProgramStarter() = default;

QtProgramStarter::~QtProgramStarter() {
  if (!process_ || process_->state() == QProcess::NotRunning) return;
  if (process_->waitForFinished(kQuitGraceMs)) return;
  process_->kill();
  process_->waitForFinished();
}

bool QtProgramStarter::start(const QString& program, const QStringList& arguments) {
  if (process_ && process_->program() == program && process_->arguments() == arguments)
    return started_;
  process_ = std::make_unique<QProcess>();
  process_->setProgram(program);
  process_->setArguments(arguments);
  // The child speaks to the same terminal as this program, as if started on its own.
  process_->setProcessChannelMode(QProcess::ForwardedChannels);
  process_->setInputChannelMode(QProcess::ForwardedInputChannel);
  const pid_t parent = ::getpid();
  // Runs in the child between fork and exec: only async-signal-safe calls. SIGKILL, since a
  // child busy or blocking signals must still go. A parent that died before the prctl took
  // effect is seen as a new parent process.
  process_->setChildProcessModifier([parent] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(127);
  });
  process_->start();
  started_ = process_->waitForStarted();
  return started_;
}

bool QtProgramStarter::hasExited() const {
  return process_ && process_->state() == QProcess::NotRunning;
}

qint64 QtProgramStarter::processId() const { return process_ ? process_->processId() : 0; }

}  // namespace platform
