// SPDX-License-Identifier: BSD-3-Clause
// The geometry examination: reading the viewer's coordinates, the distances and the angle
// with their rounding, and the dialog as a user meets it, picking atoms one by one.
#include "MeasureFixture.h"
#include "dialogs/measure/Geometry.h"
#include "support/Rows.h"

#include <QLabel>
#include <QLineEdit>

#include <optional>

using measure::Coordinates;

namespace {

// Checks the geometry examination on two levels: tables for the reading, rounding and arc cosine
// functions, and a real dialog that receives picks. A pick places coordinates at the test peer and
// passes the atom's name on; the examination then requests the coordinates itself and fills the
// slot that has the focus. The shared state holds the examine flag, set while the dialog is open,
// and the current slot. A label's text and its enabled state are read together, since both show
// whether a measurement has the atoms it needs. A coordinate difference of 250 is shown as 1.00.
struct Result {
  QString text;
  bool enabled;
};

Result result(QWidget* dialog, const char* name) {
  auto* label = testing::control<QLabel>(dialog, QLatin1String(name));
  if (!label) return {QStringLiteral("<missing>"), false};
  return {label->text(), label->isEnabled()};
}

// Joins the numbers with two tabs, the form readPickXYZ accepts: {250, 0, 0} becomes 250, tab, 0,
// tab, 0.
QString xyz(const Coordinates& c) {
  return QStringLiteral("%1\t%2\t%3").arg(c[0]).arg(c[1]).arg(c[2]);
}

}  // namespace

// The macro has to stand outside any namespace and before the first use. It lets a test table
// carry a value that may be absent.
Q_DECLARE_METATYPE(std::optional<Coordinates>)

namespace testing {

// The inherited init builds new state, link and dialogs before each test function and each table
// row, and empties the log last, so the request counts start from zero.
class tst_Geometry : public MeasureFixture {
  Q_OBJECT

  // The user picks an atom in the viewer's window: the viewer's items change and the pick
  // reaches the examination.
  void pick(const QString& atom, const QString& coordinates) {
    // Must come before ExaminePick, which fetches the item during the call. The other way round,
    // the atom would get the coordinates of the one before.
    peer.items[QStringLiteral("PickXYZ")] = coordinates;
    measure::ExaminePick(*area, atom);
  }

  // The index counts from 0, so box 0 is Atom 1. A missing box gives a marker text, which cannot
  // be confused with an empty box.
  QString box(QWidget* dialog, int index) {
    auto* txt = in<QLineEdit>(dialog, QStringLiteral("txtAtom_%1").arg(index));
    return txt ? txt->text() : QStringLiteral("<missing>");
  }

  void focusBox(QWidget* dialog, int index) {
    auto* txt = in<QLineEdit>(dialog, QStringLiteral("txtAtom_%1").arg(index));
    QVERIFY(txt);
    QTest::mouseClick(txt, Qt::LeftButton);
    // The focus decides which slot the next pick fills, so a click that did not take must stop
    // here.
    QVERIFY(txt->hasFocus());
  }

  // Opening blocks until the dialog closes, so the steps run from inside that call. Checks on the
  // state after closing belong behind it.
  [[nodiscard]] bool inExamineDialog(const std::function<void(QWidget*)>& steps) {
    return testing::driveModal([this] { measure::openExamineDialog(*area, nullptr); },
                               [steps](QWidget* dialog) {
                                 // A box can hold the keyboard focus only in an active window, and
                                 // both focusBox and the choice of slot rely on it.
                                 QVERIFY(QTest::qWaitForWindowActive(dialog));
                                 steps(dialog);
                               });
  }

 private slots:
  void readsPickXYZ_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Coordinates>>("expected");
    using C = Coordinates;
    row("three fields", "250\t0\t-125", std::optional(C{250, 0, -125}));
    row("blanks and a plus", "  12\t +7\t 3", std::optional(C{12, 7, 3}));
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2, while -3.6 goes to the nearest,
    // -4.
    row("nearest, halves even", "1.5\t2.5\t-3.6", std::optional(C{2, 2, -4}));
    // Each field is read as far as it is a number: "5x" gives 5, while "abc" and the empty last
    // field give 0.
    row("no number reads 0", "abc\t5x\t", std::optional(C{0, 5, 0}));
    // Only the first two tabs divide the text. The third field is "3", tab, "4", and reading stops
    // after the 3.
    row("z takes the rest", "1\t2\t3\t4", std::optional(C{1, 2, 3}));
    // Values out of range are held at the 32-bit limits and do not wrap.
    row("beyond 32 bits", "99999999999\t-99999999999\t0",
        std::optional(C{2147483647, -2147483648, 0}));
    // A bad number still gives coordinates, but a bad layout gives none: without two tabs there is
    // no result, even if three numbers are there.
    row("one tab", "1\t2", std::optional<C>());
    row("blanks only", "1 2 3", std::optional<C>());
    row("empty", "", std::optional<C>());
  }
  void readsPickXYZ() {
    QFETCH(QString, text);
    QFETCH(std::optional<Coordinates>, expected);
    QCOMPARE(measure::readPickXYZ(text), expected);
  }

  void roundsToTwoDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    row("1.2345", 1.2345, "1.23");
    row("1.236", 1.236, "1.24");
    row("below 1", 0.98, "0.98");
    row("zero", 0.0, "0.00");
    row("straight", 180.0, "180.00");
  }
  void roundsToTwoDecimals() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(measure::twoDecimals(value), expected);
  }

  void arcCosine_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("degrees");
    row("1", 1.0, 0.0);
    row("-1", -1.0, 180.0);
    // Rounding can push a cosine slightly past 1 or -1, where the plain arc cosine is not a
    // number. Such values must give the end angles 0 and 180.
    row("just above 1", 1.0 + 1e-15, 0.0);
    row("just below -1", -1.0 - 1e-15, 180.0);
    row("0", 0.0, 90.0);
    row("0.5", 0.5, 60.0);
    row("-0.5", -0.5, 120.0);
  }
  void arcCosine() {
    QFETCH(double, x);
    QFETCH(double, degrees);
    // A result that is not a number fails too, since any comparison with it is false.
    QVERIFY2(qAbs(measure::ArcCosDegrees(x) - degrees) < 1e-9,
             qPrintable(QString::number(measure::ArcCosDegrees(x), 'g', 17)));
  }

  void rightAngleStepByStep() {
    QVERIFY(inExamineDialog([&](QWidget* dialog) {
      QVERIFY(state.PickExamineMode);
      pick(QStringLiteral("ALA1.CA"), QStringLiteral("250\t0\t0"));
      QCOMPARE(box(dialog, 0), QStringLiteral("ALA1.CA"));
      QCOMPARE(box(dialog, 1), QString());
      for (const char* name : {"labDist12", "labDist23", "labAngle"})
        QVERIFY2(!result(dialog, name).enabled, name);
      // The blank at the end counts: after one pick the label still has it, and after the second
      // the text stops at the colon.
      QCOMPARE(result(dialog, "labAngle").text, QStringLiteral("Angle 1-2-3: "));

      pick(QStringLiteral("ALA1.C"), QStringLiteral("0\t0\t0"));
      QCOMPARE(result(dialog, "labDist12").text, QStringLiteral("Distance 1-2: 1.00"));
      QVERIFY(result(dialog, "labDist12").enabled);
      QCOMPARE(result(dialog, "labDist23").text, QStringLiteral("Distance 2-3:"));
      QVERIFY(!result(dialog, "labDist23").enabled);
      QCOMPARE(result(dialog, "labAngle").text, QStringLiteral("Angle 1-2-3:"));
      QVERIFY(!result(dialog, "labAngle").enabled);

      // Atom 2 is the corner. From it the others lie at (250, 0, 0) and (0, 250, 0), so the angle
      // is 90 and both distances are 250 / 250 = 1.00.
      pick(QStringLiteral("GLY2.N"), QStringLiteral("0\t250\t0"));
      QCOMPARE(box(dialog, 2), QStringLiteral("GLY2.N"));
      QCOMPARE(result(dialog, "labDist23").text, QStringLiteral("Distance 2-3: 1.00"));
      QCOMPARE(result(dialog, "labAngle").text, QStringLiteral("Angle 1-2-3: 90.00"));
      QVERIFY(result(dialog, "labDist23").enabled && result(dialog, "labAngle").enabled);
      // Each pick asked the viewer for the coordinates once.
      QCOMPARE(peer.log.count(QStringLiteral("request PickXYZ")), 3);
      testing::click(in<QAbstractButton>(dialog, QStringLiteral("cmdDone")));
    }));
    QVERIFY(!state.PickExamineMode);
  }

  // Distances are the length divided by 250, and the angle is measured at the second atom. In the
  // last row the first two atoms are 4000000000 apart, which gives 16000000.00.
  void threeAtoms_data() {
    QTest::addColumn<QList<Coordinates>>("atoms");
    QTest::addColumn<QString>("dist12");
    QTest::addColumn<QString>("dist23");
    QTest::addColumn<QString>("angle");
    // From atom 2 the third lies at (250, 250, 0), a length of about 353.55, so 353.55 / 250 gives
    // 1.41 and the angle is 45.
    row("45", QList<Coordinates>{{250, 0, 0}, {0, 0, 0}, {250, 250, 0}}, "1.00", "1.41", "45.00");
    row("straight", QList<Coordinates>{{500, 0, 0}, {0, 0, 0}, {-250, 0, 0}}, "2.00", "1.00",
        "180.00");
    row("in line, same side", QList<Coordinates>{{250, 0, 0}, {0, 0, 0}, {500, 0, 0}}, "1.00",
        "2.00", "0.00");
    // One side has no length, so there is no direction to measure from, and the angle is shown as
    // 0.00. The other side is the root of 7700, about 87.75, which gives 0.35.
    row("atom 1 on atom 2", QList<Coordinates>{{40, 50, 60}, {40, 50, 60}, {0, 0, 0}}, "0.00",
        "0.35", "0.00");
    // 309 / 250 is 1.236 and rounds up to 1.24; 245 / 250 is exactly 0.98.
    row("rounding up, below 1", QList<Coordinates>{{309, 0, 0}, {0, 0, 0}, {0, 245, 0}}, "1.24",
        "0.98", "90.00");
    // Far apart: a 32-bit difference of these would overflow.
    row("far apart",
        QList<Coordinates>{{2000000000, 0, 0}, {-2000000000, 0, 0}, {-2000000000, 250, 0}},
        "16000000.00", "1.00", "90.00");
  }
  void threeAtoms() {
    QFETCH(QList<Coordinates>, atoms);
    QFETCH(QString, dist12);
    QFETCH(QString, dist23);
    QFETCH(QString, angle);
    QVERIFY(inExamineDialog([&](QWidget* dialog) {
      // No box is clicked here: the focus moves on after a pick, so atom k lands in slot k.
      for (int k = 0; k < 3; ++k) pick(QStringLiteral("ATM%1.X").arg(k), xyz(atoms[k]));
      QCOMPARE(result(dialog, "labDist12").text, QStringLiteral("Distance 1-2: ") + dist12);
      QCOMPARE(result(dialog, "labDist23").text, QStringLiteral("Distance 2-3: ") + dist23);
      QCOMPARE(result(dialog, "labAngle").text, QStringLiteral("Angle 1-2-3: ") + angle);
    }));
  }

  void slotsFollowTheFocus() {
    QVERIFY(inExamineDialog([&](QWidget* dialog) {
      // Atom 2's box first: the pick fills slot 1 and the focus moves on to Atom 3.
      focusBox(dialog, 1);
      pick(QStringLiteral("B"), QStringLiteral("0\t0\t0"));
      QCOMPARE(box(dialog, 0), QString());
      QCOMPARE(box(dialog, 1), QStringLiteral("B"));
      // Atom 2 belongs to both distances, but neither has its other end yet, so nothing is
      // enabled.
      QCOMPARE(result(dialog, "labDist12").text, QStringLiteral("Distance 1-2:"));
      QCOMPARE(result(dialog, "labDist23").text, QStringLiteral("Distance 2-3:"));
      for (const char* name : {"labDist12", "labDist23", "labAngle"})
        QVERIFY2(!result(dialog, name).enabled, name);
      QVERIFY(in<QLineEdit>(dialog, QStringLiteral("txtAtom_2"))->hasFocus());

      // Fills Atom 3. That completes distance 2-3, 500 / 250 = 2.00, while distance 1-2 and the
      // angle still wait for Atom 1.
      pick(QStringLiteral("C"), QStringLiteral("0\t500\t0"));
      QCOMPARE(result(dialog, "labDist23").text, QStringLiteral("Distance 2-3: 2.00"));
      QVERIFY(!result(dialog, "labDist12").enabled);
      QVERIFY(!result(dialog, "labAngle").enabled);

      focusBox(dialog, 0);
      pick(QStringLiteral("A"), QStringLiteral("250\t0\t0"));
      QCOMPARE(result(dialog, "labDist12").text, QStringLiteral("Distance 1-2: 1.00"));
      QCOMPARE(result(dialog, "labAngle").text, QStringLiteral("Angle 1-2-3: 90.00"));

      // The focus went on to Atom 2's box: a pick now replaces the vertex.
      pick(QStringLiteral("B2"), QStringLiteral("0\t250\t0"));
      QCOMPARE(box(dialog, 1), QStringLiteral("B2"));
      QCOMPARE(result(dialog, "labDist12").text, QStringLiteral("Distance 1-2: 1.41"));
      QCOMPARE(result(dialog, "labDist23").text, QStringLiteral("Distance 2-3: 1.00"));
      QCOMPARE(result(dialog, "labAngle").text, QStringLiteral("Angle 1-2-3: 135.00"));
    }));
  }

  void fourthPickReplacesAtom3() {
    QVERIFY(inExamineDialog([&](QWidget* dialog) {
      pick(QStringLiteral("A"), QStringLiteral("250\t0\t0"));
      pick(QStringLiteral("B"), QStringLiteral("0\t0\t0"));
      pick(QStringLiteral("C"), QStringLiteral("0\t250\t0"));
      // After the third pick the focus has nowhere further to go, so this one overwrites C. D lies
      // opposite A as seen from B, which makes the angle 180.
      pick(QStringLiteral("D"), QStringLiteral("-500\t0\t0"));
      QCOMPARE(box(dialog, 0), QStringLiteral("A"));
      QCOMPARE(box(dialog, 2), QStringLiteral("D"));
      QCOMPARE(result(dialog, "labDist12").text, QStringLiteral("Distance 1-2: 1.00"));
      QCOMPARE(result(dialog, "labDist23").text, QStringLiteral("Distance 2-3: 2.00"));
      QCOMPARE(result(dialog, "labAngle").text, QStringLiteral("Angle 1-2-3: 180.00"));
    }));
  }

  void malformedCoordinatesKeepTheSlots() {
    QVERIFY(inExamineDialog([&](QWidget* dialog) {
      pick(QStringLiteral("A"), QStringLiteral("250\t0\t0"));
      pick(QStringLiteral("B"), QStringLiteral("0\t0\t0"));
      // Atom 1 picked again, but the coordinates come without two tabs.
      focusBox(dialog, 0);
      pick(QStringLiteral("A2"), QStringLiteral("500 0 0"));
      // The box takes the new name even though the coordinates are refused. The distance stays
      // 1.00; had 500 been read, it would be 2.00.
      QCOMPARE(box(dialog, 0), QStringLiteral("A2"));
      QCOMPARE(result(dialog, "labDist12").text, QStringLiteral("Distance 1-2: 1.00"));
      // Nor does a failed request hand on the coordinates of the atom before.
      focusBox(dialog, 0);
      peer.items.remove(QStringLiteral("PickXYZ"));
      // Called directly, because pick would put the removed item back and the request would
      // succeed.
      measure::ExaminePick(*area, QStringLiteral("A3"));
      QCOMPARE(result(dialog, "labDist12").text, QStringLiteral("Distance 1-2: 1.00"));
    }));
  }

  void typingChangesNothing() {
    QVERIFY(inExamineDialog([&](QWidget* dialog) {
      pick(QStringLiteral("A"), QStringLiteral("250\t0\t0"));
      auto* txt = in<QLineEdit>(dialog, QStringLiteral("txtAtom_0"));
      // The first pick moved the focus on to Atom 2, so the click brings it back to the box under
      // test.
      QTest::mouseClick(txt, Qt::LeftButton);
      QTest::keyClicks(txt, QStringLiteral("xy"));
      QTest::keyClick(txt, Qt::Key_Backspace);
      QTest::keyClick(txt, Qt::Key_Delete);
      QCOMPARE(txt->text(), QStringLiteral("A"));
      // The click set the slot back to 0, and the keys must not move it on as a pick would.
      QCOMPARE(state.ExamineSlot, qint16(0));
    }));
  }

  void everyOpeningStartsAfresh() {
    QVERIFY(inExamineDialog([&](QWidget* dialog) {
      pick(QStringLiteral("A"), QStringLiteral("250\t0\t0"));
      pick(QStringLiteral("B"), QStringLiteral("0\t0\t0"));
      testing::click(in<QAbstractButton>(dialog, QStringLiteral("cmdDone")));
    }));
    QVERIFY(!state.PickExamineMode);
    // The same examination is opened a second time, so atoms or results kept from the first round
    // would show here.
    QVERIFY(inExamineDialog([&](QWidget* dialog) {
      QVERIFY(state.PickExamineMode);
      QCOMPARE(box(dialog, 0), QString());
      QCOMPARE(box(dialog, 1), QString());
      QCOMPARE(result(dialog, "labDist12").text, QStringLiteral("Distance 1-2:"));
      QVERIFY(!result(dialog, "labDist12").enabled);
      // The first pick goes to Atom 1 again, whichever box held the focus at OK.
      pick(QStringLiteral("C"), QStringLiteral("0\t0\t0"));
      QCOMPARE(box(dialog, 0), QStringLiteral("C"));
      // Closing the window without OK must also end the examine mode, or later picks would still
      // be sent here.
      dialog->close();
    }));
    QVERIFY(!state.PickExamineMode);
    // The dialog object may be kept or gone, as long as it is not on screen. Asking exists first
    // means get is used only on a dialog that is there.
    QVERIFY(!area->examineDialog.exists() || !area->examineDialog.get().isVisible());
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_Geometry)
#include "tst_geometry.moc"
