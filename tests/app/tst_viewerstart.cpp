// SPDX-License-Identifier: BSD-3-Clause
// The viewer's start beside the front end's own, with the real viewer on the test's private
// bus: the program launches it before it makes its window, the start-up sequence meets that
// launch, and a molecule file that takes the viewer longer to read than the front end waits
// for it to appear still starts, since the viewer owns its bus name first.
#include "app/CreateMainWindow.h"
#include "app/Program.h"
#include "io/readers.h"
#include "mainwindow/frmMainMenu.h"
#include "platform/DBusTransport.h"
#include "platform/ProgramStarter.h"
#include "support/BusMonitor.h"
#include "support/ModalHelper.h"
#include "support/PlatformDoubles.h"
#include "support/ViewerBus.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <optional>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const QString kMoleculeName = QStringLiteral("SLOW START");

// An xyz file of `atoms` carbon atoms on a grid too wide for bonds.
bool writeGrid(const QString& path, int atoms) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QByteArray text = QByteArray::number(atoms) + '\n' + kMoleculeName.toLatin1() + '\n';
  for (int i = 0; i < atoms; ++i)
    text += "C " + QByteArray::number(3 * (i % 100)) + ' ' +
            QByteArray::number(3 * (i / 100 % 100)) + ' ' + QByteArray::number(3 * (i / 10000)) +
            '\n';
  return file.write(text) == text.size();
}

// The parent of a process, from /proc/<pid>/stat (the field after the state).
qint64 parentOf(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = stat.readAll();
  return line.mid(line.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// The top-level widgets of a class.
template <class T>
QList<T*> topLevels() {
  QList<T*> found;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* widget = qobject_cast<T*>(top)) found << widget;
  return found;
}

std::chrono::milliseconds since(const QElapsedTimer& clock) {
  return std::chrono::milliseconds(clock.elapsed());
}

}  // namespace

namespace testing {

class tst_ViewerStart : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  BusMonitor monitor;

  // How long the viewer takes, started without a file, to own its bus name.
  static std::optional<std::chrono::milliseconds> viewerStartTime() {
    QProcess viewer;
    QElapsedTimer clock;
    clock.start();
    viewer.start(QStringLiteral(VORLIX_BIN_DIR "/vorlix"), QStringList{});
    const bool owned = QTest::qWaitFor(viewerOnBus, 20000);
    const auto taken = since(clock);
    viewer.kill();
    viewer.waitForFinished();
    if (!owned || !QTest::qWaitFor([] { return !viewerOnBus(); }, 5000)) return std::nullopt;
    return taken;
  }

 private slots:
  void initTestCase() {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the viewer's window, too, stays off screen
    QVERIFY(dir.isValid());
    QVERIFY(monitor.start());
  }

  void init() { QTRY_VERIFY(!viewerOnBus()); }

  // The viewer is on its way while the program is still to make its window; the start-up
  // sequence speaks to that viewer and starts no other.
  void programLaunchesTheViewerBeforeItsWindow() {
    app::Program program({}, QStringLiteral(VORLIX_BIN_DIR));
    QVERIFY(topLevels<QMainWindow>().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(viewerPid() > 0, 10000);
    const qint64 launched = viewerPid();
    QCOMPARE(parentOf(launched), qint64(::getpid()));
    QVERIFY(program.start());
    QCOMPARE(program.window().ddeName().mode(), vlink::LinkMode::Automatic);
    QCOMPARE(viewerPid(), launched);
    program.window().close();
    QTRY_VERIFY_WITH_TIMEOUT(!viewerOnBus(), 10000);
  }

  // Without a viewer beside the program the launch fails at once; the start error still comes
  // from the start-up sequence, with the main window made and never shown.
  void failedLaunchIsTheStartError() {
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    app::Program program({}, empty.path());
    bool errorShown = false;
    QString text;
    bool windowMade = false;
    bool windowShown = true;
    const auto watch = whenModalShown(
        [&](QWidget* modal) {
          if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
          const auto windows = topLevels<mainwindow::frmMainMenu>();
          windowMade = !windows.isEmpty();
          windowShown = windowMade && windows.constFirst()->isVisible();
          modal->close();
        },
        &errorShown);
    QVERIFY(!program.start());
    QVERIFY(errorShown);
    QCOMPARE(text, QStringLiteral("Unable to Start Vorlix"));
    QVERIFY(windowMade);
    QVERIFY(!windowShown);
  }

  // A start asked for again with the same program and arguments is the start made before;
  // other arguments start the program afresh.
  void startAskedAgainIsTheStartMade() {
    platform::QtProgramStarter starter;
    QVERIFY(starter.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0.5")}));
    const qint64 first = starter.processId();
    QVERIFY(first > 0);
    QVERIFY(starter.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0.5")}));
    QCOMPARE(starter.processId(), first);
    QVERIFY(starter.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0.6")}));
    QVERIFY(starter.processId() != first);

    platform::QtProgramStarter missing;
    const QString nowhere = QStringLiteral("/nonexistent/vorlix");
    QVERIFY(!missing.start(nowhere, {}));
    QVERIFY(!missing.start(nowhere, {}));
  }

  // A child still running when the starter goes is given its time to end on its own.
  void childEndingSoonAfterIsNotKilled() {
    const QString mark = dir.filePath(QStringLiteral("ended"));
    {
      platform::QtProgramStarter starter;
      QVERIFY(starter.start(QStringLiteral("/bin/sh"),
                            {QStringLiteral("-c"), QStringLiteral("sleep 0.3; : > \"$0\""), mark}));
    }
    QVERIFY(QFile::exists(mark));
  }

  // The file's reading outlasts the bound by far, whatever the speed of the machine: the bound
  // is a few times the viewer's own start, and the file grows until reading it in this process
  // takes twice the bound.
  void startOutlastingTheBoundSucceeds() {
    const auto start = viewerStartTime();
    QVERIFY(start);
    const std::chrono::milliseconds bound = std::max(3 * *start, std::chrono::milliseconds(300));
    const QString file = dir.filePath(QStringLiteral("slow.xyz"));
    std::chrono::milliseconds reading{0};
    for (int atoms = 50000; reading < 2 * bound; atoms *= 2) {
      QVERIFY2(atoms <= 8000000, "no file of a size to test reads slowly enough");
      QVERIFY(writeGrid(file, atoms));
      QElapsedTimer clock;
      clock.start();
      QVERIFY(vorlix::readMolecule(QStringLiteral("xyz"), file).molecule);
      reading = since(clock);
    }

    platform::QtProgramStarter starter;
    platform::DBusTransport transport(QDBusConnection::sessionBus(),
                                      [&starter] { return starter.processId(); });
    FakeHelp help;
    FakeFileDialog files;
    platform::Platform platform{transport, starter, help, files, QStringLiteral(VORLIX_BIN_DIR),
                                {file}};
    platform.viewerStartBound = bound;
    bool errorShown = false;
    const auto watch = whenModalShown([](QWidget* modal) { modal->close(); }, &errorShown, 60000);
    QVERIFY(monitor.sync());
    const qsizetype sent = monitor.executes().size();
    QElapsedTimer clock;
    clock.start();
    const auto window = app::createMainWindow(platform);
    const auto taken = since(clock);
    QVERIFY(!errorShown);
    QVERIFY(window);
    QVERIFY2(taken > bound, "the start did not outlast the bound; the test proves nothing");
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("labMoleculeName"))->text(),
             QStringLiteral("Molecule Name: ") + kMoleculeName);
    QVERIFY(monitor.sync());
    QCOMPARE(monitor.executes().mid(sent).value(0), QStringLiteral("[set menus off]"));
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!viewerOnBus(), 10000);
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_ViewerStart)
#include "tst_viewerstart.moc"
