// SPDX-License-Identifier: BSD-3-Clause
// The main window as the user first sees it: its frame, panel and controls, the whole menu
// tree read back from the built menus, and the About box.
#include "support/DriveModal.h"
#include "support/MainWindowFixture.h"
#include "support/Rows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One row per menu entry, in menu order: where it is, its name, its caption ("-" for a
// separator) and "submenu" for an entry that opens one.
QStringList describeMenu(const QList<QAction*>& items, const QString& where) {
  // Menus are walked depth first: an entry that opens a submenu is listed first and its own
  // entries follow at once, before the next entry of the outer menu.
  QStringList rows;
  for (QAction* item : items) {
    QString row = where + " | " + item->objectName() + " | " +
                  (item->isSeparator() ? QStringLiteral("-") : item->text());
    // menu() is null for plain entries and separators, which therefore end the recursion.
    if (QMenu* menu = item->menu()) {
      rows << row + " | submenu";
      // The word "top" is dropped below the menu bar and deeper captions are joined. Entries of
      // Colour get "&Colour", and those one level further down "&Colour > By Residue Type".
      rows += describeMenu(menu->actions(),
                           where == "top" ? item->text() : where + " > " + item->text());
    } else {
      rows << row;
    }
  }
  return rows;
}

// Collects the entries level by level: the menus of the bar first, then all of their entries, then
// those of the submenus. Tests that compare the order of the result depend on this.
QList<QAction*> allItems(QMenuBar* bar) {
  QList<QAction*> items;
  QList<QAction*> pending = bar->actions();
  while (!pending.isEmpty()) {
    QAction* item = pending.takeFirst();
    items << item;
    // Added at the end of the queue, so the rest of the current level is still handled first.
    if (item->menu()) pending += item->menu()->actions();
  }
  return items;
}

// The captions are the raw texts, so & marks the mnemonic and && stands for a visible ampersand.
// Separators have names too and are checked like the other entries. A change to a name, a caption,
// the order or the nesting has to be made here as well.
const QStringList kMenuTree = {
    "top | mnuFile | &File | submenu",
    "&File | mnuOpen | &Open...",
    "&File | mnuEntry | Open &Entry by ID...",
    "&File | mnuScript | &Run Script",
    "&File | mnuClipboard | C&lipboard",
    "&File | mnuPrint | &Print",
    "&File | mnuSave | &Save As...",
    "&File | mnuClose | &Close",
    "&File | mnuNullF0 | -",
    "&File | mnuInfo | &Information...",
    "&File | mnuSeq | Sequence...",
    "&File | mnuStruct | Structure",
    "&File | mnuRenum | Renumber",
    "&File | mnuNullF1 | -",
    "&File | mnuExit | E&xit",
    "top | mnuEdit | &Edit | submenu",
    "&Edit | mnuSelZone | Select Zone...",
    "&Edit | mnuSelAll | Select All",
    "&Edit | mnuNullE0 | -",
    "&Edit | mnuReset | Reset View",
    "&Edit | mnuCentre | ReCentre",
    "&Edit | mnuOrigin | Set Origin...",
    "&Edit | mnuNullE1 | -",
    "&Edit | mnuSpin | Spin...",
    "&Edit | mnuRock | Rock...",
    "&Edit | mnuNullE2 | -",
    "&Edit | mnuExamine | Geometry...",
    "top | mnuDisplay | &Display | submenu",
    "&Display | mnuDispWire | &Wireframe...",
    "&Display | mnuDispSpace | &Spacefill...",
    "&Display | mnuDispBack | &Backbone...",
    "&Display | mnuDispRibbon | &Ribbons...",
    "&Display | mnuDispStrand | S&trands...",
    "&Display | mnuDots | &Dots...",
    "&Display | mnuNullD0 | -",
    "&Display | mnuDispStick | Stick Bonds",
    "&Display | mnuBallStick | Ball && Stick",
    "&Display | mnuBallWire | Ball && Wire",
    "&Display | mnuNullD1 | -",
    "&Display | mnuDispSSBond | SSBonds",
    "&Display | mnuDispHBond | HBonds",
    "&Display | mnuNullD2 | -",
    "&Display | mnuOverlay | Overlay",
    "top | mnuColour | &Colour | submenu",
    "&Colour | mnuColCPK | By Atom Type",
    "&Colour | mnuColRes | By Residue Type | submenu",
    "&Colour > By Residue Type | mnuColAmino | Amino Colours",
    "&Colour > By Residue Type | mnuColShapely | Shapely Colours",
    "&Colour | mnuColGroup | By Residue Number",
    "&Colour | mnuColChain | By Chain/Segment",
    "&Colour | mnuStructure | By Structure",
    "&Colour | mnuColTemp | By Temperature",
    "&Colour | mnuColUser | By PDB Records",
    "&Colour | mnuColOffset | By HBond Offset",
    "&Colour | mnuNullC0 | -",
    "&Colour | mnuColAtom | Atoms...",
    "&Colour | mnuColBond | Bonds...",
    "&Colour | mnuColBack | Backbone...",
    "&Colour | mnuColRibbon | Ribbons...",
    "&Colour | mnuColSSBond | SSBonds...",
    "&Colour | mnuColHBond | HBonds...",
    "&Colour | mnuColDots | Dots...",
    "top | mnuExport | E&xport | submenu",
    "E&xport | mnuExportImage_0 | Raster PostScript",
    "E&xport | mnuExportImage_1 | Vector PostScript",
    "E&xport | mnuExportImage_2 | CompuServe GIF",
    "E&xport | mnuExportImage_3 | Portable PixMap (PPM)",
    "E&xport | mnuExportImage_4 | SUN Rasterfile",
    "E&xport | mnuExportImage_5 | Microsoft BMP",
    "E&xport | mnuNullX0 | -",
    "E&xport | mnuExportScript_0 | Vormak Script",
    "E&xport | mnuExportScript_1 | MolScript Script",
    "top | mnuOptions | &Options | submenu",
    "&Options | mnuSlab | Slabbing...",
    "&Options | mnuRender | Rendering...",
    "&Options | mnuBack | Background...",
    "&Options | mnuNullO1 | -",
    "&Options | mnuAxes | Co-ord Axes",
    "&Options | mnuBound | Bounding Box",
    "&Options | mnuCell | Unit Cell",
    "&Options | mnuFillCell | Fill Unit Cell",
    "&Options | mnuNullO2 | -",
    "&Options | mnuMouse | Mouse | submenu",
    "&Options > Mouse | mnuMouseR | Vormak",
    "&Options > Mouse | mnuMouseQ | Quanta",
    "&Options > Mouse | mnuMouseI | Insight",
    "&Options | mnuStrandS | Strands | submenu",
    "&Options > Strands | mnuStrandSet_1 | 1",
    "&Options > Strands | mnuStrandSet_2 | 2",
    "&Options > Strands | mnuStrandSet_3 | 3",
    "&Options > Strands | mnuStrandSet_4 | 4",
    "&Options > Strands | mnuStrandSet_5 | 5",
    "&Options > Strands | mnuStrandSet_9 | 9",
    "&Options | mnuSSOpt | SSBonds | submenu",
    "&Options > SSBonds | mnuSOptS | Sidechain",
    "&Options > SSBonds | mnuSOptB | Backbone",
    "&Options | mnuHOpt | HBonds | submenu",
    "&Options > HBonds | mnuHOptS | Sidechain",
    "&Options > HBonds | mnuHOptB | Backbone",
    "top | mnuHelp | &Help | submenu",
    "&Help | mnuAbout | About Vorlix",
    "&Help | mnuManual | User Manual",
};

}  // namespace

namespace testing {

// Every test starts a window of its own and none loads a molecule, so what is compared is the
// state right after the start.
class tst_MainWindowLayout : public QObject {
  Q_OBJECT

 private slots:
  void windowHasItsFixedFrameCaptionAndIcon() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Vormak Main Menu"));
    // availableSizes lists the sizes the icon really contains; other sizes may be there too.
    QVERIFY(f.window->windowIcon().availableSizes().contains(QSize(32, 32)));
    // The client area below the menu bar is 6615 x 1755 twips, and the frame cannot change.
    QCOMPARE(f.window->centralWidget()->objectName(), QStringLiteral("ccMainPanel"));
    // A twip is 1/1440 inch, which makes 15 of them one pixel at 96 dpi: 6615 / 15 = 441 and 1755
    // / 15 = 117.
    QCOMPARE(f.window->centralWidget()->size(), QSize(441, 117));
    // Equal limits are what keep the user from resizing the window, and the next line checks that
    // it also has that size.
    QCOMPARE(f.window->minimumSize(), f.window->maximumSize());
    QCOMPARE(f.window->size(), f.window->minimumSize());
    // The flags are single bits, so the button to maximise has to be absent while the one to close
    // is present.
    QVERIFY(!(f.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(f.window->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(f.window->centralWidget()->palette().color(QPalette::Window), QColor(192, 192, 192));
  }

  // Places are x, y, width and height inside the panel. The three lines are 24 pixels apart, and 8
  // + 425 = 433 leaves the same 8 pixels on the right of the 441 wide panel as on the left.
  void controlsStandInTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    row("name line", "labMoleculeName", QRect(8, 8, 425, 17), "Molecule Name: None");
    row("count line", "labSelectedCount", QRect(8, 32, 425, 17), "Atoms Selected: 0/0");
    row("pick line", "labPickAtom", QRect(8, 56, 425, 17), "Pick Atom: None");
    row("prompt", "labPrompt", QRect(8, 87, 58, 16), "Vormak>");
  }
  void controlsStandInTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    auto* label = f.find<QLabel>(name);
    QVERIFY(label);
    // geometry() counts from the parent's corner, so the place below means something only once the
    // parent is known to be the panel.
    QCOMPARE(label->parentWidget()->objectName(), QStringLiteral("ccMainPanel"));
    QCOMPARE(label->geometry(), place);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().family(), QStringLiteral("Arial"));
    // At 96 dpi, 9.75 points are 9.75 / 72 * 96 = 13 pixels.
    QCOMPARE(label->font().pointSizeF(), 9.75);
    // Neither a click nor Tab can move the focus to a label, so the command line keeps it.
    QVERIFY(label->focusPolicy() == Qt::NoFocus);
  }

  void commandLineIsWhiteAndHoldsTheFocus() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    auto* entry = f.find<QLineEdit>("txtCommandLine");
    QVERIFY(entry);
    QCOMPARE(entry->parentWidget()->objectName(), QStringLiteral("ccEntryPanel"));
    QCOMPARE(entry->parentWidget()->geometry(), QRect(68, 80, 363, 27));
    // The entry is two pixels smaller than its panel each way, 361 of 363 and 25 of 27, and starts
    // at 1, 1. That leaves the panel visible as a border one pixel wide.
    QCOMPARE(entry->geometry(), QRect(1, 1, 361, 25));
    QCOMPARE(entry->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(entry->font().family(), QStringLiteral("Arial"));
    QCOMPARE(entry->font().pointSizeF(), 9.75);
    QCOMPARE(entry->text(), QString());
    // The focus arrives only when the window has been activated, so it is polled. The cast is
    // there because both sides of the comparison must have the same type.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(entry));
  }

  void menuTreeIsTheProgramsTree() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    const QStringList built = describeMenu(f.window->menuBar()->actions(), "top");
    // The common part is compared entry by entry first, so a failure names the first line that
    // differs and not merely two different lengths.
    for (qsizetype i = 0; i < std::min(built.size(), kMenuTree.size()); ++i)
      QCOMPARE(built[i], kMenuTree[i]);
    // Catches entries missing or added at the end, which the loop over the shorter list does not
    // reach.
    QCOMPARE(built.size(), kMenuTree.size());
  }

  void onlyTheSevenFlagsCarryCheckMarksAndNothingStartsTicked() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    QStringList checkable;
    for (QAction* item : allItems(f.window->menuBar())) {
      QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
      QVERIFY2(!item->isChecked(), qPrintable(item->objectName()));
      // Shortcuts work without opening a menu and are separate from the mnemonics in the captions;
      // no entry has one.
      QVERIFY2(item->shortcut().isEmpty(), qPrintable(item->objectName()));
      if (item->isCheckable()) checkable << item->objectName();
    }
    // The names stand in the order allItems delivers. All seven sit directly in a top menu, so
    // this is also their order in the menus, from Display to Options.
    QCOMPARE(checkable, (QStringList{"mnuDispSSBond", "mnuDispHBond", "mnuOverlay", "mnuAxes",
                                     "mnuBound", "mnuCell", "mnuFillCell"}));
  }

  // The letter after a single & in the caption becomes Alt and that letter; a caption without one
  // gives an empty sequence.
  void mnemonics_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("mnemonic");
    row("File", "mnuFile", QKeySequence(Qt::ALT | Qt::Key_F));
    row("Export takes x", "mnuExport", QKeySequence(Qt::ALT | Qt::Key_X));
    row("Clipboard takes l", "mnuClipboard", QKeySequence(Qt::ALT | Qt::Key_L));
    // The caption is "Ball && Stick", and a doubled ampersand is only a character to be shown.
    row("Ball & Stick has none", "mnuBallStick", QKeySequence());
    row("Strands... takes t", "mnuDispStrand", QKeySequence(Qt::ALT | Qt::Key_T));
  }
  void mnemonics() {
    QFETCH(QString, name);
    QFETCH(QKeySequence, mnemonic);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    QAction* item = f.find(name);
    QVERIFY(item);
    QCOMPARE(QKeySequence::mnemonic(item->text()), mnemonic);
  }

  void altAndTheLetterOpenATopMenu() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    // Sent to the window itself, not to the menu bar, just as a user would press it while working
    // in the window. O is the letter marked in "&Options".
    QTest::keyClick(f.window.get(), Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(f.find<QMenu>("mnuOptions")->isVisible());
    // An open menu is a popup with a hold on the input, so it is closed before the window goes
    // away.
    f.closeMenus();
  }

  void aboutBoxShowsTheProgramAndHidesOnOK() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    // Becomes null by itself if the box is destroyed, which is how the end of the test can tell
    // hiding from deleting.
    QPointer<QWidget> firstBox;
    QStringList lines;
    QString caption;
    QString okCaption;
    QSize icon;
    bool hiddenByOK = false;
    QVERIFY(testing::driveModal(
        [&] {
          QVERIFY(f.choose({"mnuHelp", "mnuAbout"}));
        },
        [&](QWidget* box) {
          firstBox = box;
          caption = box->windowTitle();
          for (const char* name :
               {"labTitle", "labVersion", "labOwner", "labOrganisation", "labLocation"}) {
            auto* line = testing::control<QLabel>(box, name);
            // A label that is missing or not centred adds an empty text. The list still gets its
            // five entries, and the check for empty lines below reports the fault.
            lines << (line && line->alignment() == Qt::AlignCenter ? line->text() : QString());
          }
          // Without the picture the size stays invalid and fails the comparison with 32 x 32
          // later, so a null pointer is not followed here.
          if (auto* image = testing::control<QLabel>(box, "imgIcon")) icon = image->pixmap().size();
          if (auto* ok = testing::control<QPushButton>(box, "cmdOK")) {
            okCaption = ok->text();
            testing::click(ok);
          }
          // Read directly after the click, while this function is still running, so it is OK that
          // hid the box and not something that came later.
          hiddenByOK = !box->isVisible();
        }));
    QCOMPARE(caption, QStringLiteral("About Vorlix"));
    // Comes before the indexing below, which must not reach beyond the list.
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].contains("Vorlix GUI"));
    // The title has to name the program apart from "Vorlix GUI": a title like "Vorlix GUI for
    // Vorlix" leaves " for Vorlix". remove changes the entry itself, and the loop below then
    // checks what is left of it.
    QVERIFY(lines[0].remove("Vorlix GUI").contains("Vorlix"));
    // VORLIX_VERSION has to expand to a string literal, since QStringLiteral takes nothing else.
    QVERIFY2(lines[1].contains(QStringLiteral(VORLIX_VERSION)), qPrintable(lines[1]));
    for (const QString& line : lines) QVERIFY(!line.isEmpty());
    QCOMPARE(icon, QSize(32, 32));
    QCOMPARE(okCaption, QStringLiteral("&OK"));
    QVERIFY(hiddenByOK);

    // The next About command shows the same box again.
    QPointer<QWidget> secondBox;
    QVERIFY(testing::driveModal(
        [&] {
          QVERIFY(f.choose({"mnuHelp", "mnuAbout"}));
        },
        [&](QWidget* box) { secondBox = box; }));
    // Needed before the comparison: had the first box been deleted, its pointer would be null, and
    // a null second pointer would then count as the same box.
    QVERIFY(firstBox);
    QCOMPARE(secondBox.data(), firstBox.data());
    // The one line is sent when the window starts, so opening About twice sent the viewer no
    // command.
    QCOMPARE(f.peer.executes(), QStringList{"[set menus off]"});
  }
};

}  // namespace testing

// Creates the QApplication that the window and its menus need, then runs the slots of the class.
QTEST_MAIN(testing::tst_MainWindowLayout)
#include "tst_mainwindow_layout.moc"
