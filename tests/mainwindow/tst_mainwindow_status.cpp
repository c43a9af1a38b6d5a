// SPDX-License-Identifier: BSD-3-Clause
// The status panel and its links as the viewer's molecule comes and goes, the selection
// changes and atoms are picked; the greying of the File menu; the pick dispatch order.
#include "mainwindow/StatusRules.h"
#include "support/MainWindowFixture.h"
#include "support/Rows.h"

#include <QLabel>

using vlink::LinkMode;

namespace {

// Index 0 is the name, 1 the count and 2 the pick. Tests that care only about the first two take
// mid(0, 2), so a reordering here would silently change what they compare.
QStringList panel(const testing::MainWindowFixture& f) {
  QStringList lines;
  for (const char* name : {"labMoleculeName", "labSelectedCount", "labPickAtom"})
    lines << f.find<QLabel>(name)->text();
  return lines;
}

const QStringList kResetPanel{"Molecule Name: None", "Atoms Selected: 0/0", "Pick Atom: None"};

// The order is count link, coordinate link, pick link; the two constants below list their modes in
// the same order.
QList<LinkMode> statusModes(testing::MainWindowFixture& f) {
  return {f.window->ddeSelect().mode(), f.window->ddeCoord().mode(), f.window->ddePick().mode()};
}

const QList<LinkMode> kNoMolecule{LinkMode::None, LinkMode::None, LinkMode::None};
// The coordinate link is Manual: it holds a conversation open but subscribes to nothing, which is
// why no coordinate item turns up among the subscriptions the tests expect.
const QList<LinkMode> kMoleculePresent{LinkMode::Automatic, LinkMode::Manual, LinkMode::Notify};

// The File menu test compares these against lists built with a literal 6, so a name added or
// removed here needs that number changed too. The other list is measured by its size().
const QStringList kMoleculeItems{"mnuPrint", "mnuSave",   "mnuInfo",
                                 "mnuSeq",   "mnuStruct", "mnuRenum"};
const QStringList kOtherFileItems{"mnuOpen",      "mnuEntry", "mnuScript",
                                  "mnuClipboard", "mnuClose", "mnuExit"};

}  // namespace

namespace testing {

// Qt Test runs the private slots as test functions, and a slot named with _data fills the table
// for the one it is named after, which then runs once per row. Tests that need a window build
// their own fixture, so no molecule, mode or log entry carries over from one to the next.
class tst_MainWindowStatus : public QObject {
  Q_OBJECT

 private slots:
  void startUpWithoutAMoleculeOpensOnlyTheNameLink() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    QCOMPARE(panel(f), kResetPanel);
    QCOMPARE(f.peer.subscriptions(), QStringList{"Name"});
    QCOMPARE(f.peer.openConversations(), 2);  // the commands and the name
    QCOMPARE(statusModes(f), kNoMolecule);
    QCOMPARE(f.window->state().AtomCount, 0);
  }

  void aMoleculeAppears() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    // Marks the end of the start-up traffic, so that the comparison below sees only what the
    // molecule caused.
    const qsizetype before = f.peer.log.size();
    f.loadMolecule("CRAMBIN", 345);
    QCOMPARE(panel(f),
             (QStringList{"Molecule Name: CRAMBIN", "Atoms Selected: 345/345", "Pick Atom: None"}));
    QCOMPARE(f.window->state().AtomCount, 345);
    QCOMPARE(statusModes(f), kMoleculePresent);
    // Counted once by hand, then the count link goes automatic and delivers the count at once.
    QCOMPARE(f.logSince(before), (QStringList{"open", "request Count", "subscribe Count",
                                              "request Count", "open", "open", "subscribe Pick"}));
    // Name was subscribed at start-up yet stands second: the list is not in the order of
    // subscribing.
    QCOMPARE(f.peer.subscriptions(), (QStringList{"Count", "Name", "Pick"}));
  }

  // A count arriving over the automatic link replaces only the figure before the slash; the total
  // in the shared state stays as it was read with the name. A selection of 0 is therefore not
  // taken for a closed molecule, and the links stay open.
  void theSelectionChangesAgainstTheTotal() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("CRAMBIN", 345);
    f.peer.change("Count", "12");
    QCOMPARE(f.find<QLabel>("labSelectedCount")->text(), QStringLiteral("Atoms Selected: 12/345"));
    QCOMPARE(f.window->state().AtomCount, 345);
    f.peer.change("Count", "0");
    QCOMPARE(f.find<QLabel>("labSelectedCount")->text(), QStringLiteral("Atoms Selected: 0/345"));
    QCOMPARE(statusModes(f), kMoleculePresent);
  }

  void aNewMoleculeOverTheOldTakesItsOwnTotal() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("CRAMBIN", 345);
    // Leaves the selection at 12 of 345, so a figure kept from the old molecule would show up as
    // 12 or 345 in the line expected to read 1001/1001.
    f.peer.change("Count", "12");
    f.loadMolecule("LYSOZYME", 1001);
    QCOMPARE(panel(f).mid(0, 2),
             (QStringList{"Molecule Name: LYSOZYME", "Atoms Selected: 1001/1001"}));
    QCOMPARE(f.window->state().AtomCount, 1001);
    QCOMPARE(f.peer.subscriptions(), (QStringList{"Count", "Name", "Pick"}));
  }

  void closingTheMoleculeResetsThePanelAndTheLinks_data() {
    QTest::addColumn<QString>("nameAfter");
    row("name emptied", "");
    // The count decides: a name without atoms is no molecule.
    row("name left but no atoms", "EMPTY");
  }
  void closingTheMoleculeResetsThePanelAndTheLinks() {
    QFETCH(QString, nameAfter);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("CRAMBIN", 345);
    // Puts an atom on the pick line first; otherwise it would still read None and the test could
    // not tell whether closing resets it.
    f.peer.change("Pick", "GLY12:A.CA");
    f.loadMolecule(nameAfter, 0);
    QCOMPARE(panel(f), kResetPanel);
    QCOMPARE(f.window->state().AtomCount, 0);
    QCOMPARE(statusModes(f), kNoMolecule);
    QCOMPARE(f.peer.subscriptions(), QStringList{"Name"});
    QCOMPARE(f.peer.openConversations(), 2);
  }

  void aCountThatIsNoNumberChangesNothing_data() {
    QTest::addColumn<QString>("count");
    row("letters", "many");
    row("empty", "");
    // Parsing that trimmed blanks would take this as 345.
    row("blank after", "345 ");
    row("fraction", "34.5");
    // Made of digits only, but beyond 2147483647, the largest qint32.
    row("too large", "99999999999");
  }
  // The bad text arrives by both routes: first as the answer to the request that follows a new
  // name, then as a selection count on the open link. In the first case the name is still shown
  // but the links stay shut; in the second the last good figure stays.
  void aCountThatIsNoNumberChangesNothing() {
    QFETCH(QString, count);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    // Set without a notification, so the window first meets the text when the changed name makes
    // it ask for the count.
    f.peer.items["Count"] = count;
    f.peer.change("Name", "CRAMBIN");
    QCOMPARE(panel(f),
             (QStringList{"Molecule Name: CRAMBIN", "Atoms Selected: 0/0", "Pick Atom: None"}));
    QCOMPARE(f.window->state().AtomCount, 0);
    QCOMPARE(f.window->ddePick().mode(), LinkMode::None);
    QCOMPARE(f.peer.subscriptions(), QStringList{"Name"});

    // Once the molecule is there, a selection count that is no number leaves the line.
    f.loadMolecule("CRAMBIN", 345);
    f.peer.change("Count", count);
    QCOMPARE(f.find<QLabel>("labSelectedCount")->text(), QStringLiteral("Atoms Selected: 345/345"));
    QCOMPARE(statusModes(f), kMoleculePresent);
  }

  void aFailedCountRequestChangesNothing() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    // With no such item the request itself fails, unlike the rows above, where it succeeds with
    // unusable text.
    f.peer.items.remove("Count");
    f.peer.change("Name", "CRAMBIN");
    QCOMPARE(f.find<QLabel>("labSelectedCount")->text(), QStringLiteral("Atoms Selected: 0/0"));
    QCOMPARE(f.window->state().AtomCount, 0);
    QCOMPARE(f.peer.subscriptions(), QStringList{"Name"});
  }

  void picksShowOnThePickLine_data() {
    QTest::addColumn<bool>("selecting");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("wire");
    row("no pick mode", false, "GLY12:A.CA", "Pick Atom: GLY12:A.CA", QStringList{"request Pick"});
    row("select mode", true, "HOH301.O", "Pick Atom: HOH301.O",
        QStringList{"request Pick", "execute [select selected or HOH301.O]"});
    // Select mode is on here, yet nothing is executed: an empty pick must not turn into a select
    // command without an atom.
    row("empty pick", true, "", "Pick Atom: None", QStringList{"request Pick"});
  }
  void picksShowOnThePickLine() {
    QFETCH(bool, selecting);
    QFETCH(QString, pick);
    QFETCH(QString, shown);
    QFETCH(QStringList, wire);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("CRAMBIN", 345);
    // An earlier pick gives the line something to lose, so the empty row proves a return to None.
    // It comes before the mode is set and the log is marked, so it neither selects an atom nor
    // appears in the expected traffic.
    f.peer.change("Pick", "CYS3:A.SG");
    f.window->state().PickSelectMode = selecting;
    const qsizetype before = f.peer.log.size();
    const QStringList countAndName = panel(f).mid(0, 2);
    f.peer.change("Pick", pick);
    QCOMPARE(f.find<QLabel>("labPickAtom")->text(), shown);
    // The notification carries no value: the pick is fetched, and only a pick mode in force
    // (here picking atoms for the selection) does anything with it.
    QCOMPARE(f.logSince(before), wire);
    QCOMPARE(panel(f).mid(0, 2), countAndName);
  }

  void pickDispatchOrder_data() {
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("examine");
    QTest::addColumn<bool>("centre");
    // The handler is stored as int, so both sides of the comparison are cast from the enum.
    QTest::addColumn<int>("handler");
    using H = mainwindow::PickHandler;
    row("no mode", false, false, false, int(H::None));
    row("select", true, false, false, int(H::Select));
    row("examine", false, true, false, int(H::Examine));
    row("centre", false, false, true, int(H::Centre));
    // From here on several modes are set at once, which fixes the precedence: select, then
    // examine, then centre. With examine and centre both on, for example, examine gets the pick.
    row("select before centre", true, false, true, int(H::Select));
    row("select before examine", true, true, false, int(H::Select));
    row("examine before centre", false, true, true, int(H::Examine));
    row("all three", true, true, true, int(H::Select));
  }
  // Needs no window, since the choice depends only on the three flags of a state built here.
  void pickDispatchOrder() {
    QFETCH(bool, select);
    QFETCH(bool, examine);
    QFETCH(bool, centre);
    QFETCH(int, handler);
    vlink::SharedState state;
    state.PickSelectMode = select;
    state.PickExamineMode = examine;
    state.PickCentreMode = centre;
    QCOMPARE(int(mainwindow::choosePickHandler(state)), handler);
  }

  void countTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isCount");
    QTest::addColumn<int>("count");
    row("digits", "345", true, 345);
    row("zero", "0", true, 0);
    // A minus sign is accepted although a plus sign is not; the parser checks the form of the
    // number and not whether it makes sense as a count of atoms.
    row("negative", "-5", true, -5);
    row("largest", "2147483647", true, 2147483647);
    // One more than the largest qint32: refused rather than wrapped round to a negative number.
    row("beyond 32 bits", "2147483648", false, 0);
    row("plus sign", "+5", false, 0);
    row("blank before", " 5", false, 0);
    row("hexadecimal", "0x10", false, 0);
    row("empty", "", false, 0);
  }
  void countTexts() {
    QFETCH(QString, text);
    QFETCH(bool, isCount);
    QFETCH(int, count);
    const std::optional<qint32> parsed = mainwindow::parseCount(text);
    QCOMPARE(parsed.has_value(), isCount);
    // Refused texts have no value to read, and dereferencing an empty optional is undefined; the 0
    // in their rows is only a filler.
    if (isCount) QCOMPARE(*parsed, count);
  }

  // The items are greyed when the menu opens, not when the molecule changes. Each stage therefore
  // changes the molecule with the menu closed, opens it, compares, and closes it again.
  void fileMenuGreysTheMoleculeItemsWithoutAMolecule() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    auto enabled = [&f](const QStringList& names) {
      QList<bool> states;
      for (const QString& name : names) states << f.find(name)->isEnabled();
      return states;
    };
    // The 6 is the length of kMoleculeItems; lists of different lengths never compare equal.
    const QList<bool> allOn(6, true);
    const QList<bool> allOff(6, false);
    QCOMPARE(enabled(kMoleculeItems), allOn);  // nothing is greyed before the menu opens

    QVERIFY(f.choose({"mnuFile"}));
    QCOMPARE(enabled(kMoleculeItems), allOff);
    QCOMPARE(enabled(kOtherFileItems), QList<bool>(kOtherFileItems.size(), true));
    f.closeMenus();

    f.loadMolecule("CRAMBIN", 345);
    QVERIFY(f.choose({"mnuFile"}));
    QCOMPARE(enabled(kMoleculeItems), allOn);
    f.closeMenus();

    f.loadMolecule("", 0);
    QVERIFY(f.choose({"mnuFile"}));
    QCOMPARE(enabled(kMoleculeItems), allOff);
    f.closeMenus();
    // Runs while no molecule is loaded: the export entries stay enabled where the File menu's
    // molecule items are grey.
    QVERIFY(f.choose({"mnuExport"}));
    for (QAction* item : f.find<QMenu>("mnuExport")->actions()) QVERIFY(item->isEnabled());
    f.closeMenus();
  }
};

}  // namespace testing

// Supplies main() with the application object the widgets need. The moc include below it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(testing::tst_MainWindowStatus)
#include "tst_mainwindow_status.moc"
