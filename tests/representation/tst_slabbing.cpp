// SPDX-License-Identifier: BSD-3-Clause
// The slabbing dialog: every choice is sent at once and the mode is remembered in SlabMode,
// which the next opening turns on again; OK and the dialog's creation send nothing.
#include "RepresentationFixture.h"
#include "dialogs/Twips.h"
#include "support/Rows.h"

#include <QCheckBox>
#include <QRadioButton>

namespace testing {

// Clicks the controls of a modal dialog and compares two records of the result: the commands
// logged by peer and the mode number in state. The tests open the dialog through inSlabbingDialog
// and read the radio buttons with isOn. Several open it twice, because what the second opening
// shows and sends depends on whether OK or the close box ended the first.
class tst_Slabbing : public RepresentationFixture {
  Q_OBJECT

  [[nodiscard]] bool inSlabbingDialog(const std::function<void(QWidget*)>& steps) {
    return testing::driveModal([this] { representation::openSlabbingDialog(*area, nullptr); },
                               steps);
  }

  // The mode number is the suffix of the button's object name, so mode 3 is looked up as
  // optSlabMode_3.
  static bool isOn(QWidget* dialog, int mode) {
    return testing::control<QRadioButton>(dialog, QStringLiteral("optSlabMode_%1").arg(mode))
        ->isChecked();
  }

 private slots:
  void everyCaptionFits() { QVERIFY(inSlabbingDialog(checkCaptionsFit)); }

  void places() {
    QVERIFY(inSlabbingDialog([](QWidget* dialog) {
      QCOMPARE(dialog->size(), dialogs::twips(0, 0, 2640, 3210).size());
      const QList<std::pair<const char*, QRect>> places{
          {"labHelp", dialogs::twips(120, 180, 2415, 195)},
          {"fraSlabMode", dialogs::twips(120, 1200, 2415, 1275)},
          {"cmdDone", dialogs::twips(720, 2640, 1215, 375)},
      };
      for (const auto& [name, place] : places)
        QCOMPARE(testing::control(dialog, QLatin1String(name))->geometry(), place);
      // The options stand within the frame.
      QCOMPARE(testing::control(dialog, QStringLiteral("optSlabMode_3"))->pos(),
               dialogs::twips(1200, 300, 0, 0).topLeft());
    }));
  }

  // The empty log covers the whole run, from creating the dialog with mode 0 on to hiding it with
  // OK.
  void openingAndOkSendNothing() {
    QVERIFY(inSlabbingDialog([&](QWidget* dialog) {
      QVERIFY(isOn(dialog, 0));
      QVERIFY(!testing::control<QCheckBox>(dialog, QStringLiteral("chkEnable"))->isChecked());
      clickOn(dialog, QStringLiteral("cmdDone"));
      QVERIFY(!dialog->isVisible());
    }));
    QVERIFY(peer.executes().isEmpty());
  }

  void eachModeIsSentAtOnce_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("sent");
    row("hollow", 1, "[set slabmode hollow]");
    row("half", 2, "[set slabmode half]");
    row("section", 3, "[set slabmode section]");
    row("reject", 4, "[set slabmode reject]");
    // Solid is on at first; choosing another mode and then Solid sends both.
    row("solid", 0, "[set slabmode solid]");
  }
  void eachModeIsSentAtOnce() {
    QFETCH(int, mode);
    QFETCH(QString, sent);
    QVERIFY(inSlabbingDialog([&](QWidget* dialog) {
      if (mode == 0) clickOn(dialog, QStringLiteral("optSlabMode_4"));
      // Drops the reject command that the solid row causes on its way, so that in every row the
      // log holds just the click under test.
      peer.log.clear();
      clickOn(dialog, QStringLiteral("optSlabMode_%1").arg(mode));
      QCOMPARE(peer.executes(), QStringList{sent});
      // The state is checked before OK is pressed: the click itself stores the mode, and OK is not
      // what commits it.
      QCOMPARE(state.SlabMode, mode);
      clickOn(dialog, QStringLiteral("cmdDone"));
    }));
    QCOMPARE(peer.executes(), QStringList{sent});
    QVERIFY(inSlabbingDialog([&](QWidget* dialog) { QVERIFY(isOn(dialog, mode)); }));
    // The mode shown is the one in force: nothing is sent again.
    QCOMPARE(peer.executes(), QStringList{sent});
  }

  // The first comparison is made with the dialog still open, so the command cannot come from
  // closing it. The second click unticks the box and sends the opposite command.
  void enableBoxSendsAtOnce() {
    QVERIFY(inSlabbingDialog([&](QWidget* dialog) {
      clickOn(dialog, QStringLiteral("chkEnable"));
      QCOMPARE(peer.executes(), QStringList{"[slab on]"});
      clickOn(dialog, QStringLiteral("chkEnable"));
    }));
    QCOMPARE(peer.executes(), (QStringList{"[slab on]", "[slab off]"}));
  }

  void closeBoxLosesTheTickButNotTheMode() {
    QVERIFY(inSlabbingDialog([&](QWidget* dialog) {
      clickOn(dialog, QStringLiteral("chkEnable"));
      clickOn(dialog, QStringLiteral("optSlabMode_4"));
      dialog->close();
    }));
    QCOMPARE(state.SlabMode, 4);
    // Removes the slab on and reject commands of the first opening, so that what follows shows
    // only what the second one sends.
    peer.log.clear();
    QVERIFY(inSlabbingDialog([&](QWidget* dialog) {
      QVERIFY(isOn(dialog, 4));
      QVERIFY(!isOn(dialog, 0));
      QVERIFY(!testing::control<QCheckBox>(dialog, QStringLiteral("chkEnable"))->isChecked());
    }));
    // After the close box the dialog starts again with mode 0 on, and turning on the remembered
    // mode 4 sends its command once more, unlike a reopening after OK. The lost tick sends
    // nothing: no slab off is expected here.
    QCOMPARE(peer.executes(), QStringList{"[set slabmode reject]"});
    QCOMPARE(state.SlabMode, 4);
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_Slabbing)
#include "tst_slabbing.moc"
