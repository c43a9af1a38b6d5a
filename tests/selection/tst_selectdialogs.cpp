// SPDX-License-Identifier: BSD-3-Clause
// The Select dialog and its three set pickers as a user meets them: every set button in both
// include and exclude mode, the places of the buttons, the All Atoms flip, and what the
// dialog keeps between openings.
#include "SelectionFixture.h"
#include "dialogs/selection/SelectionCommands.h"
#include "support/Rows.h"

#include <QAbstractButton>
#include <QRadioButton>

namespace {

// Clicks through the Select dialog and its pickers and compares the commands that reach the test
// peer with text built from the tables below. A table entry's index is also its button's index, so
// one table supplies the button name, the caption and the command. Tests copy what they see into
// locals while the modal window is up and compare mainly after it has gone, because a failed check
// inside a lambda returns from that lambda and not from the test. Several tests clear the peer's
// log once the dialog is up, since opening it already sends "[set display selected]".
struct Set {
  const char* caption;
  // Goes into the command as it stands: a set name for setCommand, or an atomic number for
  // elementCommand, such as "6" for Carbon.
  const char* word;
};

// The buttons' captions and words exactly as the program shows them, misspellings included.
const QList<Set> kSelectSets{
    {"All Atoms", "*"},        {"Protein", "protein"},    {"Nucleic Acid", "nucleic"},
    {"Ligand", "ligand"},      {"Alpha Carbon", "alpha"}, {"Backbone", "backbone"},
    {"Hydrogens", "hydrogen"}, {"Het Atoms", "hetero"},   {"Solvent", "solvent"}};
// Position matters: Carbon at 0 is expected on cmdElement(0), so reordering the entries changes
// which button each caption and command is checked against.
const QList<Set> kElements{{"Carbon", "6"},   {"Oxygen", "8"},    {"Nitrogen", "7"},
                           {"Hydrogen", "1"}, {"Sulphur", "16"},  {"Phosphrous", "15"},
                           {"Calcium", "20"}, {"Iron", "26"},     {"Magnesium", "12"},
                           {"Flourine", "9"}, {"Chlorine", "17"}, {"Bromine", "35"}};
// The twenty amino acids take indices 0 to 19 and the bases A, C, G and T take 20 to 23; all go
// through setCommand.
const QList<Set> kResidues{
    {"ALA", "ala"}, {"ARG", "arg"}, {"ASN", "asn"}, {"ASP", "asp"}, {"CYS", "cys"}, {"GLU", "glu"},
    {"GLN", "gln"}, {"GLY", "gly"}, {"HIS", "his"}, {"ILE", "ile"}, {"LEU", "leu"}, {"LYS", "lys"},
    {"MET", "met"}, {"PHE", "phe"}, {"PRO", "pro"}, {"SER", "ser"}, {"THR", "thr"}, {"TRP", "trp"},
    {"TYR", "tyr"}, {"VAL", "val"}, {"A", "a"},     {"C", "c"},     {"G", "g"},     {"T", "t"}};
// The word is not always the caption in lower case: "Alpha Helix" selects "helix" and "Beta Sheet"
// selects "sheet".
const QList<Set> kPredefined{{"Hydrophobic", "hydrophobic"},
                             {"Polar", "polar"},
                             {"Charged", "charged"},
                             {"Neutral", "neutral"},
                             {"Acidic", "acidic"},
                             {"Basic", "basic"},
                             {"Water", "water"},
                             {"Alpha Helix", "helix"},
                             {"Beta Sheet", "sheet"},
                             {"Turn", "turn"},
                             {"Aliphatic", "aliphatic"},
                             {"Aromatic", "aromatic"},
                             {"Cyclic", "cyclic"},
                             {"Acyclic", "acyclic"},
                             {"Large", "large"},
                             {"Medium", "medium"},
                             {"Small", "small"},
                             {"Surface", "surface"},
                             {"Buried", "buried"},
                             {"Pyramidine", "pyramidine"},
                             {"Purine", "purine"}};

// Include widens the current selection and exclude narrows it: "protein" gives "[select selected
// or protein]" or "[select selected and not protein]".
QString setCommand(bool include, const char* word) {
  return (include ? QStringLiteral("[select selected or %1]")
                  : QStringLiteral("[select selected and not %1]"))
      .arg(QLatin1String(word));
}

// Exclusion is written with the opposite comparison instead of "not": "6" gives "(elemno=6)" for
// include and "(elemno<>6)" for exclude.
QString elementCommand(bool include, const char* number) {
  return (include ? QStringLiteral("[select selected or (elemno=%1)]")
                  : QStringLiteral("[select selected and (elemno<>%1)]"))
      .arg(QLatin1String(number));
}

// Row and column of each set button, from 0, in index order.
using Places = QList<QPoint>;

// The column is the remainder and the row the quotient: with 3 columns, index 4 lands at column 1,
// row 1.
Places rowByRow(int count, int columns) {
  Places places;
  for (int i = 0; i < count; ++i) places << QPoint(i % columns, i / columns);
  return places;
}

// The reverse of rowByRow, filling downwards first: with 7 rows, index 8 lands at column 1, row 1.
Places columnByColumn(int count, int rows) {
  Places places;
  for (int i = 0; i < count; ++i) places << QPoint(i / rows, i % rows);
  return places;
}

// Turns a pixel position into a grid index by counting the distinct smaller values: 40 among {10,
// 40, 40, 70} has rank 1. Duplicates must go first, or buttons sharing a row would push later rows
// up. The list is taken by value, so sorting leaves the caller's order alone. A value that is not
// in the list gives -1.
int rankOf(int value, QList<int> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return int(values.indexOf(value));
}

}  // namespace

namespace testing {

class tst_SelectDialogs : public SelectionFixture {
  Q_OBJECT

 private slots:
  // Builds 70 rows for each mode: 9 + 12 + 24 + 21 set buttons and Invert in four windows. An
  // empty opener means that the button is on the Select dialog itself.
  void setButtons_data() {
    QTest::addColumn<QString>("opener");  // the Select dialog's button for a picker, or none
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("include");
    QTest::addColumn<QString>("command");
    for (bool include : {true, false}) {
      const char* mode = include ? "include" : "exclude";
      // The row name joins opener, button and mode because cmdInvert occurs in four windows and in
      // both modes; without all three parts its rows would share names.
      auto add = [&](const char* opener, const QString& button, const char* caption,
                     const QString& command) {
        QTest::addRow("%s %s %s", opener, qPrintable(button), mode)
            << QString::fromLatin1(opener) << button << QString::fromLatin1(caption) << include
            << command;
      };
      // Covers cmdSelect(0) to cmdSelect(8), the buttons that send a set command directly. Indices
      // 10, 11 and 13 serve as openers in the loops that follow.
      for (int i = 0; i < kSelectSets.size(); ++i)
        add("", QStringLiteral("cmdSelect(%1)").arg(i), kSelectSets[i].caption,
            setCommand(include, kSelectSets[i].word));
      for (int i = 0; i < kElements.size(); ++i)
        add("cmdSelect(11)", QStringLiteral("cmdElement(%1)").arg(i), kElements[i].caption,
            elementCommand(include, kElements[i].word));
      for (int i = 0; i < kResidues.size(); ++i)
        add("cmdSelect(10)", QStringLiteral("cmdAmino(%1)").arg(i), kResidues[i].caption,
            setCommand(include, kResidues[i].word));
      for (int i = 0; i < kPredefined.size(); ++i)
        add("cmdSelect(13)", QStringLiteral("cmdPredef(%1)").arg(i), kPredefined[i].caption,
            setCommand(include, kPredefined[i].word));
      // Invert expects the same command in both modes, so the include choice must not affect it.
      for (const char* opener : {"", "cmdSelect(11)", "cmdSelect(10)", "cmdSelect(13)"})
        add(opener, QStringLiteral("cmdInvert"), " Invert",
            QStringLiteral("[select not selected]"));
    }
  }
  // Presses one button, in the Select dialog or in a picker opened from it, and checks its caption
  // and that exactly one command was sent. For a picker it also checks that its OK sends nothing
  // more and leaves the Select dialog open.
  void setButtons() {
    QFETCH(QString, opener);
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(bool, include);
    QFETCH(QString, command);
    QString shownCaption;
    QStringList sentByButton;
    QStringList sentByPickerOk;
    bool selectStillOpen = false;
    // Takes the log straight after the click, before a picker's OK is pressed, so that anything OK
    // sends can be told apart later.
    auto press = [&](QWidget* window) {
      auto* pressed = testing::control<QAbstractButton>(window, button);
      QVERIFY(pressed);
      shownCaption = pressed->text();
      testing::click(pressed);
      sentByButton = peer.executes();
    };
    QVERIFY(inSelectDialog([&](QWidget* select) {
      // The mode is chosen on the Select dialog before any picker opens, and the log is cleared
      // after that, so the list starts with the tested button.
      if (!include) clickOn(select, QStringLiteral("gpbInclude(1)"));
      peer.log.clear();
      if (opener.isEmpty()) return press(select);
      QVERIFY(inDialogOpenedBy(select, opener, [&](QWidget* picker) {
        press(picker);
        clickOn(picker, QStringLiteral("cmdDone"));
      }));
      // What follows the button's own entries was sent by the picker's OK: with one command from
      // the button, this is the log from index 1 on.
      sentByPickerOk = peer.executes().mid(sentByButton.size());
      selectStillOpen = select->isVisible();
    }));
    QCOMPARE(shownCaption, caption);
    QCOMPARE(sentByButton, QStringList{command});
    if (!opener.isEmpty()) {
      QCOMPARE(sentByPickerOk, QStringList{});
      QVERIFY(selectStillOpen);
    }
  }

  // Each row gives the window's opener, its title, the name of its button array and the expected
  // grid place of each index. The length of the places list also decides how many buttons are
  // looked up.
  void captionsAndPlaces_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("array");
    QTest::addColumn<Places>("places");
    // The Select dialog's grid, as (column, row): rows 1 to 7, left and right.
    const Places select{{0, 0}, {0, 1}, {1, 1}, {0, 2}, {0, 3}, {1, 3}, {0, 4},
                        {1, 0}, {1, 2}, {0, 6}, {0, 5}, {1, 5}, {1, 6}, {1, 4}};
    row("Select", "", "Vormak Select Menu", "cmdSelect", select);
    row("element type", "cmdSelect(11)", "Select Element Type", "cmdElement", rowByRow(12, 3));
    row("residue type", "cmdSelect(10)", "Select Residue Type", "cmdAmino", rowByRow(24, 4));
    row("predefined sets", "cmdSelect(13)", "Vormak Predefined Sets", "cmdPredef",
        columnByColumn(21, 7));
  }
  // Compares grid places instead of pixels, so spacing and button size may change as long as the
  // order of rows and columns holds.
  void captionsAndPlaces() {
    QFETCH(QString, opener);
    QFETCH(QString, caption);
    QFETCH(QString, array);
    QFETCH(Places, places);
    QString shownCaption;
    Places shownPlaces;
    QRect invert, done, lastSet;
    // Runs on whichever window is being tested. If a button is missing it returns early with
    // shownPlaces still empty, and the comparison after the dialog then fails as well.
    auto look = [&](QWidget* window) {
      shownCaption = window->windowTitle();
      QList<QPoint> corners;
      for (int i = 0; i < places.size(); ++i) {
        auto* button =
            testing::control<QAbstractButton>(window, QStringLiteral("%1(%2)").arg(array).arg(i));
        QVERIFY(button);
        corners << button->geometry().center();
      }
      QList<int> ys;
      for (QPoint c : corners) ys << c.y();
      // The row is ranked over all buttons, but the column only among buttons with the same centre
      // height. In the Select dialog the last two rows have wider buttons, whose centres lie
      // elsewhere; ranking x over the whole grid would give them columns of their own. Buttons of
      // one row must match in y to the pixel, or they count as separate rows.
      for (QPoint c : corners) {
        QList<int> xsInRow;
        for (QPoint other : corners)
          if (other.y() == c.y()) xsInRow << other.x();
        shownPlaces << QPoint(rankOf(c.x(), xsInRow), rankOf(c.y(), ys));
      }
      invert = testing::control<QWidget>(window, QStringLiteral("cmdInvert"))->geometry();
      done = testing::control<QWidget>(window, QStringLiteral("cmdDone"))->geometry();
      lastSet = testing::control<QWidget>(
                    window, QStringLiteral("%1(%2)").arg(array).arg(places.size() - 1))
                    ->geometry();
    };
    QVERIFY(inSelectDialog([&](QWidget* select) {
      if (opener.isEmpty()) return look(select);
      QVERIFY(inDialogOpenedBy(select, opener, look));
    }));
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownPlaces, places);
    // The Select dialog places Invert and OK beside its last rows instead of below the grid;
    // selectDialogLayout checks that.
    if (opener.isEmpty()) return;
    // Pickers: Invert and OK share one row below the grid, Invert on the left.
    QVERIFY(invert.right() < done.left());
    QCOMPARE(invert.top(), done.top());
    QVERIFY(invert.top() > lastSet.bottom());
  }

  // Checks widths and alignment, which the ranks in captionsAndPlaces cannot show. The rectangles
  // are stored in index order, so sets[i] belongs to cmdSelect(i).
  void selectDialogLayout() {
    QList<QRect> sets;
    QRect invert, done;
    QVERIFY(inSelectDialog([&](QWidget* select) {
      for (int i = 0; i < 14; ++i)
        sets << testing::control<QWidget>(select, QStringLiteral("cmdSelect(%1)").arg(i))
                    ->geometry();
      invert = testing::control<QWidget>(select, QStringLiteral("cmdInvert"))->geometry();
      done = testing::control<QWidget>(select, QStringLiteral("cmdDone"))->geometry();
    }));
    // Rows 1 to 5 are of one width; the four buttons of rows 6 and 7 are wider.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 13}) QCOMPARE(sets[i].width(), sets[0].width());
    // Indices 10 and 11 form the sixth row and 9 and 12 the seventh, so index order does not
    // follow the position on screen here.
    for (int i : {9, 11, 12}) QCOMPARE(sets[i].width(), sets[10].width());
    QVERIFY(sets[10].width() > sets[0].width());
    // Invert is level with the sixth row, OK with the seventh, both to the right.
    QCOMPARE(invert.center().y(), sets[10].center().y());
    QCOMPARE(done.center().y(), sets[9].center().y());
    QVERIFY(invert.left() > sets[11].right());
  }

  // The command uses the mode in force at the press and the flip comes afterwards: the first press
  // sends "or *" and leaves exclude on, the second sends "and not *" and returns to include. Both
  // the option buttons and the shared state must follow.
  void allAtomsFlipsTheIncludeChoice() {
    QStringList sent;
    QList<bool> includeOn;
    QList<bool> includeMode;
    QVERIFY(inSelectDialog([&](QWidget* select) {
      peer.log.clear();
      auto* includeOption = testing::control<QRadioButton>(select, QStringLiteral("gpbInclude(0)"));
      auto* excludeOption = testing::control<QRadioButton>(select, QStringLiteral("gpbInclude(1)"));
      for (int press = 0; press < 2; ++press) {
        clickOn(select, QStringLiteral("cmdSelect(0)"));
        includeOn << (includeOption->isChecked() && !excludeOption->isChecked());
        includeMode << state.IncludeMode;
      }
      sent = peer.executes();
    }));
    QCOMPARE(sent, (QStringList{"[select selected or *]", "[select selected and not *]"}));
    QCOMPARE(includeOn, (QList<bool>{false, true}));
    QCOMPARE(includeMode, (QList<bool>{false, true}));
  }

  // Each row changes one choice and expects the other at its opening value, which is include mode
  // and pick level 1. Level 1 has no row because clicking it would change nothing.
  void optionsSetTheSharedValues_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("includeMode");
    QTest::addColumn<int>("pickLevel");
    row("Exclude Atoms", "gpbInclude(1)", false, 1);
    row("Pick Atom", "gpbPick(0)", true, 0);
    row("Pick Chain", "gpbPick(2)", true, 2);
  }
  void optionsSetTheSharedValues() {
    QFETCH(QString, option);
    QFETCH(bool, includeMode);
    QFETCH(int, pickLevel);
    QVERIFY(inSelectDialog([&](QWidget* select) { clickOn(select, option); }));
    QCOMPARE(state.IncludeMode, includeMode);
    QCOMPARE(int(state.PickLevel), pickLevel);
  }

  // Goes through exclude first, since a newly opened dialog is already on include and a single
  // click would prove nothing.
  void includeOptionBackToInclude() {
    QVERIFY(inSelectDialog([&](QWidget* select) {
      clickOn(select, QStringLiteral("gpbInclude(1)"));
      clickOn(select, QStringLiteral("gpbInclude(0)"));
    }));
    QVERIFY(state.IncludeMode);
  }

  // Select Zone: the selection display starts before the dialog shows, picks select while
  // it is open, and OK ends both.
  void openingPicksAndOk() {
    state.IncludeMode = false;  // Form_Load sets the choices, whatever they were
    state.PickLevel = 0;
    bool openerStepSawPickMode = false;
    // Starts at -1 so that an opener step that never runs cannot pass for one that ran before
    // anything was sent.
    int sentBeforeOpenerStep = -1;
    QStringList sentWhenShown;
    bool pickModeWhenShown = false;
    // Records the moment between the two halves of opening: pick mode is already on, but the
    // display command has not yet gone out.
    auto openerStep = [&] {
      openerStepSawPickMode = state.PickSelectMode;
      sentBeforeOpenerStep = int(peer.executes().size());
    };
    QVERIFY(testing::driveModal(
        [&] { selection::OpenSelectDialog(*selectSlot, *channel, state, nullptr, openerStep); },
        [&](QWidget* select) {
          sentWhenShown = peer.executes();
          pickModeWhenShown = state.PickSelectMode;
          // The same pick is sent twice with a level change between. The first must give the
          // group, "ABC12:Q", in include mode, which shows that opening replaced the exclude mode
          // and level 0 set above; the second gives the chain, "**Q".
          selection::SelectByPick(*channel, state, QStringLiteral("ABC12:Q.XY"));
          clickOn(select, QStringLiteral("gpbPick(2)"));
          selection::SelectByPick(*channel, state, QStringLiteral("ABC12:Q.XY"));
          clickOn(select, QStringLiteral("cmdDone"));
        }));
    QVERIFY(openerStepSawPickMode);
    QCOMPARE(sentBeforeOpenerStep, 0);
    QCOMPARE(sentWhenShown, QStringList{"[set display selected]"});
    QVERIFY(pickModeWhenShown);
    QCOMPARE(peer.executes(), (QStringList{"[set display selected]", "[select selected or ABC12:Q]",
                                           "[select selected or **Q]", "[set display normal]"}));
    QVERIFY(!state.PickSelectMode);
    // OK ends pick mode but leaves the dialog in its slot, ready for the next opening.
    QVERIFY(selectSlot->exists());
  }

  // OK keeps the dialog and its choices; the close box ends it and the next opening starts
  // afresh. Both end the selection display exactly once.
  void reopening_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<bool>("includeOnAgain");
    QTest::addColumn<bool>("pickGroupOnAgain");
    row("after OK", false, false, false);
    row("after the close box", true, true, true);
  }
  // Leaves the first dialog with exclude and chain picking chosen, then opens it again to see
  // whether those choices survived.
  void reopening() {
    QFETCH(bool, closeBox);
    QFETCH(bool, includeOnAgain);
    QFETCH(bool, pickGroupOnAgain);
    QVERIFY(inSelectDialog([&](QWidget* select) {
      clickOn(select, QStringLiteral("gpbInclude(1)"));
      clickOn(select, QStringLiteral("gpbPick(2)"));
      if (closeBox)
        select->close();
      else
        clickOn(select, QStringLiteral("cmdDone"));
    }));
    QCOMPARE(peer.executes(), (QStringList{"[set display selected]", "[set display normal]"}));
    QVERIFY(!state.PickSelectMode);
    QCOMPARE(selectSlot->exists(), !closeBox);

    // The flag for cmdSelect(12) starts true, so the later check passes only if the second visit
    // really found the button disabled.
    bool includeOn = false, pickGroupOn = false, pickChainOn = false, withinRadiusEnabled = true;
    QVERIFY(inSelectDialog([&](QWidget* select) {
      includeOn =
          testing::control<QRadioButton>(select, QStringLiteral("gpbInclude(0)"))->isChecked();
      pickGroupOn =
          testing::control<QRadioButton>(select, QStringLiteral("gpbPick(1)"))->isChecked();
      pickChainOn =
          testing::control<QRadioButton>(select, QStringLiteral("gpbPick(2)"))->isChecked();
      withinRadiusEnabled =
          testing::control<QWidget>(select, QStringLiteral("cmdSelect(12)"))->isEnabled();
      // Clicking the disabled button must have no effect; the log check at the end would show any
      // command it sent.
      clickOn(select, QStringLiteral("cmdSelect(12)"));
      clickOn(select, QStringLiteral("cmdDone"));
    }));
    QCOMPARE(includeOn, includeOnAgain);
    QCOMPARE(state.IncludeMode, includeOnAgain);
    QCOMPARE(pickGroupOn, pickGroupOnAgain);
    QCOMPARE(pickChainOn, !pickGroupOnAgain);
    QCOMPARE(int(state.PickLevel), pickGroupOnAgain ? 1 : 2);
    QVERIFY(!withinRadiusEnabled);
    // Skips the two entries of the first opening, so the second must add just its own start and
    // end of the selection display.
    QCOMPARE(peer.executes().mid(2),
             (QStringList{"[set display selected]", "[set display normal]"}));
  }

  // Opens the element picker twice within one Select dialog, so a picker that kept the mode of its
  // first visit would send "or (elemno=6)" again.
  void pickerFollowsTheIncludeChoiceOfEachVisit() {
    QVERIFY(inSelectDialog([&](QWidget* select) {
      peer.log.clear();
      for (const char* option : {"gpbInclude(0)", "gpbInclude(1)"}) {
        clickOn(select, QLatin1String(option));
        QVERIFY(inDialogOpenedBy(select, QStringLiteral("cmdSelect(11)"), [&](QWidget* picker) {
          clickOn(picker, QStringLiteral("cmdElement(0)"));
          clickOn(picker, QStringLiteral("cmdDone"));
        }));
      }
    }));
    // The log is read after the dialog has gone and must hold just the two picker commands. The
    // steps therefore do not press the Select dialog's own OK, which would add "[set display
    // normal]".
    QCOMPARE(peer.executes(),
             (QStringList{"[select selected or (elemno=6)]", "[select selected and (elemno<>6)]"}));
  }
};

}  // namespace testing

// QTEST_MAIN creates the application object before the tests run, which widgets require.
QTEST_MAIN(testing::tst_SelectDialogs)
#include "tst_selectdialogs.moc"
