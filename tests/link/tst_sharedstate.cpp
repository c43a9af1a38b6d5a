// SPDX-License-Identifier: BSD-3-Clause
// Start-up gives the start values their first values and leaves the other shared values.
#include "link/SharedState.h"

#include <QTest>

namespace testing {

// Sets the fields of a SharedState, calls InitSharedState once and checks which of them were
// reset. The flags, the atom count, the background colour, XRate and SlabMode must get their start
// values, while ColourTarget, ExamineSlot, AnimationRunning and RockFrames must come through as
// they were.
class tst_SharedState : public QObject {
  Q_OBJECT

 private slots:
  void initGivesStartValuesOnly() {
    vlink::SharedState state;
    // Each field that start-up resets is first given a value other than its expected one, so a
    // field that InitSharedState skipped would show up in the comparisons.
    state.OverlayMode = state.ShowAxes = state.PickCentreMode = true;
    state.IncludeMode = false;
    state.AtomCount = 327;
    state.BackRed = state.BackGreen = state.BackBlue = 7;
    state.XRate = state.SlabMode = 3;
    state.ColourTarget = QStringLiteral(" atoms ");
    state.ExamineSlot = 2;
    state.AnimationRunning = true;
    state.RockFrames = 9;

    vlink::InitSharedState(state);

    QCOMPARE(
        (QList<bool>{state.OverlayMode, state.ShowAxes, state.PickCentreMode, state.IncludeMode}),
        (QList<bool>{false, false, false, true}));
    QCOMPARE(state.AtomCount, 0);
    QCOMPARE((QList<qint16>{state.BackRed, state.BackGreen, state.BackBlue, state.XRate,
                            state.SlabMode}),
             (QList<qint16>{128, 128, 128, 0, 0}));
    QCOMPARE(state.ColourTarget, QStringLiteral(" atoms "));
    QCOMPARE(state.ExamineSlot, qint16(2));
    QVERIFY(state.AnimationRunning);
    QCOMPARE(state.RockFrames, qint16(9));
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_SharedState)
#include "tst_sharedstate.moc"
