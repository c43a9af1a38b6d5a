// SPDX-License-Identifier: BSD-3-Clause
// Cold start, peak memory and menu-click round trip of the front end, each against a bare
// baseline, in one run. Run by hand under a private bus, for example:
//   dbus-run-session -- build/bin/bench_startup [runs]
// Each run starts three programs afresh, in turn: a bare Qt Widgets program that shows one
// window, and then one Qt file dialog; the viewer alone, until it owns its bus name; and the
// front end, until its main window is shown with the molecule's name in the panel. The front
// end then opens every menu item once (closing each dialog it shows), reports its peak memory
// against the bare program's after its file dialog, and times menu clicks to the viewer's
// acknowledgement.
#include "app/Program.h"
#include "bench/BenchStats.h"
#include "bench/ProcStatus.h"
#include "mainwindow/frmMainMenu.h"
#include "platform/dbus/RemoteControlNames.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kReset = QStringLiteral("Molecule Name: None");

// The highest resident set of this process so far, in kB.
long peakResidentKb() { return bench::statusKb(QCoreApplication::applicationPid(), "VmHWM:"); }

void say(const char* what, double value) {
  std::printf("%s %.1f\n", what, value);
  std::fflush(stdout);
}

// Shows one window and says so once the platform has exposed it; then shows one Qt file
// dialog, as the front end's File > Open does, and says so once that is exposed.
int runBare(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // One line of text, as any real window has, so that both programs load a font.
  QLabel window(QStringLiteral("Molecule Name: None"));
  window.resize(640, 300);
  window.show();
  while (!window.windowHandle() || !window.windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  say("ready", static_cast<double>(peakResidentKb()));

  QFileDialog dialog(&window, QStringLiteral("Open"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.show();
  while (!dialog.windowHandle() || !dialog.windowHandle()->isExposed())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QCoreApplication::processEvents();
  say("dialog", static_cast<double>(peakResidentKb()));
  return 0;
}

// Every menu item once; dialogs that it shows are closed at once by a watch on the modal
// stack. Exit, which ends the program, and the manual, which starts a browser, are left out.
void triggerEveryMenuItem(QMainWindow& window) {
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  closer.start(5);
  for (QAction* item : window.menuBar()->findChildren<QAction*>()) {
    const QString name = item->objectName();
    if (item->menu() || item->isSeparator() || name == QLatin1String("mnuExit") ||
        name == QLatin1String("mnuManual"))
      continue;
    item->trigger();
    QCoreApplication::processEvents();
  }
  // Modeless dialogs stay; hide them so the clicks below meet the main window alone.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != &window && top->isVisible()) top->hide();
}

// The front end as main() runs it; says when the molecule's name is in the shown window.
int runFrontEnd(int argc, char* argv[]) {
  QApplication app(argc, argv);
  app::Program program(QApplication::arguments().mid(2), QApplication::applicationDirPath());
  if (!program.start()) return 1;
  mainwindow::frmMainMenu* window = &program.window();
  window->show();
  auto* name = window->findChild<QLabel*>(QStringLiteral("labMoleculeName"));
  while (!window->windowHandle()->isExposed() || name->text() == kReset)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  say("ready", static_cast<double>(peakResidentKb()));

  triggerEveryMenuItem(*window);
  say("dialogs", static_cast<double>(peakResidentKb()));

  // Display > Stick Bonds: one execute, acknowledged before trigger() returns.
  QAction* click = window->findChild<QAction*>(QStringLiteral("mnuDispStick"));
  if (!click) return 1;
  std::vector<double> times;
  for (int i = 0; i < 201; ++i) {
    QElapsedTimer clock;
    clock.start();
    click->trigger();
    times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
    QCoreApplication::processEvents();
  }
  std::nth_element(times.begin(), times.begin() + 100, times.end());
  say("click", times[100]);
  return 0;
}

struct Child {
  QProcess process;
  QElapsedTimer clock;
  // Milliseconds from the start until the child says `word`, and the figure it gives.
  std::pair<double, double> until(const char* word) {
    while (process.waitForReadyRead(30000) || process.canReadLine()) {
      while (process.canReadLine()) {
        const QList<QByteArray> parts = process.readLine().trimmed().split(' ');
        if (parts.value(0) == word)
          return {static_cast<double>(clock.nsecsElapsed()) / 1e6, parts.value(1).toDouble()};
      }
    }
    return {-1, 0};
  }
  void start(const QStringList& arguments) {
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(arguments);
    // What a child says on standard error, the reason of a failed run among it, stays in sight.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    clock.start();
    process.start();
  }
  // A child is let end on its own first: killed while Qt's file dialog saves its settings, it
  // would leave their lock behind, and the next program's file dialog would wait it out.
  ~Child() {
    if (process.waitForFinished(5000)) return;
    process.kill();
    process.waitForFinished();
  }
};

void waitUntilNameIsFree() {
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  while (bus->isServiceRegistered(platform::dbus::kBusName)) QThread::msleep(5);
}

// Milliseconds from starting the viewer until it owns its name.
double viewerStart(const QString& molecule) {
  QDBusServiceWatcher watcher(platform::dbus::kBusName, QDBusConnection::sessionBus(),
                              QDBusServiceWatcher::WatchForRegistration);
  QEventLoop loop;
  QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &loop, &QEventLoop::quit);
  QProcess viewer;
  QElapsedTimer clock;
  clock.start();
  viewer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vorlix"), {molecule});
  loop.exec();
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  viewer.kill();
  viewer.waitForFinished();
  waitUntilNameIsFree();
  return ms;
}

using bench::report;

int drive(int runs, const QString& molecule) {
  std::vector<double> bare, viewer, front, sumRatio, maxRatio, bareKb, bareDialogKb, frontKb,
      dialogKb, memRatio, clickUs;
  for (int run = 0; run < runs; ++run) {
    {
      Child child;
      child.start({QStringLiteral("--bare")});
      const auto [ms, kb] = child.until("ready");
      bare.push_back(ms);
      bareKb.push_back(kb);
      bareDialogKb.push_back(child.until("dialog").second);
    }
    viewer.push_back(viewerStart(molecule));
    {
      Child child;
      child.start({QStringLiteral("--front-end"), molecule});
      const auto [ms, kb] = child.until("ready");
      if (ms < 0) return 1;
      front.push_back(ms);
      frontKb.push_back(kb);
      dialogKb.push_back(child.until("dialogs").second);
      clickUs.push_back(child.until("click").second);
    }
    waitUntilNameIsFree();
    sumRatio.push_back(front.back() / (bare.back() + viewer.back()));
    maxRatio.push_back(front.back() / std::max(bare.back(), viewer.back()));
    memRatio.push_back(dialogKb.back() / bareDialogKb.back());
  }
  std::printf("runs: %d, molecule: %s\n", runs, qPrintable(molecule));
  report("bare Qt window shown", bare, "ms");
  report("viewer owns its bus name", viewer, "ms");
  report("front end shown with the molecule's name", front, "ms");
  report("start ratio front / (bare + viewer)", sumRatio, "");
  // Less open to one slow run than the ratios run by run.
  std::printf("%-40s min %8.2f  median %8.2f\n", "same, of the minima and of the medians",
              bench::minimum(front) / (bench::minimum(bare) + bench::minimum(viewer)),
              bench::median(front) / (bench::median(bare) + bench::median(viewer)));
  report("start ratio front / max(bare, viewer)", maxRatio, "");
  std::printf("%-40s min %8.2f  median %8.2f\n", "same, of the minima and of the medians",
              bench::minimum(front) / std::max(bench::minimum(bare), bench::minimum(viewer)),
              bench::median(front) / std::max(bench::median(bare), bench::median(viewer)));
  report("peak memory, bare Qt window", bareKb, "kB");
  report("peak memory, bare Qt window + file dialog", bareDialogKb, "kB");
  report("peak memory, front end shown", frontKb, "kB");
  report("peak memory, front end after every item", dialogKb, "kB");
  report("memory ratio every item / bare + dialog", memRatio, "");
  report("menu click to acknowledgement (median)", clickUs, "us");
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == QLatin1String("--bare")) return runBare(argc, argv);
  if (mode == QLatin1String("--front-end")) return runFrontEnd(argc, argv);
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 7;
  return drive(runs, QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb"));
}
