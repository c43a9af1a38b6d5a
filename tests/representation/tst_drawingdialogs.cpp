// SPDX-License-Identifier: BSD-3-Clause
// The six drawing dialogs as a user meets them: the one command OK sends, the value box of
// each member, the enabling rule, Select..., and what a dialog keeps between openings.
#include "RepresentationFixture.h"
#include "dialogs/Twips.h"
#include "support/Rows.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

// Lets the test tables have columns of this type, since QtTest stores their values by metatype.
// The macro has to stand outside the namespaces.
Q_DECLARE_METATYPE(representation::Member)

namespace testing {

namespace {

using representation::Member;

// The automatic-size box of each member; Dots has none.
QString automaticSizeBox(Member member) {
  // The control names do not tell the role: for Wireframe and Backbone, chkDepthCue is the box
  // that makes OK send "on" in place of a number.
  switch (member) {
    case Member::Wireframe:
    case Member::Backbone:
      return QStringLiteral("chkDepthCue");
    case Member::Spacefill:
      return QStringLiteral("chkVDWRadius");
    case Member::Ribbons:
    case Member::Strands:
      return QStringLiteral("chkWidth");
    case Member::Dots:
      break;
  }
  return {};
}

// The array is indexed by the number of the enumerator, so its order has to follow that of Member.
// The names serve only as row labels and are never part of an expected command.
const char* nameOf(Member member) {
  const char* names[] = {"wireframe", "spacefill", "backbone", "ribbons", "strands", "dots"};
  return names[int(member)];
}

// The default covers Wireframe, Spacefill and Backbone, which share one name for the box.
QString valueBox(Member member) {
  switch (member) {
    case Member::Ribbons:
    case Member::Strands:
      return QStringLiteral("txtWidth");
    case Member::Dots:
      return QStringLiteral("txtDensity");
    default:
      return QStringLiteral("txtRadius");
  }
}

}  // namespace

// Each test hands inDrawingDialog() a function that works the controls while the modal dialog is
// up, then looks at what the test peer received. The fixture builds a new set of dialogs for every
// test and every data row, so the first opening in a test always shows fresh values; only a second
// opening within the same test can show what was kept.
class tst_DrawingDialogs : public RepresentationFixture {
  Q_OBJECT

 private slots:
  void firstOk_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<bool>("overlayMode");  // Display > Overlay before the first opening
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("sent");
    struct Row {
      Member member;
      const char* replaced;  // overlay off, nothing ticked
      const char* overlaid;
      const char* whole;  // Whole Molecule ticked, overlay off
      // Null for a member without an automatic size, which drops that row from the table.
      const char* automatic;
      const char* removed;
    };
    // The whole string is compared, so the order counts: first the commands that turn the other
    // representations off, then the member's own. Whole Molecule only puts [select all] in front
    // of that. Strands has no off command of its own: removing it sends [ribbons off], and neither
    // Ribbons nor Strands turns the other off when replacing.
    const Row rows[] = {
        {Member::Wireframe, "[spacefill off][ribbons off][backbone off][dots off][wireframe 100]",
         "[wireframe 100]",
         "[select all][spacefill off][ribbons off][backbone off][dots off][wireframe 100]",
         "[wireframe on]", "[wireframe off]"},
        {Member::Spacefill, "[ribbons off][backbone off][wireframe off][dots off][spacefill 200]",
         "[spacefill 200]",
         "[select all][ribbons off][backbone off][wireframe off][dots off][spacefill 200]",
         "[spacefill on]", "[spacefill off]"},
        {Member::Backbone, "[spacefill off][ribbons off][wireframe off][dots off][backbone 100]",
         "[backbone 100]",
         "[select all][spacefill off][ribbons off][wireframe off][dots off][backbone 100]",
         "[backbone on]", "[backbone off]"},
        {Member::Ribbons, "[spacefill off][wireframe off][backbone off][dots off][ribbons 200]",
         "[ribbons 200]",
         "[select all][spacefill off][wireframe off][backbone off][dots off][ribbons 200]",
         "[ribbons on]", "[ribbons off]"},
        {Member::Strands, "[spacefill off][wireframe off][backbone off][dots off][strands 200]",
         "[strands 200]",
         "[select all][spacefill off][wireframe off][backbone off][dots off][strands 200]",
         "[strands on]", "[ribbons off]"},
        {Member::Dots, "[spacefill off][ribbons off][wireframe off][backbone off][dots 200]",
         "[dots 200]",
         "[select all][spacefill off][ribbons off][wireframe off][backbone off][dots 200]", nullptr,
         "[dots off]"},
    };
    // Five members give five rows each and Dots gives four, 29 in all.
    for (const Row& row : rows) {
      auto add = [&](const char* what, bool overlay, const QStringList& clicks, const char* sent) {
        QTest::addRow("%s, %s", nameOf(row.member), what)
            << row.member << overlay << clicks << QString::fromLatin1(sent);
      };
      add("replacing", false, {}, row.replaced);
      add("overlaid", true, {}, row.overlaid);
      add("whole molecule", false, {"chkMolecule"}, row.whole);
      // Overlay is on here so that the off commands stay away and the expected text is the
      // member's single command.
      if (row.automatic) add("automatic size", true, {automaticSizeBox(row.member)}, row.automatic);
      // Whole Molecule ticked first, then Remove: the disabled box is ignored.
      add("remove", false, {"chkMolecule", "optDisplay_1"}, row.removed);
    }
  }
  void firstOk() {
    QFETCH(Member, member);
    QFETCH(bool, overlayMode);
    QFETCH(QStringList, clicks);
    QFETCH(QString, sent);
    // Has to be set before the dialog is opened, because the overlay box takes its value from it
    // when the dialog is created.
    state.OverlayMode = overlayMode;
    QVERIFY(inDrawingDialog(member, [&](QWidget* dialog) {
      for (const QString& name : clicks) clickOn(dialog, name);
      // The clicks alone must not send anything; the command goes out with OK.
      QVERIFY(peer.executes().isEmpty());
      clickOn(dialog, QStringLiteral("cmdDone"));
      QVERIFY(!dialog->isVisible());
    }));
    // The list has one entry: however many bracketed commands there are, they travel as a single
    // execute.
    QCOMPARE(peer.executes(), QStringList{sent});
  }

  void leavingTheValueBox_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    const struct {
      Member member;
      const char* typed;
      const char* after;
    } rows[] = {
        {Member::Backbone, "600", "500"},   {Member::Backbone, "0", "1"},
        {Member::Backbone, "abc", "100"},   {Member::Backbone, "", "100"},
        {Member::Backbone, "40000", "100"}, {Member::Backbone, "30000", "500"},
        {Member::Backbone, "2.5", "2.5"},   {Member::Backbone, "0.5", "1"},
        {Member::Backbone, " 12 ", " 12 "}, {Member::Wireframe, "abc", "10"},
        {Member::Wireframe, "", "10"},      {Member::Spacefill, "abc", "100"},
        {Member::Ribbons, "600", "500"},    {Member::Strands, "-3", "1"},
        {Member::Dots, "600", "600"},       {Member::Dots, "30000", "1000"},
        {Member::Dots, "abc", "100"},
    };
    for (const auto& row : rows)
      QTest::addRow("%s: \"%s\"", nameOf(row.member), row.typed)
          << row.member << QString::fromLatin1(row.typed) << QString::fromLatin1(row.after);
  }
  void leavingTheValueBox() {
    QFETCH(Member, member);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QVERIFY(inDrawingDialog(member, [&](QWidget* dialog) {
      typeAndLeave(dialog, valueBox(member), typed);
      QCOMPARE(textOf(dialog, valueBox(member)), after);
    }));
    // Correcting the box is local to the dialog; nothing goes to the peer until OK.
    QVERIFY(peer.executes().isEmpty());
  }

  // A fraction within the range is neither rounded nor reformatted on its way into the command.
  void typedTextReachesTheCommandUnchanged() {
    state.OverlayMode = true;
    QVERIFY(inDrawingDialog(Member::Backbone, [&](QWidget* dialog) {
      typeAndLeave(dialog, QStringLiteral("txtRadius"), QStringLiteral("2.5"));
      clickOn(dialog, QStringLiteral("cmdDone"));
    }));
    QCOMPARE(peer.executes(), QStringList{"[backbone 2.5]"});
  }

  void enterInTheBoxPressesOk() {
    state.OverlayMode = true;
    QVERIFY(inDrawingDialog(Member::Backbone, [&](QWidget* dialog) {
      auto* box = testing::control<QLineEdit>(dialog, QStringLiteral("txtRadius"));
      box->setFocus();
      // The box opens with 100 in it; without the selection the keys would add to that text
      // instead of replacing it.
      box->selectAll();
      QTest::keyClicks(box, QStringLiteral("600"));
      // Nothing here moves the focus out of the box before Return, yet 600 must still be limited
      // to 500 before the command is sent.
      QTest::keyClick(box, Qt::Key_Return);
      QVERIFY(!dialog->isVisible());
    }));
    QCOMPARE(peer.executes(), QStringList{"[backbone 500]"});
  }

  void arrows_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<QString>("after");
    // Each member's box steps by its own rule; the stepping itself is tst_valuebox's.
    row("backbone click up", Member::Backbone, "100", "imgUp", false, "110");
    // A click moves the value by 10 and a double click by 100 in all, and the result is then held
    // in the range: 450 becomes 500 in Strands but 550 in Dots, and 5 less 10 becomes 1.
    row("ribbons double up", Member::Ribbons, "200", "imgUp", true, "300");
    row("strands double up at the limit", Member::Strands, "450", "imgUp", true, "500");
    row("click down at 5", Member::Wireframe, "5", "imgDown", false, "1");
    row("double down", Member::Spacefill, "200", "imgDown", true, "100");
    row("dots past 500", Member::Dots, "450", "imgUp", true, "550");
    row("dots at 1000", Member::Dots, "950", "imgUp", true, "1000");
    // The fallback replaces the text and no step is added to it, so the result is 10 and not 20.
    row("unreadable: the fallback", Member::Wireframe, "abc", "imgUp", false, "10");
  }
  void arrows() {
    QFETCH(Member, member);
    QFETCH(QString, before);
    QFETCH(QString, arrow);
    QFETCH(bool, twice);
    QFETCH(QString, after);
    QVERIFY(inDrawingDialog(member, [&](QWidget* dialog) {
      // The text is set directly and the focus is not moved out of the box first, so the arrow
      // itself has to cope with what it finds there.
      QCOMPARE(afterArrow(dialog, valueBox(member), before, arrow, twice), after);
    }));
  }

  // Two conditions overlap here. Remove disables all the choices, while the size label and box are
  // disabled by Remove or by the automatic size. The clicks go through the combinations in turn,
  // so each step relies on the state left by the one before.
  void enablingRule() {
    QVERIFY(inDrawingDialog(Member::Ribbons, [&](QWidget* dialog) {
      auto enabled = [dialog](const char* name) {
        return testing::control(dialog, QLatin1String(name))->isEnabled();
      };
      const char* choices[] = {"chkMolecule", "chkWidth", "chkOverlay", "cmdSelect"};
      const char* size[] = {"labWidth", "txtWidth"};
      clickOn(dialog, QStringLiteral("chkWidth"));
      for (const char* name : size) QVERIFY2(!enabled(name), name);
      // The arrows still step the width while it comes from the structure.
      QTest::mouseClick(testing::control(dialog, QStringLiteral("imgUp")), Qt::LeftButton);
      // One click up from the opening value of 200, although the box itself is disabled.
      QCOMPARE(textOf(dialog, QStringLiteral("txtWidth")), QStringLiteral("210"));

      clickOn(dialog, QStringLiteral("optDisplay_1"));
      for (const char* name : choices) QVERIFY2(!enabled(name), name);
      for (const char* name : size) QVERIFY2(!enabled(name), name);
      QVERIFY(enabled("imgUp") && enabled("imgDown"));
      // Disabling the box does not clear its tick, and the next step depends on that.
      QVERIFY(testing::control<QCheckBox>(dialog, QStringLiteral("chkWidth"))->isChecked());

      clickOn(dialog, QStringLiteral("optDisplay_0"));
      for (const char* name : choices) QVERIFY2(enabled(name), name);
      // Leaving Remove brings the choices back but not the size, because the automatic size is
      // still ticked. Only unticking it below frees the label and the box.
      for (const char* name : size) QVERIFY2(!enabled(name), name);
      clickOn(dialog, QStringLiteral("chkWidth"));
      for (const char* name : size) QVERIFY2(enabled(name), name);
    }));
    // Dots has no automatic size, so Remove alone decides, and its label and box have names of
    // their own.
    QVERIFY(inDrawingDialog(Member::Dots, [&](QWidget* dialog) {
      clickOn(dialog, QStringLiteral("optDisplay_1"));
      for (const char* name :
           {"chkMolecule", "chkOverlay", "labDensity", "txtDensity", "cmdSelect"})
        QVERIFY2(!testing::control(dialog, QLatin1String(name))->isEnabled(), name);
    }));
  }

  void places_data() {
    QTest::addColumn<Member>("member");
    QTest::addColumn<QString>("control");  // empty: the dialog's client area
    QTest::addColumn<QRect>("place");
    row("backbone", Member::Backbone, "", dialogs::twips(0, 0, 4275, 2640));
    // The places are written in twips, of which 1440 make an inch; twips() turns them into the
    // rectangle that the widget is compared with.
    row("backbone label", Member::Backbone, "labRadius", dialogs::twips(120, 1980, 2175, 195));
    row("backbone box", Member::Backbone, "txtRadius", dialogs::twips(120, 2220, 1755, 285));
    row("backbone up", Member::Backbone, "imgUp", dialogs::twips(1860, 2220, 270, 270));
    row("backbone down", Member::Backbone, "imgDown", dialogs::twips(2100, 2220, 270, 270));
    row("backbone OK", Member::Backbone, "cmdDone", dialogs::twips(2820, 120, 1275, 375));
    // This is the one row that names a check box, and so the one that reaches the looser
    // comparison of the width.
    row("spacefill size box", Member::Spacefill, "chkVDWRadius",
        dialogs::twips(120, 1560, 2415, 315));
    row("ribbons", Member::Ribbons, "", dialogs::twips(0, 0, 4260, 2640));
    row("ribbons select", Member::Ribbons, "cmdSelect", dialogs::twips(2880, 1080, 1215, 375));
    row("dots", Member::Dots, "", dialogs::twips(0, 0, 4260, 2280));
    row("dots label", Member::Dots, "labDensity", dialogs::twips(120, 1620, 2175, 195));
    row("dots box", Member::Dots, "txtDensity", dialogs::twips(120, 1860, 1755, 285));
    row("dots down", Member::Dots, "imgDown", dialogs::twips(2100, 1860, 270, 270));
    row("dots cancel", Member::Dots, "cmdCancel", dialogs::twips(2820, 600, 1275, 375));
  }
  void places() {
    QFETCH(Member, member);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    QVERIFY(inDrawingDialog(member, [&](QWidget* dialog) {
      if (control.isEmpty()) {
        // Only the size is compared, since where the window lands on the screen is not the
        // dialog's to decide.
        QCOMPARE(dialog->size(), place.size());
        return;
      }
      QWidget* widget = testing::control(dialog, control);
      QVERIFY(widget);
      if (!qobject_cast<QCheckBox*>(widget)) {
        QCOMPARE(widget->geometry(), place);
        return;
      }
      // A check box may grow to show its whole caption in a wider font.
      QCOMPARE(widget->pos(), place.topLeft());
      QCOMPARE(widget->height(), place.height());
      QVERIFY(widget->width() >= place.width());
    }));
  }

  void everyCaptionFits() {
    for (const Member member : {Member::Wireframe, Member::Spacefill, Member::Backbone,
                                Member::Ribbons, Member::Strands, Member::Dots})
      QVERIFY(inDrawingDialog(member, checkCaptionsFit));
  }

  // Cancel hides the dialog but keeps its settings. The ticks for overlay and automatic size
  // survive to the second opening, while the unreadable text does not: the box shows 100 again.
  void cancelKeepsTheChangesAndSendsNothing() {
    QVERIFY(inDrawingDialog(Member::Backbone, [&](QWidget* dialog) {
      clickOn(dialog, QStringLiteral("chkOverlay"));
      clickOn(dialog, QStringLiteral("chkDepthCue"));
      testing::control<QLineEdit>(dialog, QStringLiteral("txtRadius"))
          ->setText(QStringLiteral("abc"));
      clickOn(dialog, QStringLiteral("cmdCancel"));
    }));
    QVERIFY(peer.executes().isEmpty());
    QVERIFY(inDrawingDialog(Member::Backbone, [&](QWidget* dialog) {
      QCOMPARE(textOf(dialog, QStringLiteral("txtRadius")), QStringLiteral("100"));
      QVERIFY(testing::control<QCheckBox>(dialog, QStringLiteral("chkDepthCue"))->isChecked());
      QVERIFY(!testing::control(dialog, QStringLiteral("txtRadius"))->isEnabled());
      clickOn(dialog, QStringLiteral("cmdDone"));
    }));
    // Both kept ticks can be read from this command: no off commands because of the overlay, and
    // "on" in place of 100 because of the automatic size.
    QCOMPARE(peer.executes(), QStringList{"[backbone on]"});
  }

  // Unlike Cancel, closing the window discards the settings. Remove is chosen and the radius
  // stepped from 200 to 210, but the next opening shows 200 and the first option again.
  void closeBoxStartsAgain() {
    QVERIFY(inDrawingDialog(Member::Spacefill, [&](QWidget* dialog) {
      clickOn(dialog, QStringLiteral("optDisplay_1"));
      QTest::mouseClick(testing::control(dialog, QStringLiteral("imgUp")), Qt::LeftButton);
      dialog->close();
    }));
    QVERIFY(peer.executes().isEmpty());
    QVERIFY(inDrawingDialog(Member::Spacefill, [&](QWidget* dialog) {
      QCOMPARE(textOf(dialog, QStringLiteral("txtRadius")), QStringLiteral("200"));
      QVERIFY(testing::control<QRadioButton>(dialog, QStringLiteral("optDisplay_0"))->isChecked());
      QVERIFY(testing::control(dialog, QStringLiteral("chkMolecule"))->isEnabled());
    }));
  }

  void overlayIsCopiedOnlyAtCreation() {
    state.OverlayMode = true;
    // Opens the dialog, reads the overlay box and leaves by Cancel. Leaving by the close box would
    // throw the dialog's settings away, and the next opening would copy the shared switch afresh.
    auto overlayTicked = [this] {
      bool ticked = false;
      const bool shown = inDrawingDialog(Member::Dots, [&](QWidget* dialog) {
        ticked = testing::control<QCheckBox>(dialog, QStringLiteral("chkOverlay"))->isChecked();
        clickOn(dialog, QStringLiteral("cmdCancel"));
      });
      return shown && ticked;
    };
    QVERIFY(overlayTicked());
    state.OverlayMode = false;
    // The switch is now off, but the dialog was created while it was on and keeps its own tick.
    QVERIFY(overlayTicked());
    // Unticked by the user, the box stays so; the shared switch is not touched.
    state.OverlayMode = true;
    QVERIFY(inDrawingDialog(Member::Dots, [&](QWidget* dialog) {
      clickOn(dialog, QStringLiteral("chkOverlay"));
      clickOn(dialog, QStringLiteral("cmdCancel"));
    }));
    QVERIFY(!overlayTicked());
    // Unticking the box in the dialog must not write back to the switch that the dialogs share.
    QVERIFY(state.OverlayMode);
  }

  void selectUnticksWholeMoleculeAndOkActsOnTheSelection() {
    state.OverlayMode = true;
    // The mode is of interest only while the selection dialog is open, so it is recorded there and
    // checked after both dialogs have closed.
    bool pickModeWhileShown = false;
    QVERIFY(inDrawingDialog(Member::Backbone, [&](QWidget* dialog) {
      clickOn(dialog, QStringLiteral("chkMolecule"));
      QVERIFY(inDialogOpenedBy(dialog, QStringLiteral("cmdSelect"), [&](QWidget* select) {
        QCOMPARE(select->objectName(), QStringLiteral("frmSelect"));
        pickModeWhileShown = state.PickSelectMode;
        // The tick is already gone while the selection dialog is still open, so the change does
        // not depend on how that dialog is left.
        QVERIFY(!testing::control<QCheckBox>(dialog, QStringLiteral("chkMolecule"))->isChecked());
        clickOn(select, QStringLiteral("cmdDone"));
      }));
      // Finishing the selection returns to the drawing dialog, which still needs its own OK.
      QVERIFY(dialog->isVisible());
      clickOn(dialog, QStringLiteral("cmdDone"));
    }));
    QVERIFY(pickModeWhileShown);
    // The two display commands come from the visit to the selection dialog. OK's command is last
    // and has no [select all] in front, because the tick made at the start was cleared; with
    // overlay on there are no off commands either.
    QCOMPARE(peer.executes(),
             (QStringList{"[set display selected]", "[set display normal]", "[backbone 100]"}));
  }
};

}  // namespace testing

// These tests show real widgets, so they need the full application object and not the guiless
// variant.
QTEST_MAIN(testing::tst_DrawingDialogs)
#include "tst_drawingdialogs.moc"
