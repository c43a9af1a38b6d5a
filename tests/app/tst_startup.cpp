// SPDX-License-Identifier: BSD-3-Clause
// Start-up, the command line and both shut-downs of the main window, against a test peer.
#include "app/CreateMainWindow.h"
#include "mainwindow/frmMainMenu.h"
#include "support/MainWindowFixture.h"
#include "support/ModalHelper.h"
#include "support/Rows.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

// The tests take only the main-window fixture's doubles and run the start-up themselves.
namespace {

// What createAnsweringError() read from the start error's box. Without a message box the text,
// caption, icon and button count keep these defaults, so a test checks shown before it compares
// them.
struct StartErrorSeen {
  bool shown = false;
  QString text;
  QString caption;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
};

// Creates the main window, answering a start error if one is shown.
std::unique_ptr<mainwindow::frmMainMenu> createAnsweringError(platform::Platform& platform,
                                                              StartErrorSeen& seen) {
  // The watch has to exist before createMainWindow() is called and live until it returns, because
  // the box appears and is answered inside that call. The handler reads everything the tests
  // compare before it clicks OK, while the box is sure to exist.
  const auto watch = testing::whenModalShown(
      [&seen](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
          seen.text = box->text();
          seen.caption = box->windowTitle();
          seen.icon = box->icon();
          seen.buttons = static_cast<int>(box->buttons().size());
          box->button(QMessageBox::Ok)->click();
        }
      },
      &seen.shown, 3000);
  return app::createMainWindow(platform);
}

}  // namespace

namespace testing {

class tst_StartUp : public QObject {
  Q_OBJECT

 private slots:
  void startsViewerThenHidesMenusThenOpensNameLink() {
    testing::MainWindowFixture d;
    // An empty name and a count of 0 are the answers of a viewer that has no molecule.
    d.peer.items = {{"Name", ""}, {"Count", "0"}};
    StartErrorSeen error;
    auto window = createAnsweringError(d.platform, error);
    QVERIFY(window);
    QVERIFY(!error.shown);
    QCOMPARE(d.starter.program, QStringLiteral("/opt/vorlix-gui/vorlix"));
    // The name that arrives is counted once; without atoms the count link closes again.
    QCOMPARE(d.peer.log, (QStringList{"open", "execute [set menus off]", "open", "subscribe Name",
                                      "request Name", "open", "request Count", "end"}));
    QCOMPARE(d.peer.subscriptions(), QStringList{"Name"});
    // Three opens and one end in the log above leave 3 - 1 = 2 conversations.
    QCOMPARE(d.peer.openConversations(), 2);
    QCOMPARE(window->ddeName().mode(), vlink::LinkMode::Automatic);
    // These three links are not connected after start-up, but their items and topic are already
    // set, as the checks below show, so switching the mode on later finds them ready.
    for (vlink::ViewerLink* link : {&window->ddeSelect(), &window->ddePick(), &window->ddeCoord()})
      QCOMPARE(link->mode(), vlink::LinkMode::None);
    QCOMPARE(window->ddeSelect().item(), QStringLiteral("Count"));
    QCOMPARE(window->ddePick().item(), QStringLiteral("Pick"));
    QCOMPARE(window->ddeCoord().item(), QStringLiteral("PickXYZ"));
    for (vlink::ViewerLink* link :
         {&window->ddeName(), &window->ddeSelect(), &window->ddePick(), &window->ddeCoord()})
      QCOMPARE(link->topic(), QStringLiteral("Vorlix|RemoteControl"));
  }

  void argumentsReachTheViewerUnchanged_data() {
    QTest::addColumn<QStringList>("arguments");
    row("none", QStringList{});
    row("one file name", QStringList{"/data/1crn.pdb"});
    // The six entries must arrive as the same six. A shell on the way would split them at blanks,
    // expand $HOME and *, and strip the quotes.
    row("blanks and shell characters",
        QStringList{"/my files/a b.pdb", "$HOME", "x;rm -rf ~", "\"quoted\"", "'q'", "*"});
  }
  void argumentsReachTheViewerUnchanged() {
    QFETCH(QStringList, arguments);
    testing::MainWindowFixture d;
    d.platform.arguments = arguments;
    StartErrorSeen error;
    auto window = createAnsweringError(d.platform, error);
    QVERIFY(window);
    QCOMPARE(d.starter.starts, 1);
    QCOMPARE(d.starter.arguments, arguments);
  }

  void waitsForAViewerThatJoinsLate() {
    testing::MainWindowFixture d;
    // The first opens fail as if the viewer had not joined the bus yet. The start has to try again
    // without showing an error, and menus-off must still be the first command sent.
    d.peer.failingOpens = 3;
    StartErrorSeen error;
    auto window = createAnsweringError(d.platform, error);
    QVERIFY(window);
    QVERIFY(!error.shown);
    // value(0) yields an empty string when nothing was sent, so the comparison fails instead of
    // reading past the end of the list.
    QCOMPARE(d.peer.executes().value(0), QStringLiteral("[set menus off]"));
  }

  // Each row stops the start in a different way, and startErrors() expects the same box for all of
  // them: the user sees one message whatever the cause.
  void startErrors_data() {
    QTest::addColumn<bool>("startSucceeds");
    QTest::addColumn<bool>("viewerExits");
    QTest::addColumn<bool>("viewerAnswers");
    QTest::addColumn<bool>("refusesMenusOff");
    QTest::addColumn<bool>("foreign");
    row("program missing or not runnable", false, false, true, false, false);
    row("viewer exits before joining the bus", true, true, false, false, false);
    // The process keeps running but no open succeeds, so nothing short of the time bound can end
    // this start. Its duration is not checked.
    row("viewer never answers", true, false, false, false, false);
    row("menus-off refused", true, false, true, true, false);
    row("another program holds the place", true, false, true, false, true);
  }
  void startErrors() {
    QFETCH(bool, startSucceeds);
    QFETCH(bool, viewerExits);
    QFETCH(bool, viewerAnswers);
    QFETCH(bool, refusesMenusOff);
    QFETCH(bool, foreign);
    testing::MainWindowFixture d;
    // Keeps the row that waits out the bound quick, yet lies above the 300 ms limit checked below:
    // a start that should fail early but waits the full 400 ms is caught.
    d.platform.viewerStartBound = 400ms;
    d.starter.startSucceeds = startSucceeds;
    d.starter.exited = viewerExits;
    // Here -1 means that the opens go on failing, unlike the 3 in waitsForAViewerThatJoinsLate(),
    // after which the viewer answers.
    if (!viewerAnswers) d.peer.failingOpens = -1;
    if (refusesMenusOff) d.peer.refused = {QStringLiteral("[set menus off]")};
    d.peer.foreign = foreign;

    StartErrorSeen error;
    QElapsedTimer clock;
    clock.start();
    auto window = createAnsweringError(d.platform, error);
    QVERIFY(!window);
    QVERIFY(error.shown);
    QCOMPARE(error.text, QStringLiteral("Unable to Start Vorlix"));
    QCOMPARE(error.caption, QStringLiteral("Vormak GUI Error"));
    QCOMPARE(error.icon, QMessageBox::Warning);
    QCOMPARE(error.buttons, 1);
    // Nothing but the menus-off attempt ever reaches a viewer that fails to start.
    QVERIFY(d.peer.subscriptions().isEmpty());
    // One execute is allowed for the row in which menus-off itself is refused; a second one would
    // mean that start-up went on after the refusal.
    QVERIFY(d.peer.executes().size() <= 1);
    // Waiting cannot help when the viewer has exited or another program holds its place, so these
    // two rows must end before the bound.
    if (viewerExits || foreign)
      QVERIFY2(clock.elapsed() < 300, "a start that cannot succeed is not waited out");
    // The log records opens as well as commands, so an empty one means that not even a
    // conversation was opened with the other program.
    if (foreign) QVERIFY(d.peer.log.isEmpty());
  }

  void commandLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("sent");
    row("empty Enter sends nothing", QString(), QStringList{});
    row("unbracketed text goes as typed", "zap", QStringList{"zap"});
    row("blanks are kept", "  [select all]  ", QStringList{"  [select all]  "});
    row("three commands in one execute", "[ribbons off][backbone off][dots off]",
        QStringList{"[ribbons off][backbone off][dots off]"});
    // The one text that commandLine() has the peer refuse. It still counts as sent, and the box is
    // emptied as in the other rows.
    row("refused command still empties the box", "[bogus]", QStringList{"[bogus]"});
  }
  void commandLine() {
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    testing::MainWindowFixture d;
    d.peer.refused = {QStringLiteral("[bogus]")};
    StartErrorSeen error;
    auto window = createAnsweringError(d.platform, error);
    QVERIFY(window);
    auto* box = window->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    QVERIFY(box);
    // Start-up has already sent its menus-off command. Counting from here leaves just what Enter
    // sent, which is an empty list for the empty row.
    const qsizetype before = d.peer.executes().size();
    box->setText(typed);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(d.peer.executes().mid(before), sent);
    QCOMPARE(box->text(), QString());
  }

  void closingTheWindowAsksTheViewerToQuitOnce() {
    testing::MainWindowFixture d;
    StartErrorSeen error;
    auto window = createAnsweringError(d.platform, error);
    QVERIFY(window);
    QSignalSpy ended(window.get(), &mainwindow::frmMainMenu::programEnded);
    window->show();
    window->close();
    QCOMPARE(d.peer.executes().count(QStringLiteral("[quit]")), 1);
    QCOMPARE(ended.size(), 1);
    // The viewer obeys and goes away: nothing more is sent and the end is not repeated.
    const qsizetype sent = d.peer.executes().size();
    // The peer ends its conversations as a viewer does that obeys the quit. Without a guard in the
    // window this would look like a viewer going away unasked and emit programEnded a second time.
    d.peer.endConversations();
    window->close();
    QCOMPARE(d.peer.executes().size(), sent);
    QCOMPARE(ended.size(), 1);
  }

  void viewerGoingAwayEndsTheProgramSilently() {
    testing::MainWindowFixture d;
    StartErrorSeen error;
    auto window = createAnsweringError(d.platform, error);
    QVERIFY(window);
    QSignalSpy ended(window.get(), &mainwindow::frmMainMenu::programEnded);
    // Taken before the viewer leaves, so a [quit] sent either on its leaving or on the later
    // close() would make the count differ.
    const qsizetype sent = d.peer.executes().size();
    d.peer.endConversations();
    // Compared without waiting: the signal has to be emitted within endConversations().
    QCOMPARE(ended.size(), 1);
    window->close();
    QCOMPARE(d.peer.executes().size(), sent);
  }

  void f1OpensTheManualBesideTheProgram() {
    testing::MainWindowFixture d;
    StartErrorSeen error;
    auto window = createAnsweringError(d.platform, error);
    QVERIFY(window);
    window->show();
    window->activateWindow();
    // Qt matches window shortcuts against the active window, so the key is pressed only once
    // activation has come through.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F1);
    QCOMPARE(d.help.opened, QStringList{"/opt/vorlix-gui/vorlix.html"});
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_StartUp)
#include "tst_startup.moc"
