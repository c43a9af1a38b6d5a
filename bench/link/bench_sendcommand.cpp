// SPDX-License-Identifier: BSD-3-Clause
// Round trip of SendCommand through the link model against a bare QtDBus call of Execute,
// on the same running viewer, in the same run. Run under a private bus:
//   dbus-run-session -- build/bin/bench_sendcommand [calls]
#include "bench/BenchStats.h"
#include "bench/BenchViewer.h"
#include "link/CommandChannel.h"
#include "platform/DBusTransport.h"
#include "platform/dbus/RemoteControlNames.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString kCommand = QStringLiteral("[set menus off]");

double medianMicroseconds(int calls, const std::function<void()>& once) {
  std::vector<double> times;
  times.reserve(static_cast<size_t>(calls));
  for (int i = 0; i < calls; ++i) {
    QElapsedTimer clock;
    clock.start();
    once();
    times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
    // Let the viewer's Status signals be delivered, as they are between user actions.
    QCoreApplication::processEvents();
  }
  std::nth_element(times.begin(), times.begin() + calls / 2, times.end());
  return times[static_cast<size_t>(calls / 2)];
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int calls = argc > 1 ? std::max(11, atoi(argv[1])) : 2001;

  QProcess viewer;
  if (!bench::startViewer(viewer)) return 1;
  // The transport as the front end has it: it speaks only to the viewer started here.
  platform::DBusTransport transport(QDBusConnection::sessionBus(),
                                    [&viewer] { return viewer.processId(); });
  vlink::CommandChannel channel(transport);
  if (!bench::openWhenReady(channel, viewer)) return 1;

  QDBusConnection bus = QDBusConnection::sessionBus();
  auto bare = [&] {
    QDBusMessage message =
        QDBusMessage::createMethodCall(platform::dbus::kBusName, platform::dbus::kObjectPath,
                                       platform::dbus::kInterface, platform::dbus::kMethodExecute);
    message << kCommand;
    bus.call(message, QDBus::Block);
  };
  auto linked = [&] { channel.SendCommand(kCommand); };

  // Warm both paths, then alternate the measured runs so drift hits both alike.
  medianMicroseconds(200, bare);
  medianMicroseconds(200, linked);
  constexpr int kRuns = 5;
  std::vector<double> bareUs, linkUs, ratios;
  for (int run = 0; run < kRuns; ++run) {
    bareUs.push_back(medianMicroseconds(calls, bare));
    linkUs.push_back(medianMicroseconds(calls, linked));
    ratios.push_back(linkUs.back() / bareUs.back());
  }
  std::printf("calls per run: %d, runs: %d (median of each run; min and median over runs)\n", calls,
              kRuns);
  std::printf("bare QtDBus Execute:   min %.1f us, median %.1f us\n", bench::minimum(bareUs),
              bench::median(bareUs));
  std::printf("SendCommand via link:  min %.1f us, median %.1f us\n", bench::minimum(linkUs),
              bench::median(linkUs));
  std::printf("ratio link / bare:     min %.3f, median %.3f\n", bench::minimum(ratios),
              bench::median(ratios));

  channel.SendCommand(QStringLiteral("[quit]"));
  viewer.waitForFinished(5000);
  return 0;
}
