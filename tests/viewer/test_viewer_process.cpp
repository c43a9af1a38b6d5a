// The real `vorlix` executable, started on the test's private bus and driven over it.

#include "itemrecorder.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace viewertest;

namespace {

// Starts the viewer executable as a child process for each test and drives it purely over the
// session bus. init() launches it and cleanup() kills it if it still runs. Both go through
// startViewer() and stopViewer(), which a test may also call itself to restart the viewer with
// arguments. Calls travel through the m_remote proxy, while ItemChanged signals are collected in
// m_items once the test's event loop runs. A start requires the bus name to be free, so a stop
// waits until the name is gone.
bool serviceOwned() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(kService);
}

}  // namespace

class TestViewerProcess : public QObject {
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
  void loadAndSelectOverTheBus();

 private:
  QDBusMessage execute(const QString& command);
  QString request(const QString& item);
  // Must be called with no viewer running, since it begins by checking that the bus name is free.
  void startViewer(const QStringList& arguments);
  void stopViewer();

  // One QProcess object serves the whole test class and is started afresh for each viewer.
  QProcess m_viewer;
  std::unique_ptr<QDBusInterface> m_remote;
  ItemRecorder m_items;
};

void TestViewerProcess::init() { startViewer({}); }

void TestViewerProcess::startViewer(const QStringList& arguments) {
  // If an earlier process still held the name, the wait below would succeed at once and the test
  // would talk to the wrong viewer.
  QVERIFY(!serviceOwned());
  m_viewer.setProgram(QStringLiteral(VORLIX_BIN_DIR "/vorlix"));
  m_viewer.setArguments(arguments);
  m_viewer.start();
  QVERIFY(m_viewer.waitForStarted());
  // A started process has not yet registered on the bus, so the proxy is built after the name
  // appears, within 10 seconds.
  QTRY_VERIFY_WITH_TIMEOUT(serviceOwned(), 10000);
  m_remote = std::make_unique<QDBusInterface>(kService, kPath, kInterface);
  // Lifts the usual D-Bus reply limit, so a slow command is not reported as a timeout error.
  m_remote->setTimeout(std::numeric_limits<int>::max());
  // m_items outlives each viewer, so what the previous one announced is dropped before the new
  // subscription.
  m_items.events.clear();
  QVERIFY(QDBusConnection::sessionBus().connect(kService, kPath, kInterface,
                                                QStringLiteral("ItemChanged"), &m_items,
                                                SLOT(record(QString, QString))));
}

void TestViewerProcess::cleanup() { stopViewer(); }

void TestViewerProcess::stopViewer() {
  // Undoes the subscription made in startViewer(), so a restart within one test subscribes anew
  // instead of adding to an old one.
  QDBusConnection::sessionBus().disconnect(kService, kPath, kInterface,
                                           QStringLiteral("ItemChanged"), &m_items,
                                           SLOT(record(QString, QString)));
  m_remote.reset();
  // After a "[quit]" the process may already have ended, and then there is nothing to kill.
  if (m_viewer.state() != QProcess::NotRunning) {
    m_viewer.kill();
    m_viewer.waitForFinished();
  }
  // The bus notices the lost connection a little after the process dies. Waiting here keeps the
  // first check of the next startViewer() from failing.
  QTRY_VERIFY(!serviceOwned());
}

// Blocks without running the event loop, so signals caused by the command reach m_items later,
// when a test waits with QTRY_ or qWait(). The raw message is returned so that callers can check
// its type and error name.
QDBusMessage TestViewerProcess::execute(const QString& command) {
  return m_remote->call(QDBus::Block, QStringLiteral("Execute"), command);
}

// Turns a failed request into "error: ..." text, so that a comparison fails showing the reason
// instead of an empty string.
QString TestViewerProcess::request(const QString& item) {
  const QDBusReply<QString> reply = m_remote->call(QStringLiteral("Request"), item);
  return reply.isValid() ? reply.value() : QStringLiteral("error: ") + reply.error().message();
}

void TestViewerProcess::initialItems_data() {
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

void TestViewerProcess::initialItems() {
  QFETCH(QString, item);
  QFETCH(QString, value);
  const QDBusReply<QString> reply = m_remote->call(QStringLiteral("Request"), item);
  // Validity comes first: an error reply also yields an empty value(), which would match the rows
  // that expect an empty text.
  QVERIFY2(reply.isValid(), qPrintable(reply.error().message()));
  QCOMPARE(reply.value(), value);
}

void TestViewerProcess::unknownItemIsAnError() {
  const QDBusReply<QString> reply = m_remote->call(QStringLiteral("Request"), "Colour");
  QVERIFY(!reply.isValid());
  QCOMPARE(reply.error().name(), QStringLiteral("Vorlix.Error.UnknownItem"));
  QVERIFY(reply.error().message().contains(QLatin1String("Colour")));
}

void TestViewerProcess::executeAnswers_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("accepted");
  // For a refusal, the text its message must hold: the command's own words.
  QTest::addColumn<QString>("named");
  QTest::newRow("menus off") << "[set menus off]" << true << "";
  QTest::newRow("menus on") << "[set menus on]" << true << "";
  // Brackets may be left out for a single command, and an empty string counts as accepted, but a
  // bracket opened and not closed is refused.
  QTest::newRow("unbracketed") << "set menus off" << true << "";
  QTest::newRow("empty string") << "" << true << "";
  QTest::newRow("unknown format") << "[write tiff picture.tif]" << false << "write tiff";
  QTest::newRow("unknown word") << "[frobnicate now]" << false << "frobnicate";
  QTest::newRow("unbalanced") << "[set menus off" << false << "set menus off";
}

void TestViewerProcess::executeAnswers() {
  QFETCH(QString, command);
  QFETCH(bool, accepted);
  QFETCH(QString, named);
  const QDBusMessage reply = execute(command);
  // Accepted rows need just a normal reply. The checks below are for refusals.
  if (accepted) {
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    return;
  }
  QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
  QCOMPARE(reply.errorName(), QStringLiteral("Vorlix.Error.Refused"));
  QVERIFY2(reply.errorMessage().contains(named), qPrintable(reply.errorMessage()));
  // A refusal is also kept as the "Status" item, with exactly the text of the error reply.
  const QDBusReply<QString> status = m_remote->call(QStringLiteral("Request"), "Status");
  QCOMPARE(status.value(), reply.errorMessage());
}

void TestViewerProcess::refusedCommandStopsTheString() {
  // The good command first and "[quit]" last show that the string is worked through in order and
  // abandoned at the refusal.
  const QDBusMessage reply = execute(QStringLiteral("[set menus off][bogus][quit]"));
  QCOMPARE(reply.errorName(), QStringLiteral("Vorlix.Error.Refused"));
  QVERIFY(reply.errorMessage().contains(QLatin1String("bogus")));
  // The "[quit]" after the refusal never ran.
  QVERIFY(!m_viewer.waitForFinished(500));
  QVERIFY(serviceOwned());
}

void TestViewerProcess::statusFollowsEveryReplyOnce() {
  // An accepted command, a refused one, two commands in one string and an empty string: each
  // string gets one "Status", however many commands it holds.
  const QStringList commands = {QStringLiteral("[set menus off]"), QStringLiteral("[bogus]"),
                                QStringLiteral("[set menus on][set menus off]"), QString()};
  for (const QString& command : commands) {
    m_items.events.clear();
    // Called asynchronously so that the stamp can be set before the event loop delivers any
    // signal.
    const QDBusPendingCall call = m_remote->asyncCall(QStringLiteral("Execute"), command);
    // The bus connection takes in the reply before any message that came after it, so a
    // signal sent after the reply always finds the call finished. (The exact order of
    // reply and signals is checked in-process by the window test.)
    m_items.stamp = [call] {
      return call.isFinished() ? QString() : QStringLiteral(" (before the reply)");
    };
    // Waits for both the reply and the signal, as either alone would leave the order unproven.
    QTRY_VERIFY(call.isFinished() && !m_items.of(QStringLiteral("Status")).isEmpty());
    QTest::qWait(200);  // a second Status would have come by now
    // Removes the stamp together with its copy of this call, so it cannot mark signals of the next
    // round.
    m_items.stamp = nullptr;
    const QStringList statuses = m_items.of(QStringLiteral("Status"));
    QCOMPARE(statuses.size(), 1);
    QVERIFY2(!statuses.first().endsWith(QLatin1String("(before the reply)")),
             qPrintable(statuses.first()));
    // Whatever other items a command announces, "Status" closes the list.
    QVERIFY(m_items.events.last().startsWith(QLatin1String("Status=")));
  }
}

void TestViewerProcess::secondCopyFindsTheNameTaken() {
  QProcess second;
  // The child inherits this process's environment and so reaches the same bus, where the first
  // viewer already owns the name.
  second.start(QStringLiteral(VORLIX_BIN_DIR "/vorlix"), {});
  QVERIFY(second.waitForFinished(10000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  // The second copy must end by itself with a failure code. A crash would already fail the exit
  // status check above.
  QVERIFY(second.exitCode() != 0);
  QVERIFY(QString::fromLocal8Bit(second.readAllStandardError()).contains(QLatin1String("taken")));
  // The first viewer still answers.
  QCOMPARE(execute(QStringLiteral("[set menus on]")).type(), QDBusMessage::ReplyMessage);
}

void TestViewerProcess::quitRepliesThenExits() {
  // The reply has to arrive before the process goes away, otherwise this call would return an
  // error message.
  QCOMPARE(execute(QStringLiteral("[quit]")).type(), QDBusMessage::ReplyMessage);
  QVERIFY(m_viewer.waitForFinished(10000));
  QCOMPARE(m_viewer.exitStatus(), QProcess::NormalExit);
  QCOMPARE(m_viewer.exitCode(), 0);
  QTRY_VERIFY(!serviceOwned());
}

void TestViewerProcess::fileOnTheCommandLineIsLoaded() {
  // init() has already started a viewer without arguments, and a second one would find the name
  // taken.
  stopViewer();
  // The front end hands its own arguments on: the sample of the run command.
  startViewer({QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb")});
  // Asked without a retry, so the file has to be loaded by the time the viewer answers its first
  // request.
  QCOMPARE(request("Name"), QStringLiteral("VORLIX SAMPLE PROTEIN"));
  QCOMPARE(request("Count"), QStringLiteral("426"));
}

void TestViewerProcess::loadAndSelectOverTheBus() {
  const QString file = QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb");
  QCOMPARE(execute("[load pdb " + file + "]").type(), QDBusMessage::ReplyMessage);
  // "Status" is the last signal of a command, so once it is here the name and count have arrived
  // too.
  QTRY_VERIFY(m_items.of("Status").size() == 1);
  QCOMPARE(m_items.events.filter(QRegularExpression("^(Name|Count)=")),
           (QStringList{"Name=VORLIX SAMPLE PROTEIN", "Count=426"}));
  QCOMPARE(request("Name"), QStringLiteral("VORLIX SAMPLE PROTEIN"));
  // Emptied so that the wait below counts the "Status" of the select command alone.
  m_items.events.clear();
  QCOMPARE(execute("[select selected and not solvent]").type(), QDBusMessage::ReplyMessage);
  QTRY_VERIFY(m_items.of("Status").size() == 1);
  // Loading selected all 426 atoms. Taking the solvent out of that selection leaves 397, so 29
  // atoms drop out.
  QCOMPARE(m_items.of("Count"), QStringList{"Count=397"});
  QCOMPARE(request("Count"), QStringLiteral("397"));
  // Selecting atoms does not count as picking one.
  QCOMPARE(request("Pick"), QString());
  // A failed load names the file and leaves the molecule.
  const QDBusMessage refused = execute("[load pdb /nonexistent/x.pdb]");
  QCOMPARE(refused.errorName(), QStringLiteral("Vorlix.Error.Refused"));
  QVERIFY(refused.errorMessage().contains("/nonexistent/x.pdb"));
  QCOMPARE(request("Name"), QStringLiteral("VORLIX SAMPLE PROTEIN"));
}

QTEST_GUILESS_MAIN(TestViewerProcess)
#include "test_viewer_process.moc"
