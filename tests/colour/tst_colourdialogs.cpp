// SPDX-License-Identifier: BSD-3-Clause
// The colour and background dialogs as a user meets them: the palette, the bars, the commands
// of All, Current and OK, and the one current colour that both dialogs edit.
#include "ColourFixture.h"
#include "support/Rows.h"

#include <QAbstractButton>
#include <QAccessible>

namespace {

// Each swatch's colour, four a row from the top left.
const QList<QList<int>> kPaletteColours{
    {255, 0, 0},     {255, 128, 0}, {255, 192, 0},   {255, 255, 0},   {0, 128, 0},
    {0, 192, 0},     {0, 255, 0},   {128, 255, 0},   {0, 0, 128},     {0, 0, 255},
    {0, 128, 255},   {0, 255, 255}, {128, 0, 128},   {255, 0, 255},   {255, 128, 255},
    {255, 128, 128}, {0, 0, 0},     {128, 128, 128}, {192, 192, 192}, {255, 255, 255}};

using colour::ObjectClass;

// The words carry a space on both sides because the expected commands are built by joining them
// between brackets: "[colour" + " atoms " + "[255,128,255]]" gives "[colour atoms [255,128,255]]".
// The state's ColourTarget holds the same padded form.
const QList<std::pair<ObjectClass, const char*>> kTargets{
    {ObjectClass::Atoms, " atoms "},       {ObjectClass::Bonds, " bonds "},
    {ObjectClass::Backbone, " backbone "}, {ObjectClass::Ribbons, " ribbons "},
    {ObjectClass::SSBonds, " ssbonds "},   {ObjectClass::HBonds, " hbonds "},
    {ObjectClass::Dots, " dots "}};

}  // namespace

// Lets addColumn<ObjectClass>() and QFETCH carry the type in a test table. The macro specialises a
// Qt template, so it has to stand outside the namespaces and ahead of the first use.
Q_DECLARE_METATYPE(colour::ObjectClass)

namespace testing {

// QtTest finds the inherited init() and cleanup() by name and runs them around each data row, so a
// row starts with a new ColourDialogs. A check that fails inside a steps lambda returns from that
// lambda only; QtTest still records the failure, but the code after the dialog runs on.
class tst_ColourDialogs : public ColourFixture {
  Q_OBJECT

  // A row for each dialog and the name of its swatch of the current colour.
  static void bothDialogs() {
    QTest::addColumn<bool>("background");
    QTest::addColumn<QString>("swatch");
    row("colour", false, "labColour");
    row("background", true, "LabColour");
  }

 private slots:
  void openingAtStartShowsTheStartColour_data() { bothDialogs(); }
  void openingAtStartShowsTheStartColour() {
    QFETCH(bool, background);
    QFETCH(QString, swatch);
    auto steps = [&](QWidget* dialog) { checkShows(dialog, swatch, 128, 128, 128); };
    QVERIFY(background ? inBackgroundDialog(steps) : inColourDialog(ObjectClass::Atoms, steps));
    QVERIFY(peer.executes().isEmpty());
  }

  void paletteSwatch_data() {
    QTest::addColumn<int>("index");
    // The index is both the place in kPaletteColours and the suffix of the swatch's object name,
    // so the list must stay in the order of the controls.
    for (int index = 0; index < kPaletteColours.size(); ++index)
      QTest::addRow("swatch %d", index) << index;
  }
  void paletteSwatch() {
    QFETCH(int, index);
    const QList<int> rgb = kPaletteColours[index];
    QVERIFY(inColourDialog(ObjectClass::Atoms, [&](QWidget* dialog) {
      const QString name = QStringLiteral("labPallette_%1").arg(index);
      QCOMPARE(seenColour(dialog, name), QColor(rgb[0], rgb[1], rgb[2]));
      QCOMPARE(testing::control(dialog, name)->accessibleName(),
               QStringLiteral("Red %1, Green %2, Blue %3").arg(rgb[0]).arg(rgb[1]).arg(rgb[2]));
      // Four a row: same column as the top row's swatch, same row as the row's first.
      auto* topOfColumn = testing::control(dialog, QStringLiteral("labPallette_%1").arg(index % 4));
      // Swatch 14 is in column 14 % 4 = 2 and its row starts at 14 - 2 = 12, so it must share its
      // x with swatch 2 and its y with swatch 12.
      auto* startOfRow =
          testing::control(dialog, QStringLiteral("labPallette_%1").arg(index - index % 4));
      QCOMPARE(testing::control(dialog, name)->pos(), QPoint(topOfColumn->x(), startOfRow->y()));
      clickSwatch(dialog, index);
      checkShows(dialog, QStringLiteral("labColour"), rgb[0], rgb[1], rgb[2]);
    }));
    QVERIFY(peer.executes().isEmpty());
  }

  // paletteSwatch only proves that columns and rows line up, which a mirrored grid would also
  // pass. Here the top row must run to the right and the first column (0, 4, 8, 12, 16) must run
  // down, which with that alignment fixes the order of the whole grid.
  void paletteReadsInOrder() {
    QVERIFY(inColourDialog(ObjectClass::Atoms, [&](QWidget* dialog) {
      for (int index = 1; index < 4; ++index)
        QVERIFY(testing::control(dialog, QStringLiteral("labPallette_%1").arg(index))->x() >
                testing::control(dialog, QStringLiteral("labPallette_%1").arg(index - 1))->x());
      for (int index = 4; index < 20; index += 4)
        QVERIFY(testing::control(dialog, QStringLiteral("labPallette_%1").arg(index))->y() >
                testing::control(dialog, QStringLiteral("labPallette_%1").arg(index - 4))->y());
    }));
  }

  // A screen reader finds a palette swatch as a button named for its colour and presses it.
  void paletteSwatchForScreenReaders() {
    QVERIFY(inColourDialog(ObjectClass::Atoms, [&](QWidget* dialog) {
      QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(
          testing::control(dialog, QStringLiteral("labPallette_13")));
      QVERIFY(swatch);
      QCOMPARE(swatch->role(), QAccessible::Button);
      QCOMPARE(swatch->text(QAccessible::Name), QStringLiteral("Red 255, Green 0, Blue 255"));
      QVERIFY(swatch->actionInterface());
      swatch->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      // The press action need not have clicked the swatch by the time it returns, so this runs the
      // event loop until green has gone from the start value 128 to 0. Checking at once could
      // still see the old colour.
      QTRY_COMPARE(state.BackGreen, 0);
      checkShows(dialog, QStringLiteral("labColour"), 255, 0, 255);
    }));
  }

  // Moving one bar changes that component only; the others keep their values.
  void oneBarMoved_data() {
    QTest::addColumn<QString>("colourWord");
    QTest::addColumn<int>("key");  // 0: a click on the trough right of the thumb
    QTest::addColumn<int>("value");
    // The start colour gives 128 for each component, so the arrow keys end one step away at 129
    // and 127, and the trough click one page step of 16 away at 144.
    const QList<std::tuple<const char*, int, int>> moves{{"Home", Qt::Key_Home, 0},
                                                         {"End", Qt::Key_End, 255},
                                                         {"Right", Qt::Key_Right, 129},
                                                         {"Left", Qt::Key_Left, 127},
                                                         {"trough", 0, 144}};
    for (const char* word : {"Red", "Green", "Blue"})
      for (const auto& [name, key, value] : moves)
        QTest::addRow("%s %s", word, name) << QString::fromLatin1(word) << key << value;
  }
  void oneBarMoved() {
    QFETCH(QString, colourWord);
    QFETCH(int, key);
    QFETCH(int, value);
    QVERIFY(inColourDialog(ObjectClass::Atoms, [&](QWidget* dialog) {
      auto* bar = testing::control<QScrollBar>(dialog, QStringLiteral("scrl%1").arg(colourWord));
      QCOMPARE(bar->accessibleName(), colourWord + QStringLiteral(" Component"));
      if (key) {
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key(key));
      } else {
        // The click lands left of the right end by the bar's height, which leaves room for a
        // square arrow button, and 4 pixels more: a bar of 200 by 20 is clicked at (176, 10). On
        // the arrow it would move by a single step, not by a page.
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          QPoint(bar->width() - bar->height() - 4, bar->height() / 2));
      }
      QList<int> rgb{128, 128, 128};
      // The word's place in the list is the component's place in rgb: Green with 144 expects {128,
      // 144, 128}.
      rgb[QStringList{"Red", "Green", "Blue"}.indexOf(colourWord)] = value;
      checkShows(dialog, QStringLiteral("labColour"), rgb[0], rgb[1], rgb[2]);
    }));
  }

  // All and Current colour the opener's class with the colour at the moment of the click.
  void applyCommands_data() {
    QTest::addColumn<ObjectClass>("target");
    QTest::addColumn<QString>("button");  // empty: Enter
    QTest::addColumn<int>("swatch");      // -1: the start colour
    QTest::addColumn<QString>("command");
    for (const auto& [target, word] : kTargets) {
      const QString w = QLatin1String(word);
      // Swatch 14 is (255, 128, 255). All is expected to select everything and colour it in a
      // single string sent to the peer, not in two.
      QTest::addRow("All%s", word)
          << target << "cmdAll" << 14 << "[select all][colour" + w + "[255,128,255]]";
      QTest::addRow("Current%s", word)
          << target << "cmdCurrent" << 16 << "[colour" + w + "[0,0,0]]";
    }
    // Enter expects the same pair of commands as cmdAll, so it stands for that button and not for
    // cmdCurrent.
    row("Enter", ObjectClass::Atoms, "", 0, "[select all][colour atoms [255,0,0]]");
    row("start colour", ObjectClass::Ribbons, "cmdCurrent", -1, "[colour ribbons [128,128,128]]");
  }
  void applyCommands() {
    QFETCH(ObjectClass, target);
    QFETCH(QString, button);
    QFETCH(int, swatch);
    QFETCH(QString, command);
    bool hidden = false;
    QVERIFY(inColourDialog(target, [&](QWidget* dialog) {
      if (swatch >= 0) clickSwatch(dialog, swatch);
      if (button.isEmpty())
        QTest::keyClick(dialog, Qt::Key_Return);
      else
        testing::click(testing::control<QAbstractButton>(dialog, button));
      // Read before the steps return, so that it is the button or Enter that hid the dialog and
      // not the end of the driven run. It starts false, so steps that never get this far fail the
      // test too.
      hidden = !dialog->isVisible();
    }));
    QVERIFY(hidden);
    QCOMPARE(peer.executes(), QStringList{command});
  }

  // Cancel sends nothing but the colour stays chosen, for this dialog and the other.
  void cancelKeepsTheColourForTheOtherDialog() {
    // The colour passes through three openings: swatch 6 (0, 255, 0) goes from the colour dialog
    // to the background one, then swatch 13 (255, 0, 255) comes back. One direction alone would
    // not show that both dialogs write the shared state.
    QVERIFY(inColourDialog(ObjectClass::Atoms, [&](QWidget* dialog) {
      clickSwatch(dialog, 6);
      testing::click(testing::control<QAbstractButton>(dialog, QStringLiteral("cmdCancel")));
    }));
    QVERIFY(inBackgroundDialog([&](QWidget* dialog) {
      checkShows(dialog, QStringLiteral("LabColour"), 0, 255, 0);
      clickSwatch(dialog, 13);
      testing::click(testing::control<QAbstractButton>(dialog, QStringLiteral("cmdCancel")));
    }));
    QVERIFY(inColourDialog(ObjectClass::Dots, [&](QWidget* dialog) {
      checkShows(dialog, QStringLiteral("labColour"), 255, 0, 255);
      testing::click(testing::control<QAbstractButton>(dialog, QStringLiteral("cmdCancel")));
    }));
    QVERIFY(peer.executes().isEmpty());
    // The opening for Dots has replaced the class left by Atoms, even though no command was sent.
    QCOMPARE(state.ColourTarget, QStringLiteral(" dots "));
  }

  void backgroundCommand_data() {
    QTest::addColumn<int>("swatch");  // -1: the start colour
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("command");
    row("start colour", -1, false, "[background [128,128,128]]");
    row("black", 16, false, "[background [0,0,0]]");
    row("Enter", 10, true, "[background [0,128,255]]");
  }
  void backgroundCommand() {
    QFETCH(int, swatch);
    QFETCH(bool, enter);
    QFETCH(QString, command);
    QVERIFY(inBackgroundDialog([&](QWidget* dialog) {
      if (swatch >= 0) clickSwatch(dialog, swatch);
      if (enter)
        QTest::keyClick(dialog, Qt::Key_Return);
      else
        testing::click(testing::control<QAbstractButton>(dialog, QStringLiteral("cmdDone")));
    }));
    QCOMPARE(peer.executes(), QStringList{command});
  }

  // The close box ends a dialog without sending anything; the next opening is a new dialog
  // on the colour last chosen.
  void closeBox_data() { bothDialogs(); }
  void closeBox() {
    QFETCH(bool, background);
    QFETCH(QString, swatch);
    auto open = [&](const std::function<void(QWidget*)>& steps) {
      return background ? inBackgroundDialog(steps) : inColourDialog(ObjectClass::Bonds, steps);
    };
    // A QPointer turns null when its dialog is deleted. A plain pointer would keep the old
    // address, and a new dialog allocated there would look like the old one in the comparison
    // below.
    QPointer<QWidget> first;
    QVERIFY(open([&](QWidget* dialog) {
      first = dialog;
      clickSwatch(dialog, 2);
      dialog->close();
    }));
    QVERIFY(peer.executes().isEmpty());
    QVERIFY(!(background ? colourDialogs->backgroundDialog.exists()
                         : colourDialogs->colourDialog.exists()));
    QVERIFY(open([&](QWidget* dialog) {
      QVERIFY(dialog != first);
      checkShows(dialog, swatch, 255, 192, 0);
    }));
  }

  // Select... opens the Select dialog over the colour dialog, which is still there after it.
  void selectThenCurrent() {
    bool selectShown = false;
    QVERIFY(inColourDialog(ObjectClass::Backbone, [&](QWidget* dialog) {
      selectShown = inDialogOpenedBy(dialog, QStringLiteral("cmdSelect"), [&](QWidget* select) {
        QCOMPARE(select->objectName(), QStringLiteral("frmSelect"));
        QVERIFY(state.PickSelectMode);
        clickOn(select, QStringLiteral("cmdSelect(1)"));
        clickOn(select, QStringLiteral("cmdDone"));
      });
      QVERIFY(dialog->isVisible());
      testing::click(testing::control<QAbstractButton>(dialog, QStringLiteral("cmdCurrent")));
    }));
    QVERIFY(selectShown);
    // The Select dialog's commands come first and the colour command last, still for the backbone
    // and in the start colour: the visit to the other dialog must not disturb the target or the
    // colour.
    QCOMPARE(peer.executes(),
             (QStringList{"[set display selected]", "[select selected or protein]",
                          "[set display normal]", "[colour backbone [128,128,128]]"}));
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_ColourDialogs)
#include "tst_colourdialogs.moc"
