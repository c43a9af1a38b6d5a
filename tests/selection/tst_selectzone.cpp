// SPDX-License-Identifier: BSD-3-Clause
// Edit > Select Zone through the real main window: the viewer shows the selection before the
// dialog appears, picks in the viewer's window select while it is open, and OK ends it all.
#include "support/DriveModal.h"
#include "support/MainWindowFixture.h"

#include <QTest>

namespace testing {

class tst_SelectZone : public QObject {
  Q_OBJECT

 private slots:
  void selectZoneFromTheMainWindow() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule(QStringLiteral("crambin"), 327);
    const qsizetype before = f.peer.log.size();

    bool pickModeWhenShown = false;
    QStringList sentBeforeShown;
    const bool shown = testing::driveModal(
        [&] {
          QVERIFY(f.choose({"mnuEdit", "mnuSelZone"}));
        },
        [&](QWidget* select) {
          pickModeWhenShown = f.window->state().PickSelectMode;
          sentBeforeShown = f.peer.executes();
          QCOMPARE(select->objectName(), QStringLiteral("frmSelect"));
          // The user picks an atom in the viewer's window: its group is added.
          f.peer.items[QStringLiteral("Pick")] = QStringLiteral("GLY12:A.CA");
          f.peer.change(QStringLiteral("Pick"), QStringLiteral("GLY12:A.CA"));
          // Then switches to chain picking and picks again.
          testing::click(testing::control<QAbstractButton>(select, QStringLiteral("gpbPick(2)")));
          f.peer.change(QStringLiteral("Pick"), QStringLiteral("GLY12:A.CA"));
          testing::click(testing::control<QAbstractButton>(select, QStringLiteral("cmdDone")));
        });
    QVERIFY(shown);
    QVERIFY(pickModeWhenShown);
    QCOMPARE(sentBeforeShown.constLast(), QStringLiteral("[set display selected]"));
    QVERIFY(!f.window->state().PickSelectMode);

    QStringList sent;
    for (const QString& entry : f.logSince(before))
      if (entry.startsWith(QLatin1String("execute "))) sent << entry.mid(8);
    QCOMPARE(sent, (QStringList{"[set display selected]", "[select selected or GLY12:A]",
                                "[select selected or **A]", "[set display normal]"}));

    // After OK a pick only shows in the panel.
    const qsizetype afterOk = f.peer.executes().size();
    f.peer.change(QStringLiteral("Pick"), QStringLiteral("GLY12:A.CA"));
    QCOMPARE(f.peer.executes().size(), afterOk);
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_SelectZone)
#include "tst_selectzone.moc"
