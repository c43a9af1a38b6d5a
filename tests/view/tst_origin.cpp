// SPDX-License-Identifier: BSD-3-Clause
// The origin dialog's buttons: what each sends, and that every way out ends the pick mode.
#include "ViewFixture.h"
#include "support/Rows.h"

#include <QAbstractButton>

namespace testing {

// Opens the origin dialog, leaves it by a button, Enter, the close box or a pick, and checks the
// commands sent, the pick mode and what became of the dialog. The steps run while the modal call
// is still going on, so they mostly note what they see in local variables, and the checks follow
// once that call has returned.
class tst_Origin : public ViewFixture {
  Q_OBJECT

 private slots:
  void leaving_data() {
    QTest::addColumn<QString>("button");  // empty: the close box
    QTest::addColumn<QStringList>("sent");
    row("All", "cmdAll", QStringList{"[centre]"});
    // An empty name presses Return, which must act like All.
    row("Enter", "", QStringList{"[centre]"});
    row("Current", "cmdCurrent", QStringList{"[centre selected]"});
    row("Cancel", "cmdCancel", QStringList{});
    row("close box", "close", QStringList{});
  }
  void leaving() {
    QFETCH(QString, button);
    QFETCH(QStringList, sent);
    bool modeWhenShown = false, hidden = false;
    QStringList captions;
    QVERIFY(inOriginDialog([&](QWidget* dialog) {
      modeWhenShown = state.PickCentreMode;
      for (const char* name : {"cmdAll", "cmdCurrent", "cmdSelect", "cmdCancel"})
        captions << testing::control<QAbstractButton>(dialog, QLatin1String(name))->text();
      if (button == QLatin1String("close"))
        dialog->close();
      else if (button.isEmpty())
        QTest::keyClick(dialog, Qt::Key_Return);
      else
        testing::click(testing::control<QAbstractButton>(dialog, button));
      // Read before the modal call returns, so it shows that the action itself hid the dialog.
      hidden = !dialog->isVisible();
    }));
    QVERIFY(modeWhenShown);
    QCOMPARE(captions, (QStringList{"All", "Current", "Select...", "Cancel"}));
    QVERIFY(hidden);
    QVERIFY(!state.PickCentreMode);
    QCOMPARE(peer.executes(), sent);
    // Only the close box destroys the dialog; the other ways out keep it for the next opening.
    QCOMPARE(area->originDialog.exists(), button != QLatin1String("close"));
  }

  // A pick centres on the atom, ends the pick mode and the dialog.
  void centrePick() {
    bool hidden = false;
    QVERIFY(inOriginDialog([&](QWidget* dialog) {
      view::CentrePick(*area, QStringLiteral("GLY12:A.CA"));
      hidden = !dialog->isVisible();
    }));
    QVERIFY(hidden);
    QVERIFY(!state.PickCentreMode);
    QCOMPARE(peer.executes(), QStringList{"[centre GLY12:A.CA]"});
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_Origin)
#include "tst_origin.moc"
