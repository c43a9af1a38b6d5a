// SPDX-License-Identifier: BSD-3-Clause
// The front end and the viewer it starts, as the two real programs on the test's private bus:
// the viewer ends with the front end, however the front end ends. (The viewer's end ending the
// front end is tested in tst_faults.)
#include "support/BusMonitor.h"
#include "support/Rows.h"
#include "support/ViewerBus.h"

#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

// The fields of /proc/<pid>/stat after the command's name: state, parent, ...
QList<QByteArray> statFields(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return {};
  const QByteArray line = stat.readAll();
  return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

// Gone, or a zombie that nobody has reaped yet: either way it runs no more.
bool processEnded(qint64 pid) {
  const QList<QByteArray> fields = statFields(pid);
  return fields.isEmpty() || fields[0] == "Z" || fields[0] == "X";
}

qint64 parentOf(qint64 pid) { return statFields(pid).value(1).toLongLong(); }

}  // namespace

namespace testing {

class tst_Lifecycle : public QObject {
  Q_OBJECT

  BusMonitor monitor;
  QProcess frontEnd;

  // Starts vorlix-gui on the sample and waits until its start-up has run to the end (the
  // molecule's atoms have been counted); the viewer's process then owns the bus name.
  qint64 startFrontEnd() {
    frontEnd.setProgram(QStringLiteral(VORLIX_BIN_DIR "/vorlix-gui"));
    frontEnd.setArguments({QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb")});
    if (!monitor.sync()) return 0;
    const qsizetype asked = monitor.calls(QStringLiteral("Request")).size();
    frontEnd.start();
    if (!frontEnd.waitForStarted()) return 0;
    const auto counted = [&] {
      return monitor.calls(QStringLiteral("Request")).mid(asked).contains(QStringLiteral("Count"));
    };
    if (!QTest::qWaitFor(counted, 10000)) return 0;
    const qint64 viewer = viewerPid();
    return parentOf(viewer) == frontEnd.processId() ? viewer : 0;
  }

 private slots:
  void initTestCase() { QVERIFY(monitor.start()); }

  void init() { QTRY_VERIFY(viewerPid() == 0); }

  void cleanup() {
    if (frontEnd.state() != QProcess::NotRunning) frontEnd.kill();
    frontEnd.waitForFinished();
  }

  void killedFrontEndTakesTheViewerWithIt() {
    const qint64 viewer = startFrontEnd();
    QVERIFY(viewer > 0);
    ::kill(static_cast<pid_t>(frontEnd.processId()), SIGKILL);
    QVERIFY(frontEnd.waitForFinished());
    QTRY_VERIFY_WITH_TIMEOUT(processEnded(viewer), 3000);
    QTRY_COMPARE(viewerPid(), qint64(0));
  }

  void shutdownSignalsQuitTheViewer_data() {
    QTest::addColumn<int>("signal");
    row("SIGTERM", SIGTERM);
    row("SIGINT", SIGINT);
    row("SIGHUP", SIGHUP);
  }
  void shutdownSignalsQuitTheViewer() {
    QFETCH(int, signal);
    const qint64 viewer = startFrontEnd();
    QVERIFY(viewer > 0);
    QVERIFY(monitor.sync());
    const qsizetype sent = monitor.executes().size();
    ::kill(static_cast<pid_t>(frontEnd.processId()), signal);
    QVERIFY(frontEnd.waitForFinished(5000));
    QCOMPARE(frontEnd.exitStatus(), QProcess::NormalExit);
    QCOMPARE(frontEnd.exitCode(), 0);
    QTRY_COMPARE(monitor.executes().mid(sent), QStringList{"[quit]"});
    QTRY_VERIFY(processEnded(viewer));
  }
};

}  // namespace testing

QTEST_GUILESS_MAIN(testing::tst_Lifecycle)
#include "tst_lifecycle.moc"
