// SPDX-License-Identifier: BSD-3-Clause
// The real `vorlix` executable, started on the test's private bus and driven over it.

#include "itemrecorder.h"
#include "remotecontrolcaller.h"
#include "testfiles.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace viewertest;

namespace {

// Runs the vorlix program as a child process and checks how it behaves on the session bus. Around
// each test function and data row, init starts a fresh viewer and cleanup stops it, so no state
// carries over. Calls go out through remote_, while signals come back through caller_ into items_,
// whose events the tests compare with the replies. Ownership of the bus name marks a viewer's
// life: it must be free before a start, held while calls are made and free again after a stop.
bool serviceOwned() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(kService);
}

}  // namespace

namespace viewertest {

class tst_ViewerProcess : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void initialItems_data();
  void initialItems();
  void unknownItemIsAnError();
  void executeAnswers_data();
  void executeAnswers();
  void refusedCommandStopsTheString();
  void statusFollowsEveryReplyOnce();
  void secondCopyFindsTheNameTaken();
  void quitRepliesThenExits();
  void fileOnTheCommandLineIsLoaded();
  void damagedFileOnTheCommandLine_data();
  void damagedFileOnTheCommandLine();
  void loadAndSelectOverTheBus();

 private:
  QDBusMessage execute(const QString& command);
  QString request(const QString& item);
  void startViewer(const QStringList& arguments);
  void stopViewer();

  QProcess viewer_;
  std::unique_ptr<QDBusInterface> remote_;
  std::unique_ptr<RemoteControlCaller> caller_;
  ItemRecorder items_;
};

void tst_ViewerProcess::init() { startViewer({}); }

void tst_ViewerProcess::startViewer(const QStringList& arguments) {
  // If another process still held the name, the wait below would end at once and the tests would
  // talk to that process.
  QVERIFY(!serviceOwned());
  viewer_.setProgram(QStringLiteral(VORLIX_BIN_DIR "/vorlix"));
  viewer_.setArguments(arguments);
  viewer_.start();
  QVERIFY(viewer_.waitForStarted());
  // waitForStarted tells only that the process exists; calls can reach it once it has taken the
  // name, so this waits up to 10 seconds for that.
  QTRY_VERIFY_WITH_TIMEOUT(serviceOwned(), 10000);
  remote_ = std::make_unique<QDBusInterface>(kService, kPath, kInterface);
  // The largest timeout keeps a slow command from ending in a bus timeout, which the tests would
  // take for the viewer's own error.
  remote_->setTimeout(std::numeric_limits<int>::max());
  // A test may start a second viewer, and events recorded from the first must not count for it.
  items_.events.clear();
  caller_ = std::make_unique<RemoteControlCaller>(kService, kPath, QDBusConnection::sessionBus());
  QVERIFY(
      connect(caller_.get(), &RemoteControlCaller::ItemChanged, &items_, &ItemRecorder::record));
}

void tst_ViewerProcess::cleanup() { stopViewer(); }

// Also called by tests that want another command line: init has already started a viewer without
// arguments, so they stop that one first. After "[quit]" the process is gone and the kill is
// skipped.
void tst_ViewerProcess::stopViewer() {
  caller_.reset();
  remote_.reset();
  if (viewer_.state() != QProcess::NotRunning) {
    viewer_.kill();
    viewer_.waitForFinished();
  }
  // The bus releases the name when it notices the closed connection, which can be slightly after
  // the process ends; startViewer insists on a free name.
  QTRY_VERIFY(!serviceOwned());
}

// A blocking call runs no event loop, so signals sent meanwhile reach items_ only later, when a
// test waits with QTRY_VERIFY. The raw message is returned so that tests can check its type and
// error name.
QDBusMessage tst_ViewerProcess::execute(const QString& command) {
  return remote_->call(QDBus::Block, QStringLiteral("Execute"), command);
}

// An error becomes text with an "error: " prefix, so a failed comparison shows the viewer's
// message instead of an empty string.
QString tst_ViewerProcess::request(const QString& item) {
  const QDBusReply<QString> reply = remote_->call(QStringLiteral("Request"), item);
  return reply.isValid() ? reply.value() : QStringLiteral("error: ") + reply.error().message();
}

void tst_ViewerProcess::initialItems_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("value");
  QTest::newRow("Name") << "Name"
                        << "";
  QTest::newRow("Count") << "Count"
                         << "0";
  QTest::newRow("Pick") << "Pick"
                        << "";
  QTest::newRow("PickXYZ") << "PickXYZ"
                           << "";
  QTest::newRow("Status") << "Status"
                          << "Ready";
}

void tst_ViewerProcess::initialItems() {
  QFETCH(QString, item);
  QFETCH(QString, value);
  const QDBusReply<QString> reply = remote_->call(QStringLiteral("Request"), item);
  // Validity comes first because an error reply yields an empty value, which would pass as the
  // right answer for Name, Pick and PickXYZ.
  QVERIFY2(reply.isValid(), qPrintable(reply.error().message()));
  QCOMPARE(reply.value(), value);
}

void tst_ViewerProcess::unknownItemIsAnError() {
  const QDBusReply<QString> reply = remote_->call(QStringLiteral("Request"), "Colour");
  QVERIFY(!reply.isValid());
  QCOMPARE(reply.error().name(), QStringLiteral("Vorlix.Error.UnknownItem"));
  QVERIFY(reply.error().message().contains(QLatin1String("Colour")));
}

void tst_ViewerProcess::executeAnswers_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("accepted");
  // For a refusal, the text its message must hold: the command's own words.
  QTest::addColumn<QString>("named");
  QTest::newRow("menus off") << "[set menus off]" << true << "";
  QTest::newRow("menus on") << "[set menus on]" << true << "";
  QTest::newRow("unbracketed") << "set menus off" << true << "";
  // An empty string holds no command to refuse, so it counts as accepted.
  QTest::newRow("empty string") << "" << true << "";
  QTest::newRow("unknown format") << "[write tiff picture.tif]" << false << "write tiff";
  QTest::newRow("unknown word") << "[frobnicate now]" << false << "frobnicate";
  QTest::newRow("unbalanced") << "[set menus off" << false << "set menus off";
}

void tst_ViewerProcess::executeAnswers() {
  QFETCH(QString, command);
  QFETCH(bool, accepted);
  QFETCH(QString, named);
  const QDBusMessage reply = execute(command);
  if (accepted) {
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    return;
  }
  QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
  QCOMPARE(reply.errorName(), QStringLiteral("Vorlix.Error.Refused"));
  QVERIFY2(reply.errorMessage().contains(named), qPrintable(reply.errorMessage()));
  // A refusal's text is also kept as the Status item, word for word.
  const QDBusReply<QString> status = remote_->call(QStringLiteral("Request"), "Status");
  QCOMPARE(status.value(), reply.errorMessage());
}

void tst_ViewerProcess::refusedCommandStopsTheString() {
  // The first command is accepted, the second refused; if the string went on, the third would end
  // the process within the wait below.
  const QDBusMessage reply = execute(QStringLiteral("[set menus off][bogus][quit]"));
  QCOMPARE(reply.errorName(), QStringLiteral("Vorlix.Error.Refused"));
  QVERIFY(reply.errorMessage().contains(QLatin1String("bogus")));
  // The "[quit]" after the refusal never ran.
  QVERIFY(!viewer_.waitForFinished(500));
  QVERIFY(serviceOwned());
}

void tst_ViewerProcess::statusFollowsEveryReplyOnce() {
  // One accepted, one refused, one string of two commands and one empty string: each gives a
  // single Status, however many commands it holds.
  const QStringList commands = {QStringLiteral("[set menus off]"), QStringLiteral("[bogus]"),
                                QStringLiteral("[set menus on][set menus off]"), QString()};
  for (const QString& command : commands) {
    items_.events.clear();
    // An asynchronous call leaves the event loop running, so signals are recorded while the reply
    // is still pending. The lambda's copy of the call shares its state and sees it finish.
    const QDBusPendingCall call = remote_->asyncCall(QStringLiteral("Execute"), command);
    // The bus connection takes in the reply before any message that came after it, so a
    // signal sent after the reply always finds the call finished. (The exact order of
    // reply and signals is checked in-process by the window test.)
    items_.stamp = [call] {
      return call.isFinished() ? QString() : QStringLiteral(" (before the reply)");
    };
    QTRY_VERIFY(call.isFinished() && !items_.of(QStringLiteral("Status")).isEmpty());
    QTest::qWait(200);  // a second Status would have come by now
    items_.stamp = nullptr;
    const QStringList statuses = items_.of(QStringLiteral("Status"));
    QCOMPARE(statuses.size(), 1);
    QVERIFY2(!statuses.first().endsWith(QLatin1String("(before the reply)")),
             qPrintable(statuses.first()));
    // Status closes the series of changes, so a client that waits for it has already received the
    // others.
    QVERIFY(items_.events.last().startsWith(QLatin1String("Status=")));
  }
}

void tst_ViewerProcess::secondCopyFindsTheNameTaken() {
  QProcess second;
  second.start(QStringLiteral(VORLIX_BIN_DIR "/vorlix"), {});
  QVERIFY(second.waitForFinished(10000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  // A normal exit with a nonzero code means that the second copy gave up by itself and did not
  // crash.
  QVERIFY(second.exitCode() != 0);
  QVERIFY(QString::fromLocal8Bit(second.readAllStandardError()).contains(QLatin1String("taken")));
  // The first viewer still answers.
  QCOMPARE(execute(QStringLiteral("[set menus on]")).type(), QDBusMessage::ReplyMessage);
}

void tst_ViewerProcess::quitRepliesThenExits() {
  // The reply must arrive before the process goes, or this call would return an error.
  QCOMPARE(execute(QStringLiteral("[quit]")).type(), QDBusMessage::ReplyMessage);
  QVERIFY(viewer_.waitForFinished(10000));
  QCOMPARE(viewer_.exitStatus(), QProcess::NormalExit);
  QCOMPARE(viewer_.exitCode(), 0);
  QTRY_VERIFY(!serviceOwned());
}

void tst_ViewerProcess::fileOnTheCommandLineIsLoaded() {
  stopViewer();
  // The front end hands its own arguments on: the sample of the run command.
  startViewer({QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb")});
  QCOMPARE(request("Name"), QStringLiteral("VORLIX SAMPLE PROTEIN"));
  QCOMPARE(request("Count"), QStringLiteral("426"));
}

void tst_ViewerProcess::damagedFileOnTheCommandLine_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("content");
  // The text opens with the rest of the counts line, so "-5" in front of it gives the line "-5 0".
  const QByteArray mol2Atom = " 0\n\n@<TRIPOS>ATOM\n 1 C1 0.0 0.0 0.0 C.3\n";
  QTest::newRow("mol2 -5") << "a.mol2"
                           << "@<TRIPOS>MOLECULE\nx\n-5" + mol2Atom;
  QTest::newRow("mol2 -2147483648") << "a.mol2"
                                    << "@<TRIPOS>MOLECULE\nx\n-2147483648" + mol2Atom;
  QTest::newRow("xyz 1e308") << "a.xyz" << QByteArray("2\nx\nC 0 0 0\nC 1e308 0 0\n");
}

// Such files once crashed the viewer or kept it busy for ever before it joined the bus.
void tst_ViewerProcess::damagedFileOnTheCommandLine() {
  QFETCH(QString, file);
  QFETCH(QByteArray, content);
  QTemporaryDir dir;
  const QString path = writeTestFile(dir, file, content);
  QVERIFY(!path.isEmpty());
  stopViewer();
  startViewer({path});
  // The viewer comes up without a molecule and keeps answering.
  QCOMPARE(request("Name"), QString());
  QCOMPARE(viewer_.state(), QProcess::Running);
}

void tst_ViewerProcess::loadAndSelectOverTheBus() {
  const QString file = QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb");
  QCOMPARE(execute("[load pdb " + file + "]").type(), QDBusMessage::ReplyMessage);
  // The load's signals are delivered during this wait; once Status is in, Name and Count have been
  // recorded, in that order.
  QTRY_VERIFY(items_.of("Status").size() == 1);
  QCOMPARE(items_.events.filter(QRegularExpression("^(Name|Count)=")),
           (QStringList{"Name=VORLIX SAMPLE PROTEIN", "Count=426"}));
  QCOMPARE(request("Name"), QStringLiteral("VORLIX SAMPLE PROTEIN"));
  // Drops the load's events, so that the single Status awaited next belongs to the selection.
  items_.events.clear();
  // Loading selected all 426 atoms; leaving out the solvent takes away 29 and gives 397.
  QCOMPARE(execute("[select selected and not solvent]").type(), QDBusMessage::ReplyMessage);
  QTRY_VERIFY(items_.of("Status").size() == 1);
  QCOMPARE(items_.of("Count"), QStringList{"Count=397"});
  QCOMPARE(request("Count"), QStringLiteral("397"));
  QCOMPARE(request("Pick"), QString());
  // A failed load names the file and leaves the molecule.
  const QDBusMessage refused = execute("[load pdb /nonexistent/x.pdb]");
  QCOMPARE(refused.errorName(), QStringLiteral("Vorlix.Error.Refused"));
  QVERIFY(refused.errorMessage().contains("/nonexistent/x.pdb"));
  QCOMPARE(request("Name"), QStringLiteral("VORLIX SAMPLE PROTEIN"));
}

}  // namespace viewertest

QTEST_GUILESS_MAIN(viewertest::tst_ViewerProcess)
#include "tst_viewer_process.moc"
