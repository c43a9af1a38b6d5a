// SPDX-License-Identifier: BSD-3-Clause
// The Display and Options items through the real main window: each opens its own dialog, and
// a drawing dialog created after Display > Overlay draws on top of what is there.
#include "support/DriveModal.h"
#include "support/MainWindowFixture.h"

#include <QTest>

namespace testing {

// Chooses menu items by their object names in a started main window and looks at the dialog that
// comes up or at the commands it sends. Each test builds its own MainWindowFixture and loads the
// molecule before choosing anything, so no state passes from one test to the other.
class tst_RepresentationMenus : public QObject {
  Q_OBJECT

 private slots:
  void eachItemOpensItsDialog() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule(QStringLiteral("crambin"), 327);
    const QList<QStringList> items{
        {"mnuDisplay", "mnuDispWire", "frmWireframe"},
        {"mnuDisplay", "mnuDispSpace", "frmSpacefill"},
        {"mnuDisplay", "mnuDispBack", "frmBackbone"},
        {"mnuDisplay", "mnuDispRibbon", "frmRibbons"},
        {"mnuDisplay", "mnuDispStrand", "frmStrands"},
        {"mnuDisplay", "mnuDots", "frmDots"},
        {"mnuOptions", "mnuSlab", "frmSlabbing"},
        {"mnuOptions", "mnuRender", "frmRender"},
    };
    for (const QStringList& item : items) {
      QString opened;
      // The first two entries of the item are the path through the menu and the third is the
      // dialog's expected object name. The name is copied out while the dialog is still up.
      QVERIFY2(testing::driveModal([&] { QVERIFY(f.choose(item.first(2))); },
                                   [&](QWidget* dialog) { opened = dialog->objectName(); }),
               qPrintable(item[1]));
      QCOMPARE(opened, item[2]);
    }
  }

  void overlayReachesANewDialog() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule(QStringLiteral("crambin"), 327);
    QVERIFY(f.choose({"mnuDisplay", "mnuOverlay"}));
    // Starting, loading and switching the overlay on may already have sent commands, so the log is
    // compared only from this count onwards.
    const qsizetype before = f.peer.executes().size();
    QVERIFY(testing::driveModal(
        [&] {
          QVERIFY(f.choose({"mnuDisplay", "mnuDispBack"}));
        },
        [](QWidget* dialog) {
          testing::click(testing::control<QAbstractButton>(dialog, QStringLiteral("cmdDone")));
        }));
    QCOMPARE(f.peer.executes().mid(before), QStringList{"[backbone 100]"});
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_RepresentationMenus)
#include "tst_representationmenus.moc"
