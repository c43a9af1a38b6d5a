// SPDX-License-Identifier: BSD-3-Clause
// The colour and background dialogs opened from the real main window's menus.
#include "support/DriveModal.h"
#include "support/MainWindowFixture.h"
#include "support/Rows.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace testing {

class tst_ColourMenus : public QObject {
  Q_OBJECT

 private slots:
  // Each object item opens the colour dialog on the current colour for its class.
  void objectItems_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("command");
    row("Atoms", "mnuColAtom", "[colour atoms [0,0,255]]");
    row("Bonds", "mnuColBond", "[colour bonds [0,0,255]]");
    row("Backbone", "mnuColBack", "[colour backbone [0,0,255]]");
    row("Ribbons", "mnuColRibbon", "[colour ribbons [0,0,255]]");
    row("SSBonds", "mnuColSSBond", "[colour ssbonds [0,0,255]]");
    row("HBonds", "mnuColHBond", "[colour hbonds [0,0,255]]");
    row("Dots", "mnuColDots", "[colour dots [0,0,255]]");
  }
  void objectItems() {
    QFETCH(QString, item);
    QFETCH(QString, command);
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule(QStringLiteral("crambin"), 327);
    // The colour chosen last, whichever dialog chose it, is the one the dialog opens on.
    f.window->state().BackBlue = 255;
    f.window->state().BackRed = f.window->state().BackGreen = 0;
    const qsizetype before = f.peer.executes().size();
    QString caption, blueValue;
    QVERIFY(f.inDialogOf({"mnuColour", item}, [&](QWidget* dialog) {
      caption = dialog->windowTitle();
      blueValue = testing::control<QLabel>(dialog, QStringLiteral("labBlueVal"))->text();
      QCOMPARE(f.peer.executes().size(), before);
      clickOn(dialog, "cmdCurrent");
    }));
    QCOMPARE(caption, QStringLiteral("Colour Menu"));
    QCOMPARE(blueValue, QStringLiteral("255"));
    QCOMPARE(f.peer.executes().mid(before), QStringList{command});
  }

  void backgroundItem() {
    MainWindowFixture f;
    QVERIFY(f.start());
    QString caption;
    QVERIFY(f.inDialogOf({"mnuOptions", "mnuBack"}, [&](QWidget* dialog) {
      caption = dialog->windowTitle();
      clickOn(dialog, "cmdDone");
    }));
    QCOMPARE(caption, QStringLiteral("Background Colour Menu"));
    QCOMPARE(f.peer.executes().constLast(), QStringLiteral("[background [128,128,128]]"));
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_ColourMenus)
#include "tst_colourmenus.moc"
