// SPDX-License-Identifier: BSD-3-Clause
// The viewer's window and bus service in this process, on the test's private bus: a second
// connection plays the remote caller while QTest clicks the window.

#include "commands/interpreter.h"
#include "itemrecorder.h"
#include "remotecontrolcaller.h"
#include "render/projection.h"
#include "render/renderer.h"
#include "ui/service.h"
#include "ui/viewerwindow.h"
#include "ui/viewwidget.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>

using namespace vorlix;
using namespace viewertest;

namespace {

// Drives one viewer through D-Bus calls and mouse events, then checks the window, the scene and
// the items announced on the bus. Each test gets its own interpreter, with a service and a window
// built on it, while the caller's connection and the recorder last for the whole run. A command
// travels from the caller's connection to the service and the shared interpreter; its reply and
// the item signals come back through this thread's event loop. Tests therefore wait for a signal
// before comparing what was recorded, and they find pixels to click by projecting atoms with the
// scene's current view.
const QString kSample = QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb");

}  // namespace

namespace viewertest {

class tst_ViewerWindow : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void menusFollowSetMenus();
  void itemsAfterLoadSelectAndClick();
  void dragTurnsWithoutPicking();
  void ctrlDragMovesTheSlabPlane();
  void informationIsShownInTheWindow();
  void clickPicksOnlyADrawnAtom();
  void pickedAtomIsMarked();
  void titleNamesAMoleculeLoadedBeforeTheWindow();
  void textPaneFollowsTheMolecule();
  void startupProblemStaysUntilTheNextCommand();

 private:
  // Calls the service from the caller's connection; a blocking call would wait on this
  // very thread, which serves the call.
  QDBusMessage call(const QString& method, const QString& argument);
  QPoint drawnAt(int atom) const;
  // A left-button drag across the view from its middle, in the given number of even steps.
  void drag(QPoint by, int steps, Qt::KeyboardModifiers modifiers);

  // QDBusConnection has no default constructor, so this starts as an unconnected one with an empty
  // name until initTestCase replaces it.
  QDBusConnection client_{QString()};
  std::unique_ptr<RemoteControlCaller> caller_;
  // The service and the window are built on a reference to this interpreter. Members are destroyed
  // in reverse order, so declaring it before them keeps it alive longest even if cleanup has not
  // run.
  std::unique_ptr<Interpreter> interpreter_;
  std::unique_ptr<RemoteControlService> service_;
  std::unique_ptr<ViewerWindow> window_;
  ItemRecorder items_;
};

// Runs once before all tests. The named connection is separate from sessionBus(), on which the
// service is published, so calls and signals really cross the bus instead of staying within one
// connection.
void tst_ViewerWindow::initTestCase() {
  client_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("caller"));
  QVERIFY(client_.isConnected());
  caller_ = std::make_unique<RemoteControlCaller>(kService, kPath, client_);
  QVERIFY(
      connect(caller_.get(), &RemoteControlCaller::ItemChanged, &items_, &ItemRecorder::record));
}

// The order matters: the interpreter must exist before the service and window that refer to it.
// Waiting for exposure means the view has its laid-out size before a test turns atoms into pixels.
void tst_ViewerWindow::init() {
  interpreter_ = std::make_unique<Interpreter>();
  service_ = std::make_unique<RemoteControlService>(*interpreter_);
  const QString failure = service_->publish(QDBusConnection::sessionBus());
  QVERIFY2(failure.isEmpty(), qPrintable(failure));
  window_ = std::make_unique<ViewerWindow>(*interpreter_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  // The recorder outlives each test, so what earlier tests or this set-up left there must go, or
  // the exact counts below would be off.
  items_.events.clear();
}

// Takes things down in the reverse of init. The session bus connection is shared by the whole
// process, so the name and the object path are given up here for the next init to publish them
// again.
void tst_ViewerWindow::cleanup() {
  window_.reset();
  QDBusConnection::sessionBus().unregisterService(kService);
  QDBusConnection::sessionBus().unregisterObject(kPath);
  service_.reset();
  interpreter_.reset();
}

QDBusMessage tst_ViewerWindow::call(const QString& method, const QString& argument) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
  message << argument;
  // The watcher is local, so it is gone before the flag that its handler captures by reference.
  QDBusPendingCallWatcher watcher(client_.asyncCall(message));
  bool finished = false;
  connect(&watcher, &QDBusPendingCallWatcher::finished, this, [this, &finished] {
    finished = true;
    // Recorded in the same list as the item signals, so a test can check whether the answer came
    // before them.
    items_.events.append(QStringLiteral("reply"));
  });
  // qWaitFor runs the event loop, which lets the service answer on this same thread. After ten
  // seconds without an answer the empty message returned has type InvalidMessage, so a caller's
  // comparison with ReplyMessage fails.
  if (!QTest::qWaitFor([&finished] { return finished; }, 10000)) return {};
  return watcher.reply();
}

// Sends one command in brackets and one without, so both forms are covered. Visibility is read
// straight after the reply, which requires the menu bar to have changed by then.
void tst_ViewerWindow::menusFollowSetMenus() {
  QVERIFY(window_->menuBar()->isVisible());
  QCOMPARE(call("Execute", "[set menus off]").type(), QDBusMessage::ReplyMessage);
  QVERIFY(!window_->menuBar()->isVisible());
  QCOMPARE(call("Execute", "set menus on").type(), QDBusMessage::ReplyMessage);
  QVERIFY(window_->menuBar()->isVisible());
}

void tst_ViewerWindow::itemsAfterLoadSelectAndClick() {
  QCOMPARE(call("Execute", "[load pdb " + kSample + "]").type(), QDBusMessage::ReplyMessage);
  // The reply can arrive before the signals do. "Status" is the last of them, so once it is here
  // the whole list can be compared.
  QTRY_COMPARE(items_.of("Status").size(), 1);
  // The caller has its answer before any announcement, and "Status" comes last.
  QCOMPARE(items_.events, (QStringList{"reply", "Name=VORLIX SAMPLE PROTEIN", "Count=426",
                                       "Status=" + interpreter_->status()}));
  QCOMPARE(window_->findChild<QLabel*>("message")->text(), interpreter_->status());
  QCOMPARE(call("Request", "Name").arguments().value(0).toString(),
           QStringLiteral("VORLIX SAMPLE PROTEIN"));

  items_.events.clear();
  QCOMPARE(call("Execute", "[select protein]").type(), QDBusMessage::ReplyMessage);
  QTRY_COMPARE(items_.of("Status").size(), 1);
  QCOMPARE(items_.of("Count"), QStringList{"Count=388"});
  QCOMPARE(call("Request", "Count").arguments().value(0).toString(), QStringLiteral("388"));

  // Click where the front-most atom is drawn: nothing can hide it.
  const Scene& scene = interpreter_->scene();
  ViewWidget* view = window_->view();
  // A larger z in view space is nearer the viewer. The strict comparison keeps the lowest index
  // among atoms at equal depth.
  int front = 0;
  for (int i = 1; i < int(scene.molecule.atoms.size()); ++i)
    if (viewPosition(scene.view, scene.molecule.atoms[i].pos).z >
        viewPosition(scene.view, scene.molecule.atoms[front].pos).z)
      front = i;
  // Projected with the view widget's size, not the window's, because the click position is
  // relative to that widget.
  const Vec3 at = windowPosition(scene.view, view->size(), scene.molecule.atoms[front].pos);
  const QString expected = scene.molecule.atomExpression(front);
  // Emptied so that the "Pick" counts below cover these clicks alone.
  items_.events.clear();
  QTest::mouseClick(view, Qt::LeftButton, {},
                    QPoint(int(std::lround(at.x)), int(std::lround(at.y))));
  QTRY_COMPARE(items_.of("Pick"), QStringList{"Pick=" + expected});
  QTest::mouseClick(view, Qt::LeftButton, {},
                    QPoint(int(std::lround(at.x)), int(std::lround(at.y))));
  QTRY_COMPARE(items_.of("Pick").size(), 2);  // the same atom again is announced again
  QCOMPARE(call("Request", "Pick").arguments().value(0).toString(), expected);
  const Vec3& p = scene.molecule.atoms[front].pos;
  // The announced coordinates are the file's times 250, rounded to whole numbers and separated by
  // tabs: an x of 1.5 is sent as 375.
  const QString xyz = QStringLiteral("%1\t%2\t%3")
                          .arg(std::lround(p.x * 250))
                          .arg(std::lround(p.y * 250))
                          .arg(std::lround(p.z * 250));
  QCOMPARE(call("Request", "PickXYZ").arguments().value(0).toString(), xyz);
  QCOMPARE(items_.of("PickXYZ").value(0), "PickXYZ=" + xyz);
  QCOMPARE(window_->findChild<QLabel*>("pick")->text(), "Picked " + expected);
}

void tst_ViewerWindow::dragTurnsWithoutPicking() {
  QCOMPARE(call("Execute", "[load pdb " + kSample + "]").type(), QDBusMessage::ReplyMessage);
  const Matrix3 before = interpreter_->scene().view.rotation;
  const int depth = interpreter_->scene().options.slabPercent;
  drag({40, 0}, 4, {});
  QVERIFY(interpreter_->scene().view.rotation != before);
  QCOMPARE(interpreter_->scene().options.slabPercent, depth);
  // An absence can't be waited for, so this gives a wrongly sent "Pick" a tenth of a second to
  // arrive before the list is checked.
  QTest::qWait(100);
  QVERIFY(items_.of("Pick").isEmpty());
  QCOMPARE(*interpreter_->item("Pick"), QString());
}

void tst_ViewerWindow::ctrlDragMovesTheSlabPlane() {
  QCOMPARE(call("Execute", "[load pdb " + kSample + "][slab on][slab 50]").type(),
           QDBusMessage::ReplyMessage);
  const Matrix3 before = interpreter_->scene().view.rotation;
  // A pixel at a time, half a percent each: slow drags add up too.
  drag({0, -40}, 40, Qt::ControlModifier);
  // 40 pixels up at half a percent each add 20 to the starting 50. The next drag goes 100 pixels
  // down in steps of ten and takes off 50, leaving 20.
  QCOMPARE(interpreter_->scene().options.slabPercent, 70);
  drag({0, 100}, 10, Qt::ControlModifier);
  QCOMPARE(interpreter_->scene().options.slabPercent, 20);
  QVERIFY(interpreter_->scene().view.rotation == before);
  QTest::qWait(100);
  QVERIFY(items_.of("Pick").isEmpty());
}

// Presses, moves and releases on the view. The events are delivered before each call returns, so
// callers can read the scene at once.
void tst_ViewerWindow::drag(QPoint by, int steps, Qt::KeyboardModifiers modifiers) {
  ViewWidget* view = window_->view();
  const QPoint start(view->width() / 2, view->height() / 2);
  QTest::mousePress(view, Qt::LeftButton, modifiers, start);
  for (int step = 1; step <= steps; ++step) {
    // Multiplying before dividing keeps rounding from building up, and the last step lands exactly
    // on start + by. Divided first, 10 pixels in 4 steps would round to 3 a step and end at 12.
    const QPoint p = start + by * step / steps;
    // A move has no button of its own, hence NoButton, but the held left button must be among the
    // pressed ones for the view to see a drag.
    QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                     modifiers);
    QCoreApplication::sendEvent(view, &move);
  }
  QTest::mouseRelease(view, Qt::LeftButton, modifiers, start + by);
}

void tst_ViewerWindow::informationIsShownInTheWindow() {
  auto* dock = window_->findChild<QDockWidget*>("text");
  // The pane starts hidden, so its being visible later is the command's doing.
  QVERIFY(dock && !dock->isVisible());
  QCOMPARE(call("Execute", "[load pdb " + kSample + "][show information]").type(),
           QDBusMessage::ReplyMessage);
  QVERIFY(dock->isVisible());
  QVERIFY(dock->findChild<QPlainTextEdit*>()->toPlainText().contains("Atoms: 426"));
}

// Reads the view and the widget's size afresh at each call, so a position holds only until the
// scene is turned or the window resized.
QPoint tst_ViewerWindow::drawnAt(int atom) const {
  const Scene& scene = interpreter_->scene();
  const Vec3 w =
      windowPosition(scene.view, window_->view()->size(), scene.molecule.atoms[atom].pos);
  return QPoint(int(std::lround(w.x)), int(std::lround(w.y)));
}

void tst_ViewerWindow::clickPicksOnlyADrawnAtom() {
  QCOMPARE(call("Execute", "[load pdb " + kSample + "][wireframe off][backbone on]").type(),
           QDBusMessage::ReplyMessage);
  const Scene& scene = interpreter_->scene();
  const Molecule& m = scene.molecule;
  std::vector<int> alphas;
  for (int i = 0; i < int(m.atoms.size()); ++i)
    if (m.atoms[i].name == QLatin1String("CA")) alphas.push_back(i);
  // A side-chain atom well away from every alpha carbon, which alone are drawn.
  int hidden = -1;
  for (int i = 0; i < int(m.atoms.size()) && hidden < 0; ++i) {
    if (m.atoms[i].name == QLatin1String("CA") || m.atoms[i].hetero) continue;
    bool clear = true;
    // Manhattan distance adds both axes: an atom 12 pixels across and 9 down from an alpha carbon
    // counts as 21 and is far enough, while 10 and 10 is not.
    for (int a : alphas) clear = clear && (drawnAt(a) - drawnAt(i)).manhattanLength() > 20;
    if (clear) hidden = i;
  }
  QVERIFY(hidden >= 0);
  QTest::mouseClick(window_->view(), Qt::LeftButton, {}, drawnAt(alphas[5]));
  const QString picked = m.atomExpression(alphas[5]);
  QTRY_COMPARE(items_.of("Pick"), QStringList{"Pick=" + picked});
  // Neither a hidden atom nor the empty background is picked: the pick stays as it was.
  QTest::mouseClick(window_->view(), Qt::LeftButton, {}, drawnAt(hidden));
  QTest::mouseClick(window_->view(), Qt::LeftButton, {}, QPoint(2, 2));
  QTest::qWait(100);
  QCOMPARE(items_.of("Pick").size(), 1);
  QCOMPARE(*interpreter_->item("Pick"), picked);
}

void tst_ViewerWindow::pickedAtomIsMarked() {
  QCOMPARE(call("Execute", "[load pdb " + kSample + "]").type(), QDBusMessage::ReplyMessage);
  ViewWidget* view = window_->view();
  // The ring is pure green, a colour no element of the sample has.
  const auto ringAround = [&](int atom) {
    const QImage image = view->grab().toImage();
    const QPoint c = drawnAt(atom);
    int green = 0;
    for (int y = c.y() - 12; y <= c.y() + 12; ++y)
      for (int x = c.x() - 12; x <= c.x() + 12; ++x) {
        const QRgb p = image.pixel(x, y);
        green += qGreen(p) > 200 && qRed(p) < 90 && qBlue(p) < 90;
      }
    return green;
  };
  const Molecule& m = interpreter_->scene().molecule;
  // The first alpha carbon found fills "first"; each later one overwrites "second", which so ends
  // as the last alpha carbon in the molecule.
  int first = -1, second = -1;
  for (int i = 0; i < int(m.atoms.size()); ++i)
    if (m.atoms[i].name == QLatin1String("CA")) (first < 0 ? first : second) = i;
  QCOMPARE(ringAround(first), 0);
  QTest::mouseClick(view, Qt::LeftButton, {}, drawnAt(first));
  QTRY_COMPARE(items_.of("Pick").size(), 1);
  QVERIFY(ringAround(first) > 10);
  QTest::mouseClick(view, Qt::LeftButton, {}, drawnAt(second));
  QTRY_COMPARE(items_.of("Pick").size(), 2);
  // The mark has to move with the pick, not stay on both atoms.
  QCOMPARE(ringAround(first), 0);
  QVERIFY(ringAround(second) > 10);
}

void tst_ViewerWindow::titleNamesAMoleculeLoadedBeforeTheWindow() {
  // As a file given on the command line is loaded before the window is made.
  window_.reset();
  // Goes straight to the interpreter, since no window exists yet to hear of the load; the new
  // window must read the name from the scene as it is built.
  QVERIFY(interpreter_->execute("[load pdb " + kSample + "]").accepted);
  window_ = std::make_unique<ViewerWindow>(*interpreter_);
  QCOMPARE(window_->windowTitle(), QStringLiteral("Vorlix - VORLIX SAMPLE PROTEIN"));
  QVERIFY(interpreter_->execute("[zap]").accepted);
  QCOMPARE(window_->windowTitle(), QStringLiteral("Vorlix"));
}

void tst_ViewerWindow::textPaneFollowsTheMolecule() {
  const QString fixture = QStringLiteral(VIEWER_TEST_DATA "/fixture.pdb");
  QCOMPARE(call("Execute", "[load pdb " + fixture + "][show sequence]").type(),
           QDBusMessage::ReplyMessage);
  auto* text = window_->findChild<QDockWidget*>("text")->findChild<QPlainTextEdit*>();
  // The fixture has no threonine and the sample does, so finding THR after the second load shows
  // that the pane was filled anew.
  QVERIFY(!text->toPlainText().contains("THR"));
  QCOMPARE(call("Execute", "[load pdb " + kSample + "]").type(), QDBusMessage::ReplyMessage);
  QCOMPARE(text->toPlainText(), interpreter_->describe("sequence"));
  QVERIFY(text->toPlainText().contains("THR"));  // not in the fixture
  // A command that leaves the text as it was leaves it alone, and the place the user
  // scrolled to with it.
  const int revision = text->document()->revision();
  QCOMPARE(call("Execute", "[select all]").type(), QDBusMessage::ReplyMessage);
  QCOMPARE(text->document()->revision(), revision);
  QCOMPARE(call("Execute", "[zap]").type(), QDBusMessage::ReplyMessage);
  QCOMPARE(text->toPlainText(), QString());
}

void tst_ViewerWindow::startupProblemStaysUntilTheNextCommand() {
  auto* problem = window_->findChild<QLabel*>("startupProblem");
  QVERIFY(problem && !problem->isVisible());
  window_->showStartupProblem("load pdb: broken.pdb, line 3: not a number");
  QVERIFY(problem->isVisible());
  QVERIFY(problem->text().contains("broken.pdb, line 3: not a number"));
  // The front end's first command hides the menus; the reason stays in sight.
  QCOMPARE(call("Execute", "[set menus off]").type(), QDBusMessage::ReplyMessage);
  // The recorder is not cleared between the two commands, so the counts to wait for are one and
  // then two.
  QTRY_COMPARE(items_.of("Status").size(), 1);
  QVERIFY(problem->isVisible());
  QCOMPARE(call("Execute", "[select all]").type(), QDBusMessage::ReplyMessage);
  QTRY_COMPARE(items_.of("Status").size(), 2);
  QVERIFY(!problem->isVisible());
}

}  // namespace viewertest

// Creates a QApplication, which the widgets need, and runs the test slots in the order they are
// declared.
QTEST_MAIN(viewertest::tst_ViewerWindow)
#include "tst_viewer_window.moc"
