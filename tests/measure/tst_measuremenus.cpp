// SPDX-License-Identifier: BSD-3-Clause
// Edit > Geometry... through the real main window: picks in the viewer's window reach the
// examination while it is open.
#include "support/DriveModal.h"
#include "support/MainWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace testing {

class tst_MeasureMenus : public QObject {
  Q_OBJECT

  // The user picks an atom in the viewer's window.
  static void pick(MainWindowFixture& f, const QString& atom, const QString& coordinates) {
    f.peer.items[QStringLiteral("PickXYZ")] = coordinates;
    f.peer.change(QStringLiteral("Pick"), atom);
  }

 private slots:
  void geometryFromTheMenu() {
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule(QStringLiteral("crambin"), 327);
    QWidget* examine = nullptr;
    const bool shown = driveModal(
        [&] {
          QVERIFY(f.choose({"mnuEdit", "mnuExamine"}));
        },
        [&](QWidget* dialog) {
          examine = dialog;
          QCOMPARE(dialog->objectName(), QStringLiteral("frmExamine"));
          QVERIFY(f.window->state().PickExamineMode);
          pick(f, QStringLiteral("THR1:A.N"), QStringLiteral("250\t0\t0"));
          pick(f, QStringLiteral("THR1:A.CA"), QStringLiteral("0\t0\t0"));
          pick(f, QStringLiteral("THR1:A.C"), QStringLiteral("0\t250\t0"));
          click(control<QAbstractButton>(dialog, QStringLiteral("cmdDone")));
        });
    QVERIFY(shown);
    QVERIFY(!f.window->state().PickExamineMode);
    QCOMPARE(control<QLineEdit>(examine, QStringLiteral("txtAtom_1"))->text(),
             QStringLiteral("THR1:A.CA"));
    QCOMPARE(control<QLabel>(examine, QStringLiteral("labDist12"))->text(),
             QStringLiteral("Distance 1-2: 1.00"));
    QCOMPARE(control<QLabel>(examine, QStringLiteral("labAngle"))->text(),
             QStringLiteral("Angle 1-2-3: 90.00"));
    // Each pick fetched its atom, then its coordinates.
    QCOMPARE(f.peer.log.count(QStringLiteral("request PickXYZ")), 3);
    QCOMPARE(f.peer.log.at(f.peer.log.indexOf(QStringLiteral("request Pick")) + 1),
             QStringLiteral("request PickXYZ"));

    // After OK the viewer's picks no longer reach the examination.
    pick(f, QStringLiteral("GLY2:A.CA"), QStringLiteral("0\t0\t750"));
    QCOMPARE(control<QLineEdit>(examine, QStringLiteral("txtAtom_2"))->text(),
             QStringLiteral("THR1:A.C"));
    QCOMPARE(f.peer.log.count(QStringLiteral("request PickXYZ")), 3);
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_MeasureMenus)
#include "tst_measuremenus.moc"
