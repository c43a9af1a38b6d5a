// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "link/CommandChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStringList>

#include <cstdio>

namespace bench {

// Starts the viewer beside the benchmark, drawing off screen, with `arguments`. False, and
// said on stderr, when it does not start.
inline bool startViewer(QProcess& viewer, const QStringList& arguments = {}) {
  viewer.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/vorlix"));
  viewer.setArguments(arguments);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  viewer.setProcessEnvironment(environment);
  viewer.start();
  if (viewer.waitForStarted()) return true;
  std::fprintf(stderr, "cannot start the viewer\n");
  return false;
}

// Opens the command conversation as soon as the viewer has joined the bus, within 10 s. False,
// and said on stderr, when it does not join or exits first.
inline bool openWhenReady(vlink::CommandChannel& channel, const QProcess& viewer) {
  const auto exited = [&viewer] { return viewer.state() == QProcess::NotRunning; };
  if (channel.awaitViewer(vlink::ViewerTopic, QDeadlineTimer(10000), exited) ==
          platform::PeerWait::Ready &&
      channel.open(vlink::ViewerTopic))
    return true;
  std::fprintf(stderr, "the viewer did not join the bus\n");
  return false;
}

}  // namespace bench
