// The viewer's window and bus service in this process, on the test's private bus: a second
// connection plays the remote caller while QTest clicks the window.

#include "interpreter.h"
#include "itemrecorder.h"
#include "renderer.h"
#include "service.h"
#include "viewerwindow.h"
#include "viewwidget.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

using namespace vorlix;
using namespace viewertest;

namespace {

// Runs the interpreter, the bus service and the window inside the test process, with a second bus
// connection, m_client, acting as the remote caller. For each test init() builds the three objects
// afresh and publishes the service, and cleanup() takes them down in reverse. Commands go out
// through call(), which keeps the event loop turning so that the same thread can serve them.
// Replies and ItemChanged signals land in one list, m_items.events, which lets tests check their
// order. Mouse events are sent straight to the view, and their effects are read from the bus, the
// labels or the scene.
const QString kSample = QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb");

}  // namespace

class TestViewerWindow : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void menusFollowSetMenus();
  void itemsAfterLoadSelectAndClick();
  void dragTurnsWithoutPicking();
  void informationIsShownInTheWindow();

 private:
  // Calls the service from the caller's connection; a blocking call would wait on this
  // very thread, which serves the call.
  QDBusMessage call(const QString& method, const QString& argument);

  // A placeholder, as QDBusConnection has no default constructor. initTestCase() assigns the real
  // connection.
  QDBusConnection m_client{QString()};
  // Declared before the service and the window, which are both built on a reference to it, so it
  // is destroyed after them.
  std::unique_ptr<Interpreter> m_interpreter;
  std::unique_ptr<RemoteControlService> m_service;
  std::unique_ptr<ViewerWindow> m_window;
  ItemRecorder m_items;
};

// Runs once, before any service is published. The subscription names the service and not one
// process or object, so it holds while init() publishes a new service for each test.
void TestViewerWindow::initTestCase() {
  // A connection name of its own gives a second, separate link to the bus beside the shared
  // sessionBus() that the service uses.
  m_client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("caller"));
  QVERIFY(m_client.isConnected());
  QVERIFY(m_client.connect(kService, kPath, kInterface, QStringLiteral("ItemChanged"), &m_items,
                           SLOT(record(QString, QString))));
}

void TestViewerWindow::init() {
  m_interpreter = std::make_unique<Interpreter>();
  m_service = std::make_unique<RemoteControlService>(*m_interpreter);
  // publish() reports trouble as text, and an empty text means success.
  const QString failure = m_service->publish(QDBusConnection::sessionBus());
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
  m_window = std::make_unique<ViewerWindow>(*m_interpreter);
  m_window->show();
  // The click and drag tests need a window that is really on screen and has its final size.
  QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
  // The recorder lives as long as the test class, so leftovers of the previous test are dropped
  // here.
  m_items.events.clear();
}

// The window and service go before the interpreter they refer to. The name and path are released
// so that the next init() can publish again.
void TestViewerWindow::cleanup() {
  m_window.reset();
  QDBusConnection::sessionBus().unregisterService(kService);
  QDBusConnection::sessionBus().unregisterObject(kPath);
  m_service.reset();
  m_interpreter.reset();
}

// Sends the call and runs the event loop until the reply comes. The reply is noted as "reply" in
// m_items.events, in sequence with the signals. After 10 seconds without an answer an empty
// message is returned, whose type is InvalidMessage, so a caller's type check fails.
QDBusMessage TestViewerWindow::call(const QString& method, const QString& argument) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  message << argument;
  QDBusPendingCallWatcher watcher(m_client.asyncCall(message));
  bool finished = false;
  connect(&watcher, &QDBusPendingCallWatcher::finished, this, [this, &finished] {
    finished = true;
    m_items.events.append(QStringLiteral("reply"));
  });
  if (!QTest::qWaitFor([&finished] { return finished; }, 10000)) return {};
  return watcher.reply();
}

void TestViewerWindow::menusFollowSetMenus() {
  QVERIFY(m_window->menuBar()->isVisible());
  QCOMPARE(call("Execute", "[set menus off]").type(), QDBusMessage::ReplyMessage);
  // No waiting is needed: the menu bar has changed by the time the reply is in.
  QVERIFY(!m_window->menuBar()->isVisible());
  QCOMPARE(call("Execute", "set menus on").type(), QDBusMessage::ReplyMessage);
  QVERIFY(m_window->menuBar()->isVisible());
}

void TestViewerWindow::itemsAfterLoadSelectAndClick() {
  QCOMPARE(call("Execute", "[load pdb " + kSample + "]").type(), QDBusMessage::ReplyMessage);
  // Signals may come after the reply, so the list is compared once "Status" has closed it.
  QTRY_COMPARE(m_items.of("Status").size(), 1);
  // The caller has its answer before any announcement, and "Status" comes last.
  QCOMPARE(m_items.events, (QStringList{"reply", "Name=VORLIX SAMPLE PROTEIN", "Count=426",
                                        "Status=" + m_interpreter->status()}));
  QCOMPARE(m_window->findChild<QLabel*>("message")->text(), m_interpreter->status());
  QCOMPARE(call("Request", "Name").arguments().value(0).toString(),
           QStringLiteral("VORLIX SAMPLE PROTEIN"));

  m_items.events.clear();
  QCOMPARE(call("Execute", "[select protein]").type(), QDBusMessage::ReplyMessage);
  QTRY_COMPARE(m_items.of("Status").size(), 1);
  QCOMPARE(m_items.of("Count"), QStringList{"Count=388"});
  QCOMPARE(call("Request", "Count").arguments().value(0).toString(), QStringLiteral("388"));

  // Click where the front-most atom is drawn: nothing can hide it.
  const Scene& scene = m_interpreter->scene();
  ViewWidget* view = m_window->view();
  // Finds the atom with the greatest depth value in view coordinates. The strict comparison keeps
  // the lower index when two are equal.
  int front = 0;
  for (int i = 1; i < int(scene.molecule.atoms.size()); ++i)
    if (viewPosition(scene.view, scene.molecule.atoms[i].pos).z >
        viewPosition(scene.view, scene.molecule.atoms[front].pos).z)
      front = i;
  const Vec3 at = windowPosition(scene.view, view->size(), scene.molecule.atoms[front].pos);
  const QString expected = scene.molecule.atomExpression(front);
  // Cleared before the click, so the "Pick" entries counted below come from the two clicks.
  m_items.events.clear();
  QTest::mouseClick(view, Qt::LeftButton, {},
                    QPoint(int(std::lround(at.x)), int(std::lround(at.y))));
  // The pick is announced over the bus and therefore arrives some time after the click returns.
  QTRY_COMPARE(m_items.of("Pick"), QStringList{"Pick=" + expected});
  QTest::mouseClick(view, Qt::LeftButton, {},
                    QPoint(int(std::lround(at.x)), int(std::lround(at.y))));
  QTRY_COMPARE(m_items.of("Pick").size(), 2);  // the same atom again is announced again
  QCOMPARE(call("Request", "Pick").arguments().value(0).toString(), expected);
  const Vec3& p = scene.molecule.atoms[front].pos;
  // The expected text is each coordinate times 250, rounded to a whole number and joined by tabs:
  // an atom at (1.5, -2, 0.1) gives 375, -500 and 25.
  const QString xyz = QStringLiteral("%1\t%2\t%3")
                          .arg(std::lround(p.x * 250))
                          .arg(std::lround(p.y * 250))
                          .arg(std::lround(p.z * 250));
  QCOMPARE(call("Request", "PickXYZ").arguments().value(0).toString(), xyz);
  // Two clicks may have left two entries. value(0) takes the first, and gives an empty string
  // instead of failing hard if there is none.
  QCOMPARE(m_items.of("PickXYZ").value(0), "PickXYZ=" + xyz);
  QCOMPARE(m_window->findChild<QLabel*>("pick")->text(), "Picked " + expected);
}

void TestViewerWindow::dragTurnsWithoutPicking() {
  QCOMPARE(call("Execute", "[load pdb " + kSample + "]").type(), QDBusMessage::ReplyMessage);
  // A copy, because the scene's own rotation changes during the drag.
  const Matrix3 before = m_interpreter->scene().view.rotation;
  ViewWidget* view = m_window->view();
  const QPoint start(view->width() / 2, view->height() / 2);
  QTest::mousePress(view, Qt::LeftButton, {}, start);
  // Four moves to the right, at 10, 20, 30 and 40 pixels from the start.
  for (int step = 1; step <= 4; ++step) {
    const QPoint p = start + QPoint(10 * step, 0);
    // Built by hand so that the left button is listed as held down, while the button that caused
    // the event is none, as Qt has it for moves.
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view, &move);
  }
  // Released where the last move ended, so the release adds no movement.
  QTest::mouseRelease(view, Qt::LeftButton, {}, start + QPoint(40, 0));
  QVERIFY(m_interpreter->scene().view.rotation != before);
  // A pick sent by mistake needs time to cross the bus before its absence means anything.
  QTest::qWait(100);
  QVERIFY(m_items.of("Pick").isEmpty());
  QCOMPARE(*m_interpreter->item("Pick"), QString());
}

void TestViewerWindow::informationIsShownInTheWindow() {
  auto* dock = m_window->findChild<QDockWidget*>("text");
  // The dock is hidden until there is something to show. The null check guards the uses below.
  QVERIFY(dock && !dock->isVisible());
  QCOMPARE(call("Execute", "[load pdb " + kSample + "][show information]").type(),
           QDBusMessage::ReplyMessage);
  QVERIFY(dock->isVisible());
  QVERIFY(dock->findChild<QPlainTextEdit*>()->toPlainText().contains("Atoms: 426"));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestViewerWindow)
#include "test_viewer_window.moc"
