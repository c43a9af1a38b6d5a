// SPDX-License-Identifier: BSD-3-Clause
// The whole chain with the real viewer: an entry fetched from a server the test starts on
// 127.0.0.1 reaches the main window's panel, and the viewer answers while a download stalls.
#include "app/CreateMainWindow.h"
#include "mainwindow/frmMainMenu.h"
#include "platform/DBusTransport.h"
#include "platform/ProgramStarter.h"
#include "platform/dbus/RemoteControlNames.h"
#include "support/LocalHttpServer.h"
#include "support/PlatformDoubles.h"
#include "support/ViewerBus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <optional>

namespace testing {

// One window and one viewer serve the whole test: the sample molecule loads first, a stalled fetch
// must leave it in place, and a complete fetch then replaces it. Commands go both straight over
// the bus and through the window's command line, and the results are read back from the panel's
// labels.
class tst_FetchPanel : public QObject {
  Q_OBJECT

  LocalHttpServer server;
  // Empty until initTestCase fills it. The transport's callback below dereferences it, so it must
  // hold a value before the transport first asks for the process id.
  std::optional<platform::QtProgramStarter> starter;
  platform::DBusTransport transport{QDBusConnection::sessionBus(),
                                    [this] { return starter->processId(); }};
  FakeHelp help;
  FakeFileDialog files;

  // A label that is not found gives a text no expected line matches, so the comparison fails
  // readably instead of dereferencing null.
  QString panelLine(mainwindow::frmMainMenu& window, const char* name) {
    auto* label = window.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
  }

 private slots:
  void initTestCase() {
    // QTEST_MAIN has already made this process's QApplication, so this setting reaches only the
    // processes started later.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QVERIFY(server.listen());
    QFile crambin(QStringLiteral(VORLIX_TEST_DATA "/1ejg.cif.gz"));
    QVERIFY(crambin.open(QIODevice::ReadOnly));
    const QByteArray body = crambin.readAll();
    // The same compressed body is served under both paths; only the manner of delivery differs.
    // The typed "[fetch 1ejg]" has to arrive as /1EJG.cif.gz, with the id in capitals.
    server.answers = {{"/1EJG.cif.gz", {200, body, HttpAnswer::Way::Trickle}},
                      {"/stall/1EJG.cif.gz", {200, body, HttpAnswer::Way::StallHalfway}}};
    // The viewer the front end starts takes its archive from the environment.
    qputenv("VORLIX_ARCHIVE", server.address(QStringLiteral("/{ID}.cif.gz")).toUtf8());
    starter.emplace();
  }

  void fetchedEntryReachesThePanel() {
    platform::Platform platform{transport,
                                *starter,
                                help,
                                files,
                                QStringLiteral(VORLIX_BIN_DIR),
                                {QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb")}};
    auto window = app::createMainWindow(platform);
    QVERIFY(window);
    QTRY_COMPARE(panelLine(*window, "labMoleculeName"),
                 QStringLiteral("Molecule Name: VORLIX SAMPLE PROTEIN"));

    // A download that stalls: the viewer goes on answering every other command at once.
    QCOMPARE(callViewer(platform::dbus::kMethodExecute,
                        QStringLiteral("[fetch ") + server.address("/stall/1EJG.cif.gz") + ']')
                 .type(),
             QDBusMessage::ReplyMessage);
    // Gives the download time to get under way and stall, so that the rotations below are timed
    // during it.
    QTest::qWait(300);
    for (int i = 0; i < 5; ++i) {
      QElapsedTimer took;
      took.start();
      QCOMPARE(callViewer(platform::dbus::kMethodExecute, QStringLiteral("[rotate y 10]")).type(),
               QDBusMessage::ReplyMessage);
      QVERIFY2(took.elapsed() < 1000, qPrintable(QString::number(took.elapsed())));
    }
    // Half an entry must not replace the molecule on show.
    QCOMPARE(panelLine(*window, "labMoleculeName"),
             QStringLiteral("Molecule Name: VORLIX SAMPLE PROTEIN"));

    // Typed as any other command; the new fetch ends the stalled one.
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    QVERIFY(box);
    box->setText(QStringLiteral("[fetch 1ejg]"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(
        panelLine(*window, "labMoleculeName"),
        QStringLiteral(
            "Molecule Name: CRAMBIN AT ULTRA-HIGH RESOLUTION: VALENCE ELECTRON DENSITY."),
        10000);
    const QString count = callViewer(platform::dbus::kMethodRequest, QStringLiteral("Count"))
                              .arguments()
                              .value(0)
                              .toString();
    // A failed or empty reply converts to 0 and ends the test here.
    QVERIFY(count.toInt() > 300);
    // arg() fills both places, so a count of 327 expects "327/327": the new molecule is wholly
    // selected.
    QTRY_COMPARE(panelLine(*window, "labSelectedCount"),
                 QStringLiteral("Atoms Selected: %1/%1").arg(count));
    window->close();
    QTRY_VERIFY(!viewerOnBus());
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_FetchPanel)
#include "tst_fetchpanel.moc"
