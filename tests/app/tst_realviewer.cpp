// The whole chain once more with the real viewer program on the test's private bus.
#include "app/CreateMainWindow.h"
#include "mainwindow/frmMainMenu.h"
#include "platform/DBusNames.h"
#include "platform/DBusTransport.h"
#include "platform/ProgramStarter.h"
#include "support/PlatformDoubles.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kBusName = QStringLiteral("Vorlix.RemoteControl");

bool viewerOnBus() {
  return QDBusConnection::sessionBus().interface()->isServiceRegistered(kBusName);
}

QDBusMessage callViewer(const QString& method, const QString& argument) {
  QDBusMessage message =
      QDBusMessage::createMethodCall(kBusName, platform::dbus::kObjectPath, kBusName, method);
  message << argument;
  return QDBusConnection::sessionBus().call(message);
}

}  // namespace

namespace testing {

class tst_RealViewer : public QObject {
  Q_OBJECT

  platform::DBusTransport transport;
  platform::QtProgramStarter starter;
  testing::FakeHelp help;
  testing::FakeFileDialog files;

  std::unique_ptr<mainmenu::frmMainMenu> start(const QStringList& arguments = {}) {
    platform::Platform platform{transport, starter, help, files, QStringLiteral(VORLIX_BIN_DIR),
                                arguments};
    auto window = app::createMainWindow(platform);
    return window;
  }

 private slots:
  void init() {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the viewer's window, too, stays off screen
    QTRY_VERIFY(!viewerOnBus());
  }

  void commandLineReachesTheViewerAndCloseMakesItQuit() {
    auto window = start();
    QVERIFY(window);
    QVERIFY(viewerOnBus());
    QCOMPARE(window->ddeName().mode(), vlink::LinkMode::Automatic);

    auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    QVERIFY(box);
    box->setText(QStringLiteral("[bogus command]"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QString());
    const QDBusMessage status =
        callViewer(platform::dbus::kMethodRequest, QStringLiteral("Status"));
    QCOMPARE(status.type(), QDBusMessage::ReplyMessage);
    QVERIFY2(status.arguments().value(0).toString().contains(QLatin1String("bogus")),
             qPrintable(status.arguments().value(0).toString()));

    QSignalSpy ended(window.get(), &mainmenu::frmMainMenu::programEnded);
    window->show();
    window->close();
    QCOMPARE(ended.size(), 1);
    QTRY_VERIFY(!viewerOnBus());
  }

  void viewerQuittingEndsTheFrontEnd() {
    auto window = start();
    QVERIFY(window);
    QSignalSpy ended(window.get(), &mainmenu::frmMainMenu::programEnded);
    QCOMPARE(callViewer(platform::dbus::kMethodExecute, QStringLiteral("[quit]")).type(),
             QDBusMessage::ReplyMessage);
    QTRY_COMPARE(ended.size(), 1);
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_RealViewer)
#include "tst_realviewer.moc"
