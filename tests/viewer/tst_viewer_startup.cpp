// SPDX-License-Identifier: BSD-3-Clause
// The viewer's start: its window and service in this process answer before they paint, and
// the real `vorlix` given a file it cannot read at start, in a window on a private X server,
// is read the way a screen reader reads it: through the accessibility bus.

#include "commands/interpreter.h"
#include "itemrecorder.h"
#include "support/AccessibilityBus.h"
#include "ui/service.h"
#include "ui/viewerwindow.h"
#include "ui/viewwidget.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

using namespace viewertest;

namespace {

namespace atspi = testing::atspi;

// Runs `seen` whenever `watched` receives an event of the type, before the object handles it.
class EventWatch : public QObject {
 public:
  EventWatch(QObject* watched, QEvent::Type type, std::function<void()> seen)
      : type_(type), seen_(std::move(seen)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == type_) seen_();
    return false;
  }

 private:
  QEvent::Type type_;
  std::function<void()> seen_;
};

}  // namespace

namespace viewertest {

class tst_ViewerStartup : public QObject {
  Q_OBJECT

 private slots:
  void cleanupTestCase();
  void answersGoOutBeforeThePaint();
  void unreadableFileIsShownUntilTheNextCommand();

 private:
  // The names of every accessible object of every program on the accessibility bus.
  QStringList accessibleNames();
  void collect(const QString& service, const QString& path, int depth, QStringList& names);

  QTemporaryDir dir_;
  QProcess display_, viewer_;
  QDBusConnection a11y_{QString()};
};

void tst_ViewerStartup::cleanupTestCase() {
  for (QProcess* p : {&viewer_, &display_}) {
    if (p->state() == QProcess::NotRunning) continue;
    p->kill();
    p->waitForFinished();
  }
}

void tst_ViewerStartup::collect(const QString& service, const QString& path, int depth,
                                QStringList& names) {
  if (depth > 40) return;
  const QVariant name = atspi::property(a11y_, service, path, QStringLiteral("Name"), 2000);
  if (name.isValid()) names << name.toString();
  for (const atspi::Reference& child : atspi::children(a11y_, service, path, 2000))
    collect(service, child.path.path(), depth + 1, names);
}

QStringList tst_ViewerStartup::accessibleNames() {
  QStringList names;
  for (const QString& service : a11y_.interface()->registeredServiceNames().value())
    if (service.startsWith(':') && service != a11y_.baseService())
      collect(service, atspi::kRoot, 0, names);
  return names;
}

// Each paint of the view during an Execute waits for the caller to have its answer, a few
// seconds at most: a paint made before the answer goes out finds the call timed out.
void tst_ViewerStartup::answersGoOutBeforeThePaint() {
  vorlix::Interpreter interpreter;
  vorlix::RemoteControlService service(interpreter);
  const QString failure = service.publish(QDBusConnection::sessionBus());
  // The name is free again for the viewer of the next test, however this one ends.
  const auto release = qScopeGuard([] {
    QDBusConnection::disconnectFromBus(QStringLiteral("caller"));
    QDBusConnection::sessionBus().unregisterService(kService);
    QDBusConnection::sessionBus().unregisterObject(kPath);
  });
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
  QVERIFY(interpreter.executeCommand(QStringLiteral("load " VORLIX_SAMPLES_DIR "/sample.pdb"))
              .accepted);
  vorlix::ViewerWindow window(interpreter);
  window.drawAfterAnswers(service);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  QDBusConnection client =
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("caller"));
  QVERIFY(client.isConnected());
  ItemRecorder items;
  QVERIFY(client.connect(kService, kPath, kInterface, QStringLiteral("ItemChanged"), &items,
                         SLOT(record(QString, QString))));
  std::optional<QDBusPendingCall> pending;
  EventWatch paints(window.view(), QEvent::Paint, [&] {
    if (!pending) return;
    pending->waitForFinished();
    items.events << (pending->isError() ? QStringLiteral("paint before the answer")
                                        : QStringLiteral("paint"));
  });
  for (const QString& command :
       {QStringLiteral("[set menus off]"), QStringLiteral("[rotate y 30]")}) {
    items.events.clear();
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Execute"));
    call << command;
    pending = client.asyncCall(call, 3000);
    QTRY_VERIFY(pending->isFinished() && !items.of(QStringLiteral("Status")).isEmpty());
    QVERIFY2(!pending->isError(), qPrintable(pending->error().message()));
    pending.reset();
    // The new picture is up before "Status" tells the caller so, once; a window whose menu
    // bar went paints once more.
    QVERIFY2(!items.events.contains(QStringLiteral("paint before the answer")),
             qPrintable(items.events.join(QLatin1Char(','))));
    QCOMPARE(items.events.value(0), QStringLiteral("paint"));
    QCOMPARE(items.of(QStringLiteral("Status")), QStringList{"Status=" + interpreter.status()});
  }
}

void tst_ViewerStartup::unreadableFileIsShownUntilTheNextCommand() {
  if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
    QSKIP("Xvfb is not installed");
  if (!QDBusConnection::sessionBus().interface()->activatableServiceNames().value().contains(
          QStringLiteral("org.a11y.Bus")))
    QSKIP("the accessibility bus (at-spi2-core) is not installed");
  // A display of its own: Xvfb picks a free number and writes it out.
  display_.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "800x600x24"});
  QVERIFY(display_.waitForStarted());
  QTRY_VERIFY_WITH_TIMEOUT(display_.canReadLine(), 10000);
  const QString number = QString::fromLatin1(display_.readLine()).trimmed();
  QVERIFY(!number.isEmpty());
  display_.closeReadChannel(QProcess::StandardOutput);

  QVERIFY(dir_.isValid());
  QFile bad(dir_.filePath("broken.pdb"));
  QVERIFY(bad.open(QIODevice::WriteOnly));
  bad.write(
      "HEADER    BROKEN\n"
      "ATOM      1  N   ALA A   1       4.0x0   0.000   0.000  1.00 11.00           N\n");
  bad.close();

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", ":" + number);
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  viewer_.setProcessEnvironment(env);
  viewer_.start(QStringLiteral(VORLIX_BIN_DIR "/vorlix"), {bad.fileName()});
  QVERIFY(viewer_.waitForStarted());
  QTRY_VERIFY_WITH_TIMEOUT(QDBusConnection::sessionBus().interface()->isServiceRegistered(kService),
                           10000);

  QString error;
  a11y_ = atspi::connectBus(QStringLiteral("a11y"), &error);
  QVERIFY2(a11y_.isConnected(), qPrintable(error));
  QDBusInterface remote(kService, kPath, kInterface);
  // The front end's first command; the reason must outlast it.
  QCOMPARE(remote.call("Execute", "[set menus off]").type(), QDBusMessage::ReplyMessage);
  const QString reason = QStringLiteral("broken.pdb, line 2");
  QTRY_VERIFY_WITH_TIMEOUT(!accessibleNames().filter(reason).isEmpty(), 15000);
  QCOMPARE(remote.call("Execute", "[select all]").type(), QDBusMessage::ReplyMessage);
  QTRY_VERIFY_WITH_TIMEOUT(accessibleNames().filter(reason).isEmpty(), 15000);
}

}  // namespace viewertest

QTEST_MAIN(viewertest::tst_ViewerStartup)
#include "tst_viewer_startup.moc"
