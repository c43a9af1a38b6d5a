// SPDX-License-Identifier: BSD-3-Clause
// Edit > Set Origin..., Spin... and Rock... through the real main window: picks in the
// viewer's window routed to the origin dialog, and the Spin item putting the Rock dialog out of
// sight without stopping it.
#include "support/DriveModal.h"
#include "support/MainWindowFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace testing {

class tst_ViewMenus : public QObject {
  Q_OBJECT

  static void pick(MainWindowFixture& f, const QString& atom) {
    f.peer.items[QStringLiteral("Pick")] = atom;
    f.peer.change(QStringLiteral("Pick"), atom);
  }

 private slots:
  // The first pick of an opening centres on the atom and ends the dialog; later picks only
  // show in the panel.
  void originPick() {
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule(QStringLiteral("crambin"), 327);
    const qsizetype before = f.peer.executes().size();
    bool modeWhenShown = false, hiddenByPick = false;
    QVERIFY(f.inDialogOf({"mnuEdit", "mnuOrigin"}, [&](QWidget* dialog) {
      modeWhenShown = f.window->state().PickCentreMode;
      pick(f, QStringLiteral("GLY12:A.CA"));
      hiddenByPick = !dialog->isVisible();
    }));
    QVERIFY(modeWhenShown);
    QVERIFY(hiddenByPick);
    QVERIFY(!f.window->state().PickCentreMode);
    pick(f, QStringLiteral("ALA13:A.CB"));
    QCOMPARE(f.peer.executes().mid(before), QStringList{"[centre GLY12:A.CA]"});
    QCOMPARE(f.find<QLabel>(QStringLiteral("labPickAtom"))->text(),
             QStringLiteral("Pick Atom: ALA13:A.CB"));
  }

  // While the Select dialog opened from the origin dialog is up, picks select; after its OK
  // the next pick centres.
  void originPickAfterSelecting() {
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule(QStringLiteral("crambin"), 327);
    const qsizetype before = f.peer.executes().size();
    bool selectShown = false, originStillShown = false;
    QVERIFY(f.inDialogOf({"mnuEdit", "mnuOrigin"}, [&](QWidget* origin) {
      auto* cmdSelect = testing::control<QAbstractButton>(origin, QStringLiteral("cmdSelect"));
      selectShown = testing::driveModal([&] { testing::click(cmdSelect); },
                                        [&](QWidget* select) {
                                          pick(f, QStringLiteral("GLY12:A.CA"));
                                          clickOn(select, "cmdDone");
                                        });
      originStillShown = origin->isVisible();
      pick(f, QStringLiteral("ALA13:A.CB"));
    }));
    QVERIFY(selectShown);
    QVERIFY(originStillShown);
    QCOMPARE(f.peer.executes().mid(before),
             (QStringList{"[set display selected]", "[select selected or GLY12:A]",
                          "[set display normal]", "[centre ALA13:A.CB]"}));
  }

  void spinHidesRockWithoutStoppingIt() {
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule(QStringLiteral("crambin"), 327);
    const qsizetype before = f.peer.executes().size();

    QVERIFY(f.choose({"mnuEdit", "mnuRock"}));
    auto* rock = f.window->findChild<QWidget*>(QStringLiteral("frmRock"));
    QVERIFY(rock && rock->isVisible());
    testing::click(testing::control<QAbstractButton>(rock, QStringLiteral("cmdStart")));
    QVERIFY(f.window->state().AnimationRunning);

    QVERIFY(f.choose({"mnuEdit", "mnuSpin"}));
    auto* spin = f.window->findChild<QWidget*>(QStringLiteral("frmSpin"));
    QVERIFY(spin && spin->isVisible());
    QVERIFY(!rock->isVisible());
    // Creating the Spin dialog halted the rock at its next tick, but no Stop step ran.
    QCOMPARE(f.peer.executes().mid(before), QStringList{""});

    // Rock... shows the same Rock dialog again and leaves the Spin dialog open.
    QVERIFY(f.choose({"mnuEdit", "mnuRock"}));
    QCOMPARE(f.window->findChild<QWidget*>(QStringLiteral("frmRock")), rock);
    QVERIFY(rock->isVisible() && spin->isVisible());
    QCOMPARE(f.peer.executes().mid(before), QStringList{""});
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_ViewMenus)
#include "tst_viewmenus.moc"
