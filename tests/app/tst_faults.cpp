// SPDX-License-Identifier: BSD-3-Clause
// The viewer killed while the front end is in each of its states: idle, in modal dialogs
// (also one over another), while an animation runs. Every time the front end ends within a
// second, silently, with status 0, and sends nothing after. A shut-down signal in a dialog. The
// front end runs as the real program in a process of its own: this test binary started with
// --program, which opens the dialogs named on its command line as a user would and says "ready"
// once they are up.
#include "app/Program.h"
#include "support/BusMonitor.h"
#include "support/ProgramOutput.h"
#include "support/Rows.h"
#include "support/ViewerBus.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

QObject* findControl(const QString& name) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* action = top->findChild<QAction*>(name)) return action;
    if (auto* control = top->findChild<QWidget*>(name)) return control;
  }
  return nullptr;
}

// Each step triggers a menu item, clicks a button, or sets a scroll bar ("scrlXRate=5") of a
// window that is up. The next step is timed before this one acts, since acting may enter a
// modal dialog's loop.
void runSteps(QStringList steps) {
  QTimer::singleShot(150, [steps]() mutable {
    if (steps.isEmpty()) {
      QStringList shown;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible()) shown << top->objectName();
      shown.sort();
      std::printf("ready %s\n", qPrintable(shown.join(QLatin1Char(','))));
      std::fflush(stdout);
      return;
    }
    const QStringList step = steps.takeFirst().split(QLatin1Char('='));
    QObject* control = findControl(step[0]);
    runSteps(steps);
    if (auto* action = qobject_cast<QAction*>(control))
      action->trigger();
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
      button->click();
    else if (auto* bar = qobject_cast<QScrollBar*>(control))
      bar->setValue(step.value(1).toInt());
  });
}

int runProgram(int argc, char* argv[]) {
  QApplication app(argc, argv);
  app::Program program({QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb")},
                       QStringLiteral(VORLIX_BIN_DIR));
  if (!program.start()) return 1;
  runSteps(QApplication::arguments().mid(2));
  return program.exec();
}

}  // namespace

namespace testing {

class tst_Faults : public QObject {
  Q_OBJECT

  BusMonitor monitor;

  // Starts the program with the steps and returns its "ready" line once it comes (nothing
  // when it does not come).
  static QByteArray startProgram(QProcess& frontEnd, const QStringList& steps) {
    frontEnd.setProcessChannelMode(QProcess::MergedChannels);
    frontEnd.setProgram(QCoreApplication::applicationFilePath());
    frontEnd.setArguments(QStringList{QStringLiteral("--program")} + steps);
    frontEnd.start();
    QByteArray said;
    [[maybe_unused]] const bool ready = QTest::qWaitFor(
        [&] {
          while (frontEnd.canReadLine() && !said.startsWith("ready")) said = frontEnd.readLine();
          return said.startsWith("ready");
        },
        15000);
    return said;
  }

 private slots:
  void initTestCase() { QVERIFY(monitor.start()); }
  void init() { QTRY_COMPARE(viewerPid(), qint64(0)); }

  void killedViewerEndsTheFrontEnd_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    // For an animation: a command it sends while it runs.
    QTest::addColumn<QString>("running");
    row("idle", QStringList{}, "frmMainMenu", QString());
    row("Select dialog", QStringList{"mnuSelZone"}, "frmMainMenu,frmSelect", QString());
    row("Geometry dialog", QStringList{"mnuExamine"}, "frmExamine,frmMainMenu", QString());
    row("Wireframe dialog", QStringList{"mnuDispWire"}, "frmMainMenu,frmWireframe", QString());
    row("Colour dialog", QStringList{"mnuColAtom"}, "frmColour,frmMainMenu", QString());
    row("Select dialog over the Origin dialog", QStringList{"mnuOrigin", "cmdSelect"},
        "frmMainMenu,frmOrigin,frmSelect", QString());
    row("Spin running", QStringList{"mnuSpin", "scrlXRate=5", "cmdStart"}, "frmMainMenu,frmSpin",
        "[rotate x 5]");
    row("Rock running", QStringList{"mnuRock", "scrlXRate=5", "cmdStart"}, "frmMainMenu,frmRock",
        "[rotate x 5]");
  }
  void killedViewerEndsTheFrontEnd() {
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, running);
    QProcess frontEnd;
    QCOMPARE(startProgram(frontEnd, steps), "ready " + shown.toUtf8() + '\n');
    const qint64 viewer = viewerPid();
    QVERIFY(viewer > 0);
    if (!running.isEmpty()) QTRY_VERIFY(monitor.executes().contains(running));
    QVERIFY(monitor.sync());
    const qsizetype sent = monitor.executes().size();

    QElapsedTimer clock;
    clock.start();
    ::kill(static_cast<pid_t>(viewer), SIGKILL);
    QVERIFY(frontEnd.waitForFinished(5000));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(frontEnd.exitStatus(), QProcess::NormalExit);
    QCOMPARE(frontEnd.exitCode(), 0);
    QCOMPARE(ownOutput(frontEnd.readAll()), QByteArray());
    QVERIFY(monitor.sync());
    // An animation step already due as the viewer died may still go out, to the dead
    // connection, where it reaches no program; nothing else is sent.
    const QStringList after = monitor.executes().mid(sent);
    if (running.isEmpty() || after.isEmpty())
      QCOMPARE(after, QStringList());
    else
      QCOMPARE(after, QStringList{running});
  }

  // A shut-down signal while a modal dialog is shown ends the program as closing its window
  // does: the viewer is told to quit and the exit status is 0.
  void shutdownSignalInAModalDialog() {
    QProcess frontEnd;
    QCOMPARE(startProgram(frontEnd, {QStringLiteral("mnuSelZone")}),
             QByteArray("ready frmMainMenu,frmSelect\n"));
    QVERIFY(monitor.sync());
    const qsizetype sent = monitor.executes().size();
    ::kill(static_cast<pid_t>(frontEnd.processId()), SIGTERM);
    QVERIFY(frontEnd.waitForFinished(5000));
    QCOMPARE(frontEnd.exitStatus(), QProcess::NormalExit);
    QCOMPARE(frontEnd.exitCode(), 0);
    QTRY_COMPARE(monitor.executes().mid(sent).join("|"), QStringList{"[quit]"}.join("|"));
  }
};

}  // namespace testing

int main(int argc, char* argv[]) {
  if (argc > 1 && qstrcmp(argv[1], "--program") == 0) return runProgram(argc, argv);
  QCoreApplication app(argc, argv);
  testing::tst_Faults test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_faults.moc"
