// SPDX-License-Identifier: BSD-3-Clause
// The Spin dialog against the real viewer on the sample molecule: steps per second over a
// spin of 10 s, against the most the pacing allows, 1 / (viewer step time + 100 ms), with the
// viewer's step time (a step's execute until its Status notification) measured in the same
// spin. Run under a private bus:
//   dbus-run-session -- build/bin/bench_spin [spins] [seconds]
#include "bench/BenchStats.h"
#include "bench/BenchViewer.h"
#include "dialogs/view/frmSpin.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"
#include "platform/DBusTransport.h"
#include "platform/dbus/RemoteControlNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// What one spin saw: when each step went out, and how long the viewer took to report it.
struct Timing {
  QElapsedTimer clock;
  qint64 stepSentNs = -1;
  qint64 firstStepNs = 0;
  qint64 lastStepNs = 0;
  int steps = 0;
  std::vector<double> stepMs;
};

// Passes everything through to the viewer and times the steps and their notifications.
class TimedConversation : public platform::Conversation {
 public:
  TimedConversation(std::unique_ptr<platform::Conversation> inner, Timing& timing)
      : inner_(std::move(inner)), timing_(timing) {
    connect(inner_.get(), &Conversation::itemChanged, this,
            [this](const QString& item, const QString& value) {
              if (item == platform::dbus::kItemStatus && timing_.stepSentNs >= 0) {
                timing_.stepMs.push_back(double(timing_.clock.nsecsElapsed() - timing_.stepSentNs) /
                                         1e6);
                timing_.stepSentNs = -1;
              }
              emit itemChanged(item, value);
            });
    connect(inner_.get(), &Conversation::peerGone, this, &Conversation::peerGone);
  }
  platform::ExecuteResult execute(const QString& command) override {
    if (command.startsWith(QLatin1String("[rotate"))) {
      timing_.stepSentNs = timing_.clock.nsecsElapsed();
      if (timing_.steps++ == 0) timing_.firstStepNs = timing_.stepSentNs;
      timing_.lastStepNs = timing_.stepSentNs;
    }
    return inner_->execute(command);
  }
  std::optional<QString> request(const QString& item) override { return inner_->request(item); }
  bool subscribe(const QString& item) override { return inner_->subscribe(item); }
  void unsubscribe(const QString& item) override { inner_->unsubscribe(item); }

 private:
  std::unique_ptr<platform::Conversation> inner_;
  Timing& timing_;
};

class TimedTransport : public platform::Transport {
 public:
  explicit TimedTransport(Timing& timing) : timing_(timing) {}
  std::unique_ptr<platform::Conversation> open(const QString& service,
                                               const QString& topic) override {
    auto inner = bus_.open(service, topic);
    if (!inner) return nullptr;
    return std::make_unique<TimedConversation>(std::move(inner), timing_);
  }
  platform::PeerWait awaitPeer(const QString& service, const QString& topic,
                               QDeadlineTimer deadline,
                               const std::function<bool()>& giveUp) override {
    return bus_.awaitPeer(service, topic, deadline, giveUp);
  }

 private:
  platform::DBusTransport bus_;
  Timing& timing_;
};

}  // namespace

int main(int argc, char* argv[]) {
  // The dialog is driven here, not looked at.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int spins = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;

  QProcess viewer;
  if (!bench::startViewer(viewer, {QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb")})) return 1;
  Timing timing;
  timing.clock.start();
  TimedTransport transport(timing);
  vlink::CommandChannel channel(transport);
  if (!bench::openWhenReady(channel, viewer)) return 1;
  vlink::SharedState state;
  vlink::InitSharedState(state);
  view::frmSpin spin(channel, state, transport, nullptr);
  spin.show();
  spin.findChild<QScrollBar*>(QStringLiteral("scrlXRate"))->setValue(5);
  spin.findChild<QScrollBar*>(QStringLiteral("scrlYRate"))->setValue(3);
  auto* start = spin.findChild<QAbstractButton*>(QStringLiteral("cmdStart"));
  auto* stop = spin.findChild<QAbstractButton*>(QStringLiteral("cmdStop"));

  std::vector<double> ratios;
  std::printf("spin  steps/s  step ms (median)  limit steps/s  ratio\n");
  for (int run = 1; run <= spins; ++run) {
    timing.steps = 0;
    timing.stepMs.clear();
    start->click();
    QEventLoop spinning;
    QTimer::singleShot(seconds * 1000, &spinning, &QEventLoop::quit);
    spinning.exec();
    // Steps per second between the first step and the last, so that neither end counts a
    // part of a period.
    const qint64 lastStepNs = timing.lastStepNs;
    const int steps = timing.steps;
    stop->click();
    QThread::msleep(200);
    app.processEvents();
    if (timing.stepMs.empty()) {
      std::fprintf(stderr, "no step was reported by the viewer\n");
      return 1;
    }
    if (steps < 2 || lastStepNs <= timing.firstStepNs) {
      std::fprintf(stderr, "too few steps\n");
      return 1;
    }
    const double rate = (steps - 1) / (double(lastStepNs - timing.firstStepNs) / 1e9);
    double total = 0;
    for (double ms : timing.stepMs) total += ms;
    const double meanStepMs = total / double(timing.stepMs.size());
    const double limit = 1000.0 / (meanStepMs + 100.0);
    ratios.push_back(rate / limit);
    std::printf("%4d  %7.3f  %6.2f (%6.2f)     %7.3f        %.3f\n", run, rate, meanStepMs,
                bench::median(timing.stepMs), limit, rate / limit);
  }
  std::printf("ratio min %.3f, median %.3f (target >= 0.95)\n",
              *std::min_element(ratios.begin(), ratios.end()), bench::median(ratios));

  channel.SendCommand(QStringLiteral("[quit]"));
  viewer.waitForFinished(5000);
  return 0;
}
