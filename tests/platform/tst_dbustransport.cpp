// The D-Bus transport against a small service on the test's private bus. The service runs
// in a thread of its own on a second connection, so every call really crosses the bus.
#include "platform/DBusNames.h"
#include "platform/DBusTransport.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

namespace {

const QString kService = QStringLiteral("Vorlix");
const QString kTopic = QStringLiteral("RemoteControl");
const QString kServiceConnection = QStringLiteral("test-service");

class TestService : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "Vorlix.RemoteControl")
 public:
  QStringList executed;

 public slots:
  void Execute(const QString& command) {
    executed << command;
    if (command.startsWith(QLatin1String("refuse")))
      sendErrorReply(platform::dbus::kErrorRefused, QStringLiteral("refused: ") + command);
  }
  QString Request(const QString& item) {
    if (item == QLatin1String("Name")) return name;
    sendErrorReply(platform::dbus::kErrorUnknownItem, item);
    return {};
  }

 public:
  void announce(const QString& item, const QString& value) {
    if (item == QLatin1String("Name")) name = value;
    emit ItemChanged(item, value);
  }

 signals:
  void ItemChanged(const QString& item, const QString& value);

 private:
  QString name = QStringLiteral("1CRN");
};

}  // namespace

namespace testing {

class tst_DBusTransport : public QObject {
  Q_OBJECT

  QThread serviceThread;
  TestService* service = nullptr;

  // The service is registered and dropped from its own thread, where it lives.
  template <class F>
  void inServiceThread(F work) {
    QMetaObject::invokeMethod(service, work, Qt::BlockingQueuedConnection);
  }

  void startService() {
    service = new TestService;
    service->moveToThread(&serviceThread);
    bool registered = false;
    inServiceThread([this, &registered] {
      QDBusConnection bus =
          QDBusConnection::connectToBus(QDBusConnection::SessionBus, kServiceConnection);
      registered =
          bus.registerObject(platform::dbus::kObjectPath, service,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
          bus.registerService(platform::dbus::busName(kService, kTopic));
    });
    QVERIFY(registered);
  }

  void stopService() {
    if (!service) return;
    inServiceThread([this] {
      QDBusConnection::disconnectFromBus(kServiceConnection);
      service->deleteLater();
    });
    service = nullptr;
  }

  void announce(const QString& item, const QString& value) {
    inServiceThread([this, item, value] { service->announce(item, value); });
  }

 private slots:
  void initTestCase() {
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test needs its private bus");
    serviceThread.start();
  }
  void init() { startService(); }
  void cleanup() { stopService(); }
  void cleanupTestCase() {
    serviceThread.quit();
    serviceThread.wait();
  }

  void openNeedsAnAnsweringPeer() {
    platform::DBusTransport transport;
    QVERIFY(transport.open(kService, kTopic) != nullptr);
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
    QStringList executed;
    inServiceThread([&] { executed = service->executed; });
    QCOMPARE(executed, (QStringList{"[select all]", "refuse this"}));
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
    announce(QStringLiteral("Count"), QStringLiteral("5"));
    announce(QStringLiteral("Name"), QStringLiteral("lysozyme"));
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Name"));
    QCOMPARE(changed.at(0).at(1).toString(), QStringLiteral("lysozyme"));

    conversation->unsubscribe(QStringLiteral("Name"));
    announce(QStringLiteral("Name"), QStringLiteral("again"));
    QTest::qWait(100);
    QCOMPARE(changed.size(), 1);
  }

  void twoConversationsSubscribeIndependently() {
    platform::DBusTransport transport;
    auto pick = transport.open(kService, kTopic);
    auto status = transport.open(kService, kTopic);
    QVERIFY(pick && status);
    QSignalSpy pickChanged(pick.get(), &platform::Conversation::itemChanged);
    QSignalSpy statusChanged(status.get(), &platform::Conversation::itemChanged);
    QVERIFY(pick->subscribe(QStringLiteral("Pick")));
    QVERIFY(status->subscribe(QStringLiteral("Status")));
    announce(QStringLiteral("Status"), QStringLiteral("Ready"));
    announce(QStringLiteral("Pick"), QStringLiteral("GLY12:A.CA"));
    QTRY_COMPARE(pickChanged.size(), 1);
    QTRY_COMPARE(statusChanged.size(), 1);
    QCOMPARE(pickChanged.at(0).at(1).toString(), QStringLiteral("GLY12:A.CA"));
  }

  void peerExitEndsTheConversation() {
    platform::DBusTransport transport;
    auto conversation = transport.open(kService, kTopic);
    QVERIFY(conversation);
    QSignalSpy gone(conversation.get(), &platform::Conversation::peerGone);
    stopService();
    QTRY_COMPARE(gone.size(), 1);
    QCOMPARE(conversation->execute(QStringLiteral("[zap]")), platform::ExecuteResult::Failed);
    QCOMPARE(conversation->request(QStringLiteral("Name")), std::nullopt);
  }
};

}  // namespace testing

QTEST_GUILESS_MAIN(testing::tst_DBusTransport)
#include "tst_dbustransport.moc"
