// The front end and the viewer it starts, as the two real programs on the test's private bus:
// they end together, however either of them ends.
#include "support/BusMonitor.h"

#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

const QString kBusName = QStringLiteral("Vorlix.RemoteControl");

qint64 viewerPid() {
  const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(kBusName);
  return pid.isValid() ? pid.value() : 0;
}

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

// Output less the offscreen platform's notes about what it cannot do for a window.
QByteArray ownOutput(const QByteArray& output) {
  QByteArray own;
  for (const QByteArray& line : output.split('\n'))
    if (!line.isEmpty() && !line.startsWith("This plugin does not support")) own += line + '\n';
  return own;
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
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
  }
  void shutdownSignalsQuitTheViewer() {
    QFETCH(int, signal);
    const qint64 viewer = startFrontEnd();
    QVERIFY(viewer > 0);
    const qsizetype sent = monitor.executes().size();
    ::kill(static_cast<pid_t>(frontEnd.processId()), signal);
    QVERIFY(frontEnd.waitForFinished(5000));
    QCOMPARE(frontEnd.exitStatus(), QProcess::NormalExit);
    QCOMPARE(frontEnd.exitCode(), 0);
    QTRY_COMPARE(monitor.executes().mid(sent), QStringList{"[quit]"});
    QTRY_VERIFY(processEnded(viewer));
  }

  // The viewer's end is the front end's normal end: at once, silent, and nothing sent after.
  void killedViewerEndsTheFrontEndQuietly() {
    frontEnd.setProcessChannelMode(QProcess::MergedChannels);
    const qint64 viewer = startFrontEnd();
    QVERIFY(viewer > 0);
    // What the platform said at start-up is not the programs' own; from here on nothing is.
    frontEnd.readAll();
    const qsizetype sent = monitor.executes().size();
    QElapsedTimer clock;
    clock.start();
    ::kill(static_cast<pid_t>(viewer), SIGKILL);
    QVERIFY(frontEnd.waitForFinished(5000));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(frontEnd.exitStatus(), QProcess::NormalExit);
    QCOMPARE(frontEnd.exitCode(), 0);
    QCOMPARE(ownOutput(frontEnd.readAll()), QByteArray());
    QTest::qWait(100);
    QCOMPARE(monitor.executes().size(), sent);
    frontEnd.setProcessChannelMode(QProcess::SeparateChannels);
  }
};

}  // namespace testing

QTEST_GUILESS_MAIN(testing::tst_Lifecycle)
#include "tst_lifecycle.moc"
