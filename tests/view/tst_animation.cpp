// SPDX-License-Identifier: BSD-3-Clause
// The Spin and Rock dialogs: the step commands, the pacing by the viewer's "Status"
// notifications, the rock's swing, the buttons, and the rates the two dialogs share.
#include "ViewFixture.h"
#include "dialogs/view/Animation.h"
#include "support/Rows.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

namespace testing {

class tst_Animation : public ViewFixture {
  Q_OBJECT

  const QString kHourglass = QStringLiteral("[set hourglass on]");

  QWidget* spin() {
    view::openSpinDialog(*area);
    return &area->spinDialog.get();
  }
  QWidget* rock() {
    view::openRockDialog(*area);
    QWidget* dialog = &area->rockDialog.get();
    // Key focus needs an active window, and typeFrames relies on it; a failure here only warns,
    // since many tests do without the keyboard.
    if (!QTest::qWaitForWindowActive(dialog)) qWarning("the Rock dialog is not active");
    return dialog;
  }

  // Types `text` into the frames box in place of what it holds and leaves the box.
  static void typeFrames(QWidget* dialog, const QString& text) {
    auto* box = in<QLineEdit>(dialog, QStringLiteral("txtFrame"));
    QVERIFY(box);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    // Tab moves the focus away, which is what makes the dialog take over and correct the typed
    // text.
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
  }

  // Moves a rate bar by clicks on its arrows to `value`.
  static void moveBar(QWidget* dialog, const char* bar, int value) {
    auto* scrl = in<QScrollBar>(dialog, QLatin1String(bar));
    QVERIFY(scrl);
    // The limit turns a value the bar cannot reach into a failed comparison below instead of an
    // endless loop.
    for (int press = 0; press < 40 && scrl->value() != value; ++press)
      scrl->triggerAction(scrl->value() < value ? QAbstractSlider::SliderSingleStepAdd
                                                : QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(scrl->value(), value);
  }
  static void press(QWidget* dialog, const char* button) {
    auto* found = in<QAbstractButton>(dialog, QLatin1String(button));
    QVERIFY(found);
    testing::click(found);
  }
  static QString labelText(QWidget* dialog, const char* name) {
    auto* label = in<QLabel>(dialog, QLatin1String(name));
    // The marker makes a missing label fail the caller's comparison with a readable text instead
    // of a crash.
    return label ? label->text() : QStringLiteral("<missing>");
  }

  // The viewer has carried out a step and says so; true once the next step has been sent.
  [[nodiscard]] bool viewerFinishes() {
    // Counts instead of comparing texts, because successive steps are often the same command.
    const qsizetype sent = peer.executes().size();
    peer.change(QStringLiteral("Status"), QStringLiteral("Ready"));
    return QTest::qWaitFor([&] { return peer.executes().size() > sent; }, 2000);
  }
  // Nothing more is sent for a while, however the viewer answers.
  [[nodiscard]] bool staysQuiet() {
    const qsizetype sent = peer.executes().size();
    peer.change(QStringLiteral("Status"), QStringLiteral("Ready"));
    // Well over the 100 ms between a notification and its step, so a step still pending would show
    // up here.
    QTest::qWait(300);
    return peer.executes().size() == sent;
  }

 private slots:
  void stepCommands_data() {
    QTest::addColumn<QList<int>>("rates");
    QTest::addColumn<int>("sign");
    QTest::addColumn<QString>("expected");
    // An axis with rate 0 is left out of the command.
    row("x and z", QList<int>{5, 0, -3}, 1, "[rotate x 5][rotate z -3]");
    row("x only", QList<int>{7, 0, 0}, 1, "[rotate x 7]");
    // The sign multiplies each rate: -20, 20 and 1 become 20, -20 and -1.
    row("backwards", QList<int>{-20, 20, 1}, -1, "[rotate x 20][rotate y -20][rotate z -1]");
    row("all rates 0", QList<int>{0, 0, 0}, -1, "");
  }
  void stepCommands() {
    QFETCH(QList<int>, rates);
    QFETCH(int, sign);
    QFETCH(QString, expected);
    QCOMPARE(view::stepCommand(qint16(rates[0]), qint16(rates[1]), qint16(rates[2]), sign),
             expected);
  }

  void spinStepsAfterEachNotification() {
    QWidget* dialog = spin();
    moveBar(dialog, "scrlXRate", 7);
    QCOMPARE(labelText(dialog, "labXRate"), QStringLiteral("7"));
    // Moving a bar only sets the rate; nothing is sent before Start.
    QVERIFY(peer.executes().isEmpty());
    press(dialog, "cmdStart");
    QCOMPARE(peer.executes(), QStringList{"[rotate x 7]"});
    QVERIFY(peer.subscriptions().contains(QStringLiteral("Status")));

    // The next step waits for the viewer, then 100 ms more.
    QElapsedTimer clock;
    // Started before the notification, so the measured time cannot come out shorter than the real
    // delay.
    clock.start();
    peer.change(QStringLiteral("Status"), QStringLiteral("Ready"));
    // The notification itself sends nothing; the step comes later from the event loop.
    QCOMPARE(peer.executes().size(), 1);
    QVERIFY(QTest::qWaitFor([&] { return peer.executes().size() == 2; }, 2000));
    QVERIFY2(clock.elapsed() >= 100, qPrintable(QString::number(clock.elapsed())));
    // Without a notification no step follows.
    QTest::qWait(250);
    QCOMPARE(peer.executes().size(), 2);

    // A rate changed while spinning is used at the next step.
    moveBar(dialog, "scrlZRate", -2);
    // The new z rate joins the third command, while x keeps its 7.
    QVERIFY(viewerFinishes());
    QCOMPARE(peer.executes(),
             (QStringList{"[rotate x 7]", "[rotate x 7]", "[rotate x 7][rotate z -2]"}));
  }

  // A download in the viewer announces its progress on Status a few times a second, and its
  // arrival (Name, Count, Status) whenever it comes, between the steps' own announcements. The
  // spin goes on stepping, still one step at a time, never two within the step delay.
  void spinKeepsItsPaceWhileTheViewerFetches() {
    QElapsedTimer clock;
    clock.start();
    QList<qint64> stepTimes;
    peer.onExecute = [&](const QString& command) {
      if (!command.startsWith(QLatin1String("[rotate"))) return;
      stepTimes << clock.elapsed();
      // The viewer announces Status once the answer has gone out.
      QMetaObject::invokeMethod(
          this, [this] { peer.change(QStringLiteral("Status"), QStringLiteral("Ready")); },
          Qt::QueuedConnection);
    };
    QTimer progress;
    int reports = 0;
    connect(&progress, &QTimer::timeout, this, [&] {
      ++reports;
      if (reports == 3) {
        peer.change(QStringLiteral("Name"), QStringLiteral("CRAMBIN"));
        peer.change(QStringLiteral("Count"), QStringLiteral("327"));
        peer.change(QStringLiteral("Status"), QStringLiteral("Loaded CRAMBIN: 327 atoms"));
      } else {
        peer.change(QStringLiteral("Status"), QStringLiteral("Fetching 1EJG: 0.1 of 0.2 MB"));
      }
    });
    QWidget* dialog = spin();
    moveBar(dialog, "scrlYRate", 3);
    progress.start(250);
    press(dialog, "cmdStart");
    QTest::qWait(1500);
    press(dialog, "cmdStop");
    progress.stop();
    peer.onExecute = nullptr;
    QVERIFY2(stepTimes.size() >= 5, qPrintable(QString::number(stepTimes.size())));
    for (qsizetype i = 1; i < stepTimes.size(); ++i)
      QVERIFY2(stepTimes[i] - stepTimes[i - 1] >= 100,
               qPrintable(QStringLiteral("step %1 came %2 ms after the one before")
                              .arg(i)
                              .arg(stepTimes[i] - stepTimes[i - 1])));
  }

  void allRatesZeroSendEmptySteps() {
    QWidget* dialog = spin();
    press(dialog, "cmdStart");
    QVERIFY(viewerFinishes());
    QVERIFY(viewerFinishes());
    // Steps with no rotation are still sent as empty commands and keep the cycle going: one from
    // Start and one from each round.
    QCOMPARE(peer.executes(), (QStringList{"", "", ""}));
  }

  void rockSwings_data() {
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("signs");
    // Each character is one step, + forward and - backward; the swing turns after the given number
    // of frames.
    row("1", 1, "+-+-+");
    row("2", 2, "++--++--+");
    // Two full swings of six steps each, then the first step of a third.
    row("3", 3, "+++---+++---+");
  }
  void rockSwings() {
    QFETCH(int, frames);
    QFETCH(QString, signs);
    QWidget* dialog = rock();
    moveBar(dialog, "scrlXRate", 4);
    moveBar(dialog, "scrlYRate", -1);
    typeFrames(dialog, QString::number(frames));
    press(dialog, "cmdStart");
    // Begins at 1 because Start has already sent the first step: "+-+-+" takes four more rounds.
    for (int step = 1; step < signs.size(); ++step) QVERIFY(viewerFinishes());
    QStringList expected;
    for (QChar sign : signs)
      expected << (sign == u'+' ? QStringLiteral("[rotate x 4][rotate y -1]")
                                : QStringLiteral("[rotate x -4][rotate y 1]"));
    QCOMPARE(peer.executes(), expected);

    // Start again in mid-swing: a new swing from here, forward first.
    press(dialog, "cmdStart");
    QVERIFY(viewerFinishes());
    // The last sign of each row is the first forward step of a swing. Going on from there, 1 frame
    // would turn back at once and 2 frames after one more step, so a forward pair for 2, or a
    // forward step first for 1, shows that the count began anew.
    QCOMPARE(peer.executes().mid(signs.size()),
             (QStringList{"[rotate x 4][rotate y -1]", frames == 1 ? "[rotate x -4][rotate y 1]"
                                                                   : "[rotate x 4][rotate y -1]"}));
  }

  void framesBox_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action");  // "leave", or the arrow and "once" or "twice"
    QTest::addColumn<QString>("shown");
    row("up", "20", "imgUp once", "21");
    row("down", "20", "imgDown once", "19");
    // A double click moves by 10 in all, and 95 + 10 is held at the top, 100.
    row("double up to the top", "95", "imgUp twice", "100");
    row("double up", "20", "imgUp twice", "30");
    row("double down to the bottom", "5", "imgDown twice", "1");
    // Text that is no number becomes 10, whereas numbers out of range go to the nearer end, 1 or
    // 100.
    row("left with letters", "abc", "leave", "10");
    row("left with 0", "0", "leave", "1");
    row("left with 250", "250", "leave", "100");
    row("left with 15", "15", "leave", "15");
  }
  void framesBox() {
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(QString, shown);
    QWidget* dialog = rock();
    auto* box = in<QLineEdit>(dialog, QStringLiteral("txtFrame"));
    QCOMPARE(box->text(), QStringLiteral("20"));
    QCOMPARE(state.RockFrames, qint16(20));
    // Leaves the box as well, so the start value is already taken over when an arrow is clicked.
    typeFrames(dialog, start);
    if (action != QLatin1String("leave")) {
      const QStringList arrow = action.split(u' ');
      auto* image = in<QAbstractButton>(dialog, arrow[0]);
      QVERIFY(image);
      if (arrow[1] == QLatin1String("once"))
        QTest::mouseClick(image, Qt::LeftButton);
      else
        testing::doubleClick(image);
    }
    QCOMPARE(box->text(), shown);
    QCOMPARE(state.RockFrames, shown.toShort());
  }

  void stopEndsIt_data() {
    QTest::addColumn<bool>("tickPending");
    row("waiting for the viewer", false);
    row("waiting for the tick", true);
  }
  void stopEndsIt() {
    QFETCH(bool, tickPending);
    QWidget* dialog = rock();
    moveBar(dialog, "scrlXRate", 2);
    press(dialog, "cmdStart");
    // The step is now due but its delay is still running, so Stop has to cancel it too.
    if (tickPending) peer.change(QStringLiteral("Status"), QStringLiteral("Ready"));
    press(dialog, "cmdStop");
    QVERIFY(!state.AnimationRunning);
    QVERIFY(!peer.subscriptions().contains(QStringLiteral("Status")));
    QVERIFY(staysQuiet());
    // One step from Start, then the hourglass command that Stop sends, in both cases.
    QCOMPARE(peer.executes(), (QStringList{"[rotate x 2]", kHourglass}));
  }

  void buttonsThatStop_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("visibleAfter");
    QTest::addColumn<QString>("rateAfter");
    row("Stop", "cmdStop", true, "3");
    // Reset stops like the others but also sets bar, label and shared rate back to 0.
    row("Reset", "cmdReset", true, "0");
    // OK hides the dialog but keeps its rate.
    row("OK", "cmdDone", false, "3");
  }
  void buttonsThatStop() {
    QFETCH(QString, button);
    QFETCH(bool, visibleAfter);
    QFETCH(QString, rateAfter);
    QWidget* dialog = spin();
    moveBar(dialog, "scrlYRate", 3);
    press(dialog, "cmdStart");
    QVERIFY(viewerFinishes());
    press(dialog, qPrintable(button));
    QCOMPARE(peer.executes(), (QStringList{"[rotate y 3]", "[rotate y 3]", kHourglass}));
    QCOMPARE(dialog->isVisible(), visibleAfter);
    QCOMPARE(labelText(dialog, "labYRate"), rateAfter);
    QCOMPARE(in<QScrollBar>(dialog, QStringLiteral("scrlYRate"))->value(), rateAfter.toInt());
    QCOMPARE(state.YRate, rateAfter.toShort());
    QVERIFY(staysQuiet());
  }

  void closeBoxStopsAndEnds() {
    QWidget* dialog = rock();
    press(dialog, "cmdStart");
    dialog->close();
    QVERIFY(!state.AnimationRunning);
    // The rates are all 0, so the one step from Start is empty; closing adds the same command as
    // Stop.
    QCOMPARE(peer.executes(), (QStringList{"", kHourglass}));
    // The dialog may go only once the event loop runs, so its end is waited for.
    QVERIFY(QTest::qWaitFor([&] { return !area->rockDialog.exists(); }, 1000));
    QVERIFY(staysQuiet());
  }

  void barsSetTheirOwnAxis() {
    QWidget* dialog = spin();
    moveBar(dialog, "scrlXRate", 5);
    moveBar(dialog, "scrlYRate", -2);
    // A click beside the thumb.
    in<QScrollBar>(dialog, QStringLiteral("scrlZRate"))
        ->triggerAction(QAbstractSlider::SliderPageStepSub);
    // The page step took z from 0 to -10 and left the other two axes alone.
    QCOMPARE((QList<qint16>{state.XRate, state.YRate, state.ZRate}), (QList<qint16>{5, -2, -10}));
    QCOMPARE(labelText(dialog, "labXRate"), QStringLiteral("5"));
    QCOMPARE(labelText(dialog, "labYRate"), QStringLiteral("-2"));
    QCOMPARE(labelText(dialog, "labZRate"), QStringLiteral("-10"));
    // From the keyboard, Right raises a rate and Left lowers it.
    auto* xBar = in<QScrollBar>(dialog, QStringLiteral("scrlXRate"));
    QCOMPARE(xBar->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(xBar, Qt::Key_Right);
    QCOMPARE(state.XRate, qint16(6));
    QTest::keyClick(xBar, Qt::Key_Left);
    QTest::keyClick(xBar, Qt::Key_Left);
    QCOMPARE(state.XRate, qint16(4));
    // Back to 5, the x rate expected in the last comparison.
    moveBar(dialog, "scrlXRate", 5);
    // The Rock dialog was created hidden by the Spin item, with the rates of that moment, and
    // its bars move by one either way.
    QWidget* rocking = rock();
    // Its z bar still stands at 0 although the shared rate is -10.
    QCOMPARE(labelText(rocking, "labZRate"), QStringLiteral("0"));
    in<QScrollBar>(rocking, QStringLiteral("scrlZRate"))
        ->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // The bar went from 0 to 1, and that value replaced the shared -10; x and y keep what the Spin
    // dialog set.
    QCOMPARE((QList<qint16>{state.XRate, state.YRate, state.ZRate}), (QList<qint16>{5, -2, 1}));
  }

  void ratesAreShared() {
    // Opened first, so its bars are made while the rates are still 0.
    QWidget* rocking = rock();
    QWidget* spinning = spin();
    QVERIFY(!rocking->isVisible());
    moveBar(spinning, "scrlXRate", 3);
    // The Rock dialog steps with the Spin dialog's rate, but shows its own old bars until it
    // is created again.
    rocking = rock();
    QCOMPARE(labelText(rocking, "labXRate"), QStringLiteral("0"));
    press(rocking, "cmdStart");
    QCOMPARE(peer.executes(), QStringList{"[rotate x 3]"});
    rocking->close();
    // The old dialog must be gone first, or rock() would show it again with its old bars.
    QVERIFY(QTest::qWaitFor([&] { return !area->rockDialog.exists(); }, 1000));
    rocking = rock();
    QCOMPARE(labelText(rocking, "labXRate"), QStringLiteral("3"));
    QCOMPARE(in<QScrollBar>(rocking, QStringLiteral("scrlXRate"))->value(), 3);
  }

  void creatingADialogHaltsTheOther() {
    QWidget* rocking = rock();
    moveBar(rocking, "scrlXRate", 1);
    press(rocking, "cmdStart");
    spin();
    QVERIFY(!state.AnimationRunning);
    QVERIFY(staysQuiet());
    // No hourglass command follows the step: this halt, unlike Stop, sends nothing.
    QCOMPARE(peer.executes(), QStringList{"[rotate x 1]"});
  }
};

}  // namespace testing

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(testing::tst_Animation)
#include "tst_animation.moc"
