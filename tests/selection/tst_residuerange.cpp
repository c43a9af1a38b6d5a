// SPDX-License-Identifier: BSD-3-Clause
// The residue range dialog: the chain box's keys, the check boxes, reading the residue
// numbers, and the one command OK builds from the constraints in force.
#include "SelectionFixture.h"
#include "support/Rows.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTestEventList>

namespace testing {

// Drives a dialog that is itself opened from the Select dialog, typing into its boxes and
// comparing their texts, their ticks and the commands logged by peer. Most tests go through
// inRangeDialog, which nests two modal dialogs; those that reopen the inner one do the nesting
// themselves. A ticked box means that its constraint is not in force, and an empty text goes with
// it. Values are copied into locals while the dialogs are up and compared once both are done.
class tst_ResidueRange : public SelectionFixture {
  Q_OBJECT

  // Opens the residue range dialog from the Select dialog, in include or exclude mode.
  [[nodiscard]] bool inRangeDialog(bool include, const std::function<void(QWidget*)>& steps) {
    // The mode has to be chosen in the Select dialog before the range dialog opens over it. The
    // log is cleared between the two, so that commands sent by opening the Select dialog are not
    // counted against the range dialog.
    return inSelectDialog([&](QWidget* select) {
      if (!include) clickOn(select, QStringLiteral("gpbInclude(1)"));
      peer.log.clear();
      QVERIFY(inDialogOpenedBy(select, QStringLiteral("cmdSelect(9)"), steps));
    });
  }

  static QLineEdit* box(QWidget* range, const char* name) {
    return testing::control<QLineEdit>(range, QLatin1String(name));
  }
  static QCheckBox* check(QWidget* range, const char* name) {
    return testing::control<QCheckBox>(range, QLatin1String(name));
  }

 private slots:
  // The last two columns describe the start box after OK: the text left in it and whether its
  // check box is ticked. Include mode builds "selected or (...)" and exclude mode "selected and
  // not (...)".
  void ok_data() {
    QTest::addColumn<bool>("include");
    QTest::addColumn<QString>("chain");  // typed into the chain box
    QTest::addColumn<QString>("start");  // typed into the start box
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("startAfter");
    QTest::addColumn<bool>("firstAfter");
    // With no constraint in force there is nothing to build, so OK sends no command at all rather
    // than an empty one.
    row("all ticked", true, "", "", "", QStringList{}, "", true);
    row("chain only", true, "A", "", "", QStringList{"[select selected or (**A)]"}, "", true);
    row("lower-case chain", true, "b", "", "", QStringList{"[select selected or (**B)]"}, "", true);
    row("first only, exclude", false, "", "5", "",
        QStringList{"[select selected and not ((resno>=5))]"}, "5", false);
    row("negative", true, "", "-3", "", QStringList{"[select selected or ((resno>=-3))]"}, "-3",
        false);
    // The number is rounded, not cut: 12.7 gives 13 both in the command and in the box afterwards.
    row("fraction rounds", true, "", "12.7", "", QStringList{"[select selected or ((resno>=13))]"},
        "13", false);
    row("leading zero dropped", true, "", "012", "",
        QStringList{"[select selected or ((resno>=12))]"}, "12", false);
    // Text that cannot be read counts as no entry: the box is emptied, its tick returns and no
    // command goes out. The next row treats 40000 the same way, as it lies above 32767, the
    // largest signed 16-bit number.
    row("not a number", true, "", "abc", "", QStringList{}, "", true);
    row("outside 16 bits", true, "", "40000", "", QStringList{}, "", true);
    // The two ends are independent: a stop of 20 alone leaves the start box empty and ticked.
    row("last only", true, "", "", "20", QStringList{"[select selected or ((resno<=20))]"}, "",
        true);
    // The parts are joined by "and" in a fixed order, chain, first, last: B, 10 and 20 give **B,
    // then resno>=10, then resno<=20.
    row("all three", true, "B", "10", "20",
        QStringList{"[select selected or (**B and (resno>=10) and (resno<=20))]"}, "10", false);
    row("first above last, sent as built", false, "", "20", "10",
        QStringList{"[select selected and not ((resno>=20) and (resno<=10))]"}, "20", false);
    // The blank is a second key in the chain box. It takes back the Q typed before it, so no
    // constraint remains and nothing is sent.
    row("blank after the chain lifts it", true, "Q ", "", "", QStringList{}, "", true);
  }
  void ok() {
    QFETCH(bool, include);
    QFETCH(QString, chain);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QStringList, sent);
    QFETCH(QString, startAfter);
    QFETCH(bool, firstAfter);
    QString startShown;
    bool firstShown = false;
    bool hiddenByOk = false;
    QVERIFY(inRangeDialog(include, [&](QWidget* range) {
      // Real key strokes are used because the chain box reacts to each key. An empty column types
      // nothing, which leaves that box untouched and its check box ticked.
      QTest::keyClicks(box(range, "txtChain"), chain);
      QTest::keyClicks(box(range, "txtStart"), start);
      QTest::keyClicks(box(range, "txtStop"), stop);
      clickOn(range, QStringLiteral("cmdDone"));
      hiddenByOk = !range->isVisible();
      startShown = box(range, "txtStart")->text();
      firstShown = check(range, "chkStart")->isChecked();
    }));
    QVERIFY(hiddenByOk);
    QCOMPARE(peer.executes(), sent);
    QCOMPARE(startShown, startAfter);
    QCOMPARE(firstShown, firstAfter);
  }

  void untickedFirstLeftEmptyIsTickedAgain() {
    bool firstAfter = false;
    QVERIFY(inRangeDialog(true, [&](QWidget* range) {
      // The box starts ticked, so this click unticks it while the start box stays empty. OK then
      // has no number to use as a limit.
      clickOn(range, QStringLiteral("chkStart"));
      clickOn(range, QStringLiteral("cmdDone"));
      firstAfter = check(range, "chkStart")->isChecked();
    }));
    QVERIFY(firstAfter);
    QCOMPARE(peer.executes(), QStringList{});
  }

  void chainKeys_data() {
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allChains");
    // The list is not emptied between the rows: each one adds a key to those before it, so the
    // third row plays b, 7 and Backspace from the start.
    QTestEventList keys;
    keys.addKeyClick('b');
    row("b", keys, "B", false);
    keys.addKeyClick('7');
    // The box holds a single character: 7 replaces the B instead of following it. Digits are
    // accepted as well as letters.
    row("b 7", keys, "7", false);
    keys.addKeyClick(Qt::Key_Backspace);
    row("b 7 Backspace", keys, "", true);
    QTestEventList enter;
    enter.addKeyClick('Z');
    // Enter counts as a key that names no chain, so it clears the Z, just as the dash clears the A
    // in the next row.
    enter.addKeyClick(Qt::Key_Return);
    row("Z Enter", enter, "", true);
    QTestEventList dash;
    dash.addKeyClicks(QStringLiteral("A-"));
    row("A -", dash, "", true);
    QTestEventList paste;
    paste.addKeyClick('C');
    // Ctrl+V does not paste here. It lifts the chain like other keys that name none, whatever the
    // clipboard holds.
    paste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    row("C Ctrl+V", paste, "", true);
  }
  void chainKeys() {
    QFETCH(QTestEventList, keys);
    QFETCH(QString, text);
    QFETCH(bool, allChains);
    QString shown;
    bool ticked = false;
    QVERIFY(inRangeDialog(true, [&](QWidget* range) {
      keys.simulate(box(range, "txtChain"));
      shown = box(range, "txtChain")->text();
      ticked = check(range, "chkChain")->isChecked();
    }));
    QCOMPARE(shown, text);
    QCOMPARE(ticked, allChains);
  }

  // Letters are taken by their code: only A to Z and a to z name a chain.
  void letterOutsideAToZLiftsTheChain() {
    QString shown;
    bool ticked = false;
    QVERIFY(inRangeDialog(true, [&](QWidget* range) {
      QLineEdit* chain = box(range, "txtChain");
      // A valid letter goes in first, so that the box has something to lose; an ignored second key
      // would leave the D standing.
      QTest::keyClick(chain, 'D');
      // The key is sent with its text spelled out because the character lies outside ASCII.
      // QChar(0xe9) is a letter in Unicode, so a test by letter class instead of by code would
      // accept it.
      QTest::sendKeyEvent(QTest::Click, chain, Qt::Key_Eacute, QString(QChar(0xe9)),
                          Qt::NoModifier);
      shown = chain->text();
      ticked = check(range, "chkChain")->isChecked();
    }));
    QCOMPARE(shown, QString());
    QVERIFY(ticked);
  }

  void checkBoxRules() {
    QString chainAfterTick, startAfterTick;
    // Each flag starts at the opposite of what is expected below, so the checks fail if the steps
    // never run.
    bool firstAfterEdit = true, firstAfterTick = false, chainStaysTicked = false;
    QVERIFY(inRangeDialog(true, [&](QWidget* range) {
      QTest::keyClick(box(range, "txtChain"), 'K');
      // Typing K has unticked the box, so this click ticks it again, and ticking empties the text.
      // The start box is then taken through the same round: typing 8 unticks, the click ticks and
      // clears.
      clickOn(range, QStringLiteral("chkChain"));
      chainAfterTick = box(range, "txtChain")->text();
      chainStaysTicked = check(range, "chkChain")->isChecked();
      QTest::keyClicks(box(range, "txtStart"), QStringLiteral("8"));
      firstAfterEdit = check(range, "chkStart")->isChecked();
      clickOn(range, QStringLiteral("chkStart"));
      startAfterTick = box(range, "txtStart")->text();
      firstAfterTick = check(range, "chkStart")->isChecked();
    }));
    QCOMPARE(chainAfterTick, QString());
    QVERIFY(chainStaysTicked);
    QVERIFY(!firstAfterEdit);
    QCOMPARE(startAfterTick, QString());
    QVERIFY(firstAfterTick);
  }

  void leavingAResidueBoxReadsIt_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("lastTicked");
    // Blanks around the number and zeros before it are dropped, so " 007 " is shown as 7.
    row("number", " 007 ", "7", false);
    // The digit in "x1" does not rescue it: the whole text is dropped and the box is ticked again.
    row("garbage", "x1", "", true);
  }
  void leavingAResidueBoxReadsIt() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, lastTicked);
    QString textAfter;
    // Starts at the wrong answer for the row, so the comparison at the end cannot pass unless the
    // steps have set it.
    bool tickedAfter = !lastTicked;
    QVERIFY(inRangeDialog(true, [&](QWidget* range) {
      // Widgets get keyboard focus only in the active window, so the focus steps below have to
      // wait for it.
      QVERIFY(QTest::qWaitForWindowActive(range));
      QLineEdit* stop = box(range, "txtStop");
      stop->setFocus();
      // Under load the focus may come late; without it, Tab moves nothing out of the box.
      QTRY_VERIFY(stop->hasFocus());
      QTest::keyClicks(stop, typed);
      // Tab moves the focus on, and leaving the box is what makes the dialog read it. OK is not
      // pressed, so no command may follow.
      QTest::keyClick(stop, Qt::Key_Tab);
      QVERIFY(!stop->hasFocus());
      textAfter = stop->text();
      tickedAfter = check(range, "chkStop")->isChecked();
    }));
    QCOMPARE(textAfter, shown);
    QCOMPARE(tickedAfter, lastTicked);
    QCOMPARE(peer.executes(), QStringList{});
  }

  // Neither button is the default: Enter in a residue box presses nothing.
  void enterPressesNoButton() {
    bool stillShown = false;
    QVERIFY(inRangeDialog(true, [&](QWidget* range) {
      QLineEdit* start = box(range, "txtStart");
      QTest::keyClicks(start, QStringLiteral("5"));
      QTest::keyClick(start, Qt::Key_Return);
      // A default button would have been pressed by Enter and could have hidden the dialog, so it
      // is enough to see that it is still up and that nothing was sent.
      stillShown = range->isVisible();
    }));
    QVERIFY(stillShown);
    QCOMPARE(peer.executes(), QStringList{});
  }

  // Cancel sends nothing and keeps what was entered; the close box starts afresh.
  void reopening_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QString>("startAgain");
    QTest::addColumn<QString>("chainAgain");
    row("after Cancel", false, "4", "E");
    row("after the close box", true, "", "");
  }
  void reopening() {
    QFETCH(bool, closeBox);
    QFETCH(QString, startAgain);
    QFETCH(QString, chainAgain);
    QString start, chain;
    bool firstTicked = false, allChainsTicked = false, focusOnChain = false;
    QVERIFY(inSelectDialog([&](QWidget* select) {
      QVERIFY(inDialogOpenedBy(select, QStringLiteral("cmdSelect(9)"), [&](QWidget* range) {
        // The lower-case e is taken as E, which is why the Cancel row expects a capital.
        QTest::keyClick(box(range, "txtChain"), 'e');
        QTest::keyClicks(box(range, "txtStart"), QStringLiteral("4"));
        if (closeBox)
          range->close();
        else
          clickOn(range, QStringLiteral("cmdCancel"));
      }));
      // The second opening happens within the same Select dialog, so a difference between the rows
      // comes only from how the range dialog was left.
      QVERIFY(inDialogOpenedBy(select, QStringLiteral("cmdSelect(9)"), [&](QWidget* range) {
        start = box(range, "txtStart")->text();
        chain = box(range, "txtChain")->text();
        firstTicked = check(range, "chkStart")->isChecked();
        allChainsTicked = check(range, "chkChain")->isChecked();
        // focusWidget gives the child that has the focus within the dialog even when the window is
        // not the active one.
        focusOnChain = range->focusWidget() == box(range, "txtChain");
        clickOn(range, QStringLiteral("cmdCancel"));
      }));
      clickOn(select, QStringLiteral("cmdDone"));
    }));
    QCOMPARE(start, startAgain);
    QCOMPARE(chain, chainAgain);
    // The expected ticks follow from the texts: after Cancel the boxes hold 4 and E, so both are
    // unticked; after the close box they are empty, so both are ticked.
    QCOMPARE(firstTicked, startAgain.isEmpty());
    QCOMPARE(allChainsTicked, chainAgain.isEmpty());
    if (closeBox) QVERIFY(focusOnChain);
    // The log is not cleared in this test, so it also shows the two display commands. No select
    // command may stand between them.
    QCOMPARE(peer.executes(), (QStringList{"[set display selected]", "[set display normal]"}));
  }

  // The range dialog outlives a Select dialog closed by its close box.
  void rangeSurvivesTheSelectDialogsCloseBox() {
    QVERIFY(inSelectDialog([&](QWidget* select) {
      QVERIFY(inDialogOpenedBy(select, QStringLiteral("cmdSelect(9)"), [&](QWidget* range) {
        QTest::keyClicks(box(range, "txtStart"), QStringLiteral("7"));
        clickOn(range, QStringLiteral("cmdCancel"));
      }));
      select->close();
    }));
    // The slot no longer holds a Select dialog, so the next opening has to create a new one. The 7
    // found below can therefore only come from a range dialog kept apart from it.
    QVERIFY(!selectSlot->exists());
    QString start;
    QVERIFY(inSelectDialog([&](QWidget* select) {
      QVERIFY(inDialogOpenedBy(select, QStringLiteral("cmdSelect(9)"), [&](QWidget* range) {
        start = box(range, "txtStart")->text();
        clickOn(range, QStringLiteral("cmdCancel"));
      }));
      clickOn(select, QStringLiteral("cmdDone"));
    }));
    QCOMPARE(start, QStringLiteral("7"));
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_ResidueRange)
#include "tst_residuerange.moc"
