// SPDX-License-Identifier: BSD-3-Clause
// The D-Bus transport against a small service on the test's private bus. The service runs
// in a thread of its own on a second connection, so every call really crosses the bus.
#include "platform/DBusTransport.h"
#include "platform/dbus/RemoteControlNames.h"
#include "support/Rows.h"
#include "support/ServiceThread.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <unistd.h>

namespace {

const QString kService = QStringLiteral("Vorlix");
const QString kTopic = QStringLiteral("RemoteControl");
// The name is built with the helper from the platform headers, because one test registers another
// connection for it directly on the bus instead of going through the transport.
const QString kBusName = platform::dbus::busName(kService, kTopic);

using namespace std::chrono_literals;

}  // namespace

namespace testing {

// Each test starts with a running service from init() and ends with cleanup() stopping it, so the
// list of executed commands is compared against exactly what that test sent. Some tests stop the
// service themselves, which means stop() is also called on a service that is already stopped.
class tst_DBusTransport : public QObject {
  Q_OBJECT

  ServiceThread service;

  // Without a delay this waits until the bus name has an owner, so a test can open a conversation
  // at once. With a delay it returns early, leaving the caller to watch the service arrive. A
  // failed check here returns only from this helper, not from the test that called it.
  void startService(std::chrono::milliseconds delay = 0ms) {
    QVERIFY(service.start(delay));
    if (delay == 0ms) QTRY_VERIFY(ServiceThread::ServiceThread::nameOwned());
  }

 private slots:
  // A failure here makes QtTest skip the tests, so a missing bus is reported once with its cause.
  void initTestCase() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test needs its private bus");
  }
  void init() { startService(); }
  void cleanup() { service.stop(); }

  void openNeedsAnAnsweringPeer() {
    platform::DBusTransport transport;
    QVERIFY(transport.open(kService, kTopic) != nullptr);
    // A name that nobody owns gives a null pointer at open, not a conversation that fails on its
    // first call.
    QVERIFY(transport.open(QStringLiteral("Nobody"), kTopic) == nullptr);
  }

  void executeAcceptedAndRefused() {
    platform::DBusTransport transport;
    auto conversation = transport.open(kService, kTopic);
    QVERIFY(conversation);
    QCOMPARE(conversation->execute(QStringLiteral("[select all]")),
             platform::ExecuteResult::Accepted);
    QCOMPARE(conversation->execute(QStringLiteral("refuse this")),
             platform::ExecuteResult::Refused);
    // The refused text is in the list as well: it did reach the service, and Refused is the answer
    // to it. Failed is kept for a peer that cannot be reached, as the exit test shows.
    QCOMPARE(service.executed(), (QStringList{"[select all]", "refuse this"}));
  }

  void requestAnswersOrFails() {
    platform::DBusTransport transport;
    auto conversation = transport.open(kService, kTopic);
    QVERIFY(conversation);
    QCOMPARE(conversation->request(QStringLiteral("Name")), std::optional(QStringLiteral("1CRN")));
    QCOMPARE(conversation->request(QStringLiteral("Nonsense")), std::nullopt);
  }

  void subscriptionHearsOnlyItsItem() {
    platform::DBusTransport transport;
    auto conversation = transport.open(kService, kTopic);
    QVERIFY(conversation);
    QSignalSpy changed(conversation.get(), &platform::Conversation::itemChanged);
    QVERIFY(conversation->subscribe(QStringLiteral("Name")));
    // The item without a subscription is announced first, so if it leaked through, Count would be
    // the change at index 0 and the comparisons below would fail.
    service.announce(QStringLiteral("Count"), QStringLiteral("5"));
    service.announce(QStringLiteral("Name"), QStringLiteral("lysozyme"));
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Name"));
    QCOMPARE(changed.at(0).at(1).toString(), QStringLiteral("lysozyme"));

    conversation->unsubscribe(QStringLiteral("Name"));
    service.announce(QStringLiteral("Name"), QStringLiteral("again"));
    // There is no event to wait for when nothing should come, so the event loop runs for 100 ms to
    // give a stray signal time to arrive.
    QTest::qWait(100);
    QCOMPARE(changed.size(), 1);
  }

  void twoConversationsSubscribeIndependently() {
    platform::DBusTransport transport;
    auto pick = transport.open(kService, kTopic);
    // Both conversations come from one transport and talk to the same peer, so only their own
    // subscriptions keep the two items apart. The announcements come in the reverse order of the
    // subscriptions.
    auto status = transport.open(kService, kTopic);
    QVERIFY(pick && status);
    QSignalSpy pickChanged(pick.get(), &platform::Conversation::itemChanged);
    QSignalSpy statusChanged(status.get(), &platform::Conversation::itemChanged);
    QVERIFY(pick->subscribe(QStringLiteral("Pick")));
    QVERIFY(status->subscribe(QStringLiteral("Status")));
    service.announce(QStringLiteral("Status"), QStringLiteral("Ready"));
    service.announce(QStringLiteral("Pick"), QStringLiteral("GLY12:A.CA"));
    QTRY_COMPARE(pickChanged.size(), 1);
    QTRY_COMPARE(statusChanged.size(), 1);
    QCOMPARE(pickChanged.at(0).at(1).toString(), QStringLiteral("GLY12:A.CA"));
  }

  void peerExitEndsTheConversation() {
    platform::DBusTransport transport;
    auto conversation = transport.open(kService, kTopic);
    QVERIFY(conversation);
    QSignalSpy gone(conversation.get(), &platform::Conversation::peerGone);
    service.stop();
    // The loss of the peer is reported through the event loop, so it has to be waited for.
    // Afterwards the object is still usable, but its calls report failure.
    QTRY_COMPARE(gone.size(), 1);
    QCOMPARE(conversation->execute(QStringLiteral("[zap]")), platform::ExecuteResult::Failed);
    QCOMPARE(conversation->request(QStringLiteral("Name")), std::nullopt);
  }

  // The service runs in this test's process; any other process is not the accepted owner.
  void onlyTheAcceptedProcessIsSpokenTo() {
    platform::DBusTransport ours(QDBusConnection::sessionBus(), [] { return qint64(::getpid()); });
    auto conversation = ours.open(kService, kTopic);
    QVERIFY(conversation);
    QCOMPARE(conversation->execute(QStringLiteral("[one]")), platform::ExecuteResult::Accepted);

    // The function given to the transport names the accepted process id. One more than our own id
    // stands for a foreign owner, and 0 below for no process at all; both make open() return null
    // although the name is owned.
    platform::DBusTransport other(QDBusConnection::sessionBus(),
                                  [] { return qint64(::getpid()) + 1; });
    QVERIFY(other.open(kService, kTopic) == nullptr);
    platform::DBusTransport nothingStarted(QDBusConnection::sessionBus(), [] { return qint64(0); });
    QVERIFY(nothingStarted.open(kService, kTopic) == nullptr);
    QCOMPARE(service.executed(), QStringList{"[one]"});
  }

  // A conversation belongs to the owner it was opened with: when the name passes to another
  // connection, the conversation is over and nothing goes to the newcomer.
  void aNewOwnerOfTheNameEndsTheConversation() {
    platform::DBusTransport transport;
    auto conversation = transport.open(kService, kTopic);
    QVERIFY(conversation);
    QSignalSpy gone(conversation.get(), &platform::Conversation::peerGone);
    const QString newcomer = QStringLiteral("newcomer");
    QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, newcomer);
    // The service still owns the name, so this request only queues behind it. isValid() says that
    // the bus answered, not that the name was obtained.
    QVERIFY(other.interface()
                ->registerService(kBusName, QDBusConnectionInterface::QueueService,
                                  QDBusConnectionInterface::AllowReplacement)
                .isValid());
    // The release hands the name straight to the queued newcomer. The name therefore never lacks
    // an owner, and the conversation must notice that the owner changed, not merely that the name
    // vanished.
    service.run([] { QDBusConnection(ServiceThread::kConnection).unregisterService(kBusName); });
    QTRY_COMPARE(gone.size(), 1);
    QCOMPARE(conversation->execute(QStringLiteral("[late]")), platform::ExecuteResult::Failed);
    // This removes Qt's entry for the connection; the connection itself closes when `other` goes
    // out of scope, which also ends its claim to the name before the next test.
    QDBusConnection::disconnectFromBus(newcomer);
    QCOMPARE(service.executed(), QStringList{});
  }

  void awaitPeer_data() {
    QTest::addColumn<int>("joinsAfterMs");  // -1: never
    QTest::addColumn<qint64>("acceptedOffset");
    QTest::addColumn<bool>("givesUp");
    QTest::addColumn<int>("expected");
    row("already there", 0, qint64(0), false, int(platform::PeerWait::Ready));
    row("joins late", 150, qint64(0), false, int(platform::PeerWait::Ready));
    row("another process", 0, qint64(1), false, int(platform::PeerWait::Foreign));
    row("never comes", -1, qint64(0), false, int(platform::PeerWait::Absent));
    row("given up", -1, qint64(0), true, int(platform::PeerWait::Absent));
  }
  void awaitPeer() {
    QFETCH(int, joinsAfterMs);
    QFETCH(qint64, acceptedOffset);
    QFETCH(bool, givesUp);
    QFETCH(int, expected);
    // init() has already started a service. It must be gone from the bus first, or the rows that
    // expect a late or absent peer would find the old one.
    service.stop();
    QTRY_VERIFY(!ServiceThread::nameOwned());
    if (joinsAfterMs >= 0) startService(std::chrono::milliseconds(joinsAfterMs));
    platform::DBusTransport transport(QDBusConnection::sessionBus(), [acceptedOffset] {
      return qint64(::getpid()) + acceptedOffset;
    });
    // Only the row that must run out of time gets the short bound. The others get 5000 ms, so that
    // an early return is clearly distinct from an expired wait.
    const auto bound = joinsAfterMs < 0 && !givesUp ? 300ms : 5000ms;
    QElapsedTimer clock;
    clock.start();
    const platform::PeerWait result =
        transport.awaitPeer(kService, kTopic, QDeadlineTimer(bound), [givesUp] { return givesUp; });
    QCOMPARE(int(result), expected);
    // The arrival ends the wait at once, not at the bound; giving up is seen at once too.
    if (givesUp) QVERIFY(clock.elapsed() < 100);
    // For the peer that joins after 150 ms the wait must end within 650 ms, far below the bound of
    // 5000. The foreign process is held to 500 ms, so it too must be reported without waiting for
    // the bound.
    if (joinsAfterMs >= 0)
      QVERIFY2(clock.elapsed() < joinsAfterMs + 500, qPrintable(QString::number(clock.elapsed())));
    if (joinsAfterMs < 0 && !givesUp) QVERIFY(clock.elapsed() >= 300);
    // Rows that had no peer get the service back, leaving the state that init() had set up.
    if (joinsAfterMs < 0) startService();
  }
};

}  // namespace testing

QTEST_GUILESS_MAIN(testing::tst_DBusTransport)
#include "tst_dbustransport.moc"
