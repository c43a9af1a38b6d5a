// SPDX-License-Identifier: BSD-3-Clause
// The rendering dialog: the command OK sends, its two value boxes with their own limits and
// double clicks, and what it keeps between openings.
#include "RepresentationFixture.h"
#include "dialogs/Twips.h"
#include "support/Rows.h"

#include <QCheckBox>

namespace testing {

// Exercises a modal dialog by running a callback against its controls while it is up, then
// checking what was shown and which commands peer recorded. The tests go through inRenderDialog,
// which opens the dialog on the fixture's area and hands the callback to driveModal. Functions
// ending in _data supply the rows that Qt Test feeds, one run per row, to the slot of the same
// name without the suffix. The expected values build on the first state of the dialog: highlights
// off, specular power 8 and ambient 40.
class tst_Render : public RepresentationFixture {
  Q_OBJECT

  [[nodiscard]] bool inRenderDialog(const std::function<void(QWidget*)>& steps) {
    // A failing QCOMPARE or QVERIFY inside the steps returns from that callback alone, so the
    // calling test goes on after it although the failure is recorded. The bool returned here is
    // separate from that and has to be checked by the caller.
    return testing::driveModal([this] { representation::openRenderDialog(*area, nullptr); }, steps);
  }

 private slots:
  void everyCaptionFits() { QVERIFY(inRenderDialog(checkCaptionsFit)); }

  void places() {
    QVERIFY(inRenderDialog([](QWidget* dialog) {
      // Only the size is compared, since the position of the window on the screen is not fixed by
      // the program's layout.
      QCOMPARE(dialog->size(), dialogs::twips(0, 0, 4110, 2010).size());
      const QList<std::pair<const char*, QRect>> places{
          {"labSpecular", dialogs::twips(180, 600, 2175, 195)},
          {"txtSpecular", dialogs::twips(180, 840, 1755, 285)},
          {"imgSpecUp", dialogs::twips(1920, 840, 270, 270)},
          {"imgAmbiDown", dialogs::twips(2160, 1560, 270, 270)},
          {"labAmbient", dialogs::twips(180, 1320, 2175, 195)},
          {"cmdCancel", dialogs::twips(2640, 660, 1275, 375)},
      };
      for (const auto& [name, place] : places)
        QCOMPARE(testing::control(dialog, QLatin1String(name))->geometry(), place);
    }));
  }

  void ok_data() {
    QTest::addColumn<bool>("highlights");
    QTest::addColumn<QString>("specular");  // typed into the box, "" leaves it
    QTest::addColumn<QString>("sent");
    row("initial", false, "", "[set specular off][set ambient 40]");
    row("highlights", true, "", "[set specular on][set specpower 8][set ambient 40]");
    // The power goes out only with the highlights on. With them on, 150 is cut to the upper limit
    // and sent as 100; in the next row the same 150 yields no specpower command at all.
    row("typed power", true, "150", "[set specular on][set specpower 100][set ambient 40]");
    row("power unused when off", false, "150", "[set specular off][set ambient 40]");
  }
  void ok() {
    QFETCH(bool, highlights);
    QFETCH(QString, specular);
    QFETCH(QString, sent);
    QString specularAfter;
    QVERIFY(inRenderDialog([&](QWidget* dialog) {
      // A click toggles the box, so it ends ticked only because the dialog starts with it
      // unticked.
      if (highlights) clickOn(dialog, QStringLiteral("chkHighlight"));
      if (!specular.isEmpty())
        testing::control<QLineEdit>(dialog, QStringLiteral("txtSpecular"))->setText(specular);
      clickOn(dialog, QStringLiteral("cmdDone"));
      QVERIFY(!dialog->isVisible());
      // OK has hidden the dialog by now, but its controls still exist. The text is copied out here
      // because the pointer must not be used after the callback.
      specularAfter = textOf(dialog, QStringLiteral("txtSpecular"));
    }));
    // The whole list is compared, so OK must send exactly one string with all the bracketed
    // commands in it, not one string for each.
    QCOMPARE(peer.executes(), QStringList{sent});
    // Clamped on OK even when it is not sent.
    if (!specular.isEmpty()) QCOMPARE(specularAfter, QStringLiteral("100"));
  }

  void leavingABox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // The lower limits differ: 0 becomes 1 in the specular box but stands in the ambient box. Both
    // stop at 100, and text that is no number gives way to 8 or 40.
    row("specular 0", "txtSpecular", "0", "1");
    row("ambient 0", "txtAmbient", "0", "0");
    row("specular 150", "txtSpecular", "150", "100");
    row("ambient 150", "txtAmbient", "150", "100");
    row("specular abc", "txtSpecular", "abc", "8");
    row("ambient abc", "txtAmbient", "abc", "40");
  }
  void leavingABox() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QVERIFY(inRenderDialog([&](QWidget* dialog) {
      typeAndLeave(dialog, box, typed);
      QCOMPARE(textOf(dialog, box), after);
    }));
  }

  void arrows_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<QString>("after");
    // A double click moves ambient by ten in all, 40 to 50, but specular by only one, 8 to 9. From
    // 5, a double click down stops at 0 rather than reaching -5.
    row("ambient double up", "txtAmbient", "40", "imgAmbiUp", true, "50");
    row("specular double up", "txtSpecular", "8", "imgSpecUp", true, "9");
    row("ambient double down at 5", "txtAmbient", "5", "imgAmbiDown", true, "0");
    row("ambient down at 0", "txtAmbient", "0", "imgAmbiDown", false, "0");
    row("specular down at 1", "txtSpecular", "1", "imgSpecDown", false, "1");
    row("specular up at 100", "txtSpecular", "100", "imgSpecUp", false, "100");
  }
  void arrows() {
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, arrow);
    QFETCH(bool, twice);
    QFETCH(QString, after);
    QVERIFY(inRenderDialog(
        [&](QWidget* dialog) { QCOMPARE(afterArrow(dialog, box, before, arrow, twice), after); }));
  }

  void cancelKeepsTheTextsTheCloseBoxResets() {
    QVERIFY(inRenderDialog([&](QWidget* dialog) {
      clickOn(dialog, QStringLiteral("chkHighlight"));
      // One single click raises ambient from 40 to 41, a value that the second opening can tell
      // from the initial one.
      QTest::mouseClick(testing::control(dialog, QStringLiteral("imgAmbiUp")), Qt::LeftButton);
      testing::control<QLineEdit>(dialog, QStringLiteral("txtSpecular"))
          ->setText(QStringLiteral("abc"));
      clickOn(dialog, QStringLiteral("cmdCancel"));
    }));
    QVERIFY(peer.executes().isEmpty());
    QVERIFY(inRenderDialog([&](QWidget* dialog) {
      // The "abc" left in the box at Cancel does not come back: the box shows the number 8 again,
      // while the ambient value and the tick are kept as they were.
      QCOMPARE(textOf(dialog, QStringLiteral("txtSpecular")), QStringLiteral("8"));
      QCOMPARE(textOf(dialog, QStringLiteral("txtAmbient")), QStringLiteral("41"));
      QVERIFY(testing::control<QCheckBox>(dialog, QStringLiteral("chkHighlight"))->isChecked());
      dialog->close();
    }));
    QVERIFY(inRenderDialog([&](QWidget* dialog) {
      QCOMPARE(textOf(dialog, QStringLiteral("txtAmbient")), QStringLiteral("40"));
      QVERIFY(!testing::control<QCheckBox>(dialog, QStringLiteral("chkHighlight"))->isChecked());
    }));
    QVERIFY(peer.executes().isEmpty());
  }
};

}  // namespace testing

// The .moc file included next holds the meta-object code of the class. It is needed because
// Q_OBJECT stands in a source file, and Qt Test finds the slots to run through it.
QTEST_MAIN(testing::tst_Render)
#include "tst_render.moc"
