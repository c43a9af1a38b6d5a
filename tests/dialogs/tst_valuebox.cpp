// SPDX-License-Identifier: BSD-3-Clause
// The value box: validation when the user leaves it or presses Enter, the arrow steps with
// their clamping, and arrows that neither take the focus nor go unnamed.
#include "dialogs/ValueBox.h"
#include "support/DriveModal.h"
#include "support/Rows.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace testing {

namespace {

// The radius box of a drawing dialog: 1..500, steps 10 and 90 more, "100" for unreadable text.
const dialogs::ValueRule kRadius{1, 500, QStringLiteral("100"), 10, 90, false};

// A dialog holding one value box and a second box to move the focus to.
struct Host {
  // Waits for the window to become active, since a widget gets the keyboard focus only in an
  // active window. The outcome is stored because a QVERIFY here would leave just the constructor
  // and let the test run on; tests that depend on focus check `activated` themselves.
  explicit Host(const dialogs::ValueRule& rule, const QString& text = QStringLiteral("100")) {
    value = new dialogs::ValueBox(&dialog, {"txtRadius", "imgUp", "imgDown", "Sphere Radius"}, text,
                                  rule);
    value->box()->setGeometry(8, 8, 117, 19);
    value->up()->setGeometry(124, 8, 18, 18);
    value->down()->setGeometry(140, 8, 18, 18);
    // The dialog is the parent of this box and deletes it, so the struct needs no destructor for
    // it.
    other = new QLineEdit(&dialog);
    other->setGeometry(8, 40, 117, 19);
    dialog.show();
    activated = QTest::qWaitForWindowActive(&dialog);
    value->box()->setFocus();
  }
  // Types `text` into the value box in place of what it holds, then leaves the box.
  QString typedAndLeft(const QString& text) {
    // The focus is taken back first because an earlier call leaves it in `other`, as happens when
    // settledTellsTheNumberHeld calls this twice.
    value->box()->setFocus();
    value->box()->selectAll();
    QTest::keyClicks(value->box(), text);
    // keyClicks sends nothing for an empty text, so the selected old text would stay; Delete
    // removes it.
    if (text.isEmpty()) QTest::keyClick(value->box(), Qt::Key_Delete);
    // Moving the focus away triggers the validation, so the text returned next is what validation
    // left in the box.
    other->setFocus();
    return value->box()->text();
  }

  QDialog dialog;
  dialogs::ValueBox* value = nullptr;
  QLineEdit* other = nullptr;
  bool activated = false;
};

}  // namespace

// Every test builds its own Host, so no text or focus carries over from one to the next; the
// shared rule kRadius is constant and is copied where a test needs a variant.
class tst_ValueBox : public QObject {
  Q_OBJECT

 private slots:
  void leavingTheBoxValidates_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    row("within", "250", "250");
    row("above", "600", "500");
    row("below", "0", "1");
    row("negative", "-7", "1");
    row("letters", "abc", "100");
    row("empty", "", "100");
    // 40000 does not fit 16 bits and counts as unreadable, which gives the fallback 100. The next
    // row's 30000 can be read and is therefore clamped to 500 instead.
    row("outside 16 bits", "40000", "100");
    row("inside 16 bits, above", "30000", "500");
    // Read as 2, which lies within 1..500, so the text stays as typed. The next row's 0.5 rounds
    // to 0, falls below the limit and is replaced by 1.
    row("fraction kept", "2.5", "2.5");
    row("half rounds to 0", "0.5", "1");
    row("blanks kept", " 12 ", " 12 ");
  }
  void leavingTheBoxValidates() {
    QFETCH(QString, typed);
    QFETCH(QString, after);
    // Starting from 200 keeps the fallback 100 distinct from the old text, so a row expecting 100
    // cannot pass by the box merely restoring what it held.
    Host host(kRadius, QStringLiteral("200"));
    QVERIFY(host.activated);
    QCOMPARE(host.typedAndLeft(typed), after);
  }

  void enterValidatesOnlyWhereTheRuleSaysSo() {
    for (const bool enterValidates : {false, true}) {
      dialogs::ValueRule rule = kRadius;
      rule.enterValidates = enterValidates;
      Host host(rule);
      QVERIFY(host.activated);
      host.value->box()->selectAll();
      QTest::keyClicks(host.value->box(), QStringLiteral("600"));
      QTest::keyClick(host.value->box(), Qt::Key_Return);
      // Without enterValidates the 600 stays in the box after Enter, although it is above the
      // limit of 500.
      QCOMPARE(host.value->box()->text(), enterValidates ? "500" : "600");
    }
  }

  void arrowsStepAndClamp_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<bool>("twice");  // a double click rather than a click
    QTest::addColumn<QString>("after");
    row("up", "100", "imgUp", false, "110");
    row("down to the low limit", "5", "imgDown", false, "1");
    // A double click is a click step followed by the further step: 100 + 10 + 90 = 200.
    row("double up", "100", "imgUp", true, "200");
    // 450 goes to 460 with the first step, and 460 + 90 = 550 is clamped to 500.
    row("double up, clamped after each", "450", "imgUp", true, "500");
    row("double down, clamped", "50", "imgDown", true, "1");
    row("at the high limit", "500", "imgUp", false, "500");
    // 2.5 is read as 2 and 10 is added. Stepping writes plain digits back, unlike leaving the box,
    // which keeps an acceptable text as typed.
    row("fraction read, then digits", "2.5", "imgUp", false, "12");
    row("blanks dropped", " 12 ", "imgDown", false, "2");
    row("unreadable gives the fallback", "abc", "imgUp", false, "100");
    // The click part writes the fallback 100 without stepping from it, and the double-click part
    // then adds 90.
    row("unreadable, double click steps from the fallback", "abc", "imgUp", true, "190");
  }
  void arrowsStepAndClamp() {
    QFETCH(QString, before);
    QFETCH(QString, arrow);
    QFETCH(bool, twice);
    QFETCH(QString, after);
    Host host(kRadius, before);
    QVERIFY(host.activated);
    QWidget* image = testing::control(&host.dialog, arrow);
    QVERIFY(image);
    if (twice)
      testing::doubleClick(image);
    else
      QTest::mouseClick(image, Qt::LeftButton);
    QCOMPARE(host.value->box()->text(), after);
  }

  void doubleClickWithoutItsOwnStepGivesOnlyTheClick() {
    // The step here is 1 and the further step 0, so each double click moves by 1 in all: 8 to 9,
    // then 8 and 7 on the way down.
    Host host({1, 100, QStringLiteral("8"), 1, 0, true}, QStringLiteral("8"));
    testing::doubleClick(host.value->up());
    QCOMPARE(host.value->box()->text(), QStringLiteral("9"));
    testing::doubleClick(host.value->down());
    testing::doubleClick(host.value->down());
    QCOMPARE(host.value->box()->text(), QStringLiteral("7"));
  }

  void arrowsLeaveTheFocusInTheBoxAndAreNamed() {
    Host host(kRadius);
    QVERIFY(host.activated);
    QVERIFY(host.value->box()->hasFocus());
    QTest::mouseClick(host.value->up(), Qt::LeftButton);
    QTest::mouseClick(host.value->down(), Qt::LeftButton);
    QVERIFY(host.value->box()->hasFocus());
    QCOMPARE(host.value->up()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(host.value->up()->accessibleName(), QStringLiteral("Increase Sphere Radius"));
    QCOMPARE(host.value->down()->accessibleName(), QStringLiteral("Decrease Sphere Radius"));
    QCOMPARE(host.value->box()->accessibleName(), QStringLiteral("Sphere Radius"));
    // Pressed without a mouse, as a screen reader does, an arrow steps as a click does.
    host.value->up()->click();
    // The two mouse clicks above cancelled out, 100 to 110 and back, so this single press must
    // give 110 again.
    QCOMPARE(host.value->box()->text(), QStringLiteral("110"));
  }

  void settledTellsTheNumberHeld() {
    Host host(kRadius, QStringLiteral("495"));
    QVERIFY(host.activated);
    QSignalSpy settled(host.value, &dialogs::ValueBox::settled);
    // 495 + 10 is clamped, so the signal must carry 500 and not 505. The two entries after it
    // report the fallback 100 and the number 12, even though the box keeps the blanks around 12.
    QTest::mouseClick(host.value->up(), Qt::LeftButton);
    host.typedAndLeft(QStringLiteral("abc"));
    host.typedAndLeft(QStringLiteral(" 12 "));
    QCOMPARE(settled.size(), 3);
    QCOMPARE(settled[0][0].toInt(), 500);
    QCOMPARE(settled[1][0].toInt(), 100);
    QCOMPARE(settled[2][0].toInt(), 12);
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_ValueBox)
#include "tst_valuebox.moc"
