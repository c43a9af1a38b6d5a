// SPDX-License-Identifier: BSD-3-Clause
// What every menu item of the main window sends to the viewer, the file choices behind the
// File and Export items, dropped files, the command-line history, Help and Exit.
#include "support/DriveModal.h"
#include "support/MainWindowFixture.h"
#include "support/Rows.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>

using Purpose = platform::FileDialogRequest::Purpose;

namespace {

// The four other representations are switched off before the sticks are drawn, all in one line to
// the viewer. With Overlay ticked, the rows below expect only the last part, [wireframe 80].
const QString kStickReplacing =
    QStringLiteral("[spacefill off][ribbons off][dots off]") + "[backbone off][wireframe 80]";
// Spacefill is missing from the offs because the line itself sets it to 120 afterwards, and
// wireframe likewise ends at 40.
const QString kBallStickReplacing =
    QStringLiteral("[ribbons off][backbone off][dots off]") + "[wireframe 40][spacefill 120]";
// Differs from the Ball & Stick line only in the wireframe value, 1 instead of 40, so the two are
// easy to mix up in a failure report.
const QString kBallWireReplacing =
    QStringLiteral("[ribbons off][backbone off][dots off]") + "[wireframe 1][spacefill 120]";

// Puts commands into the form the peer's log has them in: "[zap]" becomes "execute [zap]". An
// empty list stays empty, which is how a row states that nothing at all may be sent.
QStringList executed(const QStringList& commands) {
  QStringList lines;
  for (const QString& command : commands) lines << "execute " + command;
  return lines;
}

// What the box that refuses a file name showed, answered with its OK.
struct RefusalSeen {
  // Stays empty until a modal has been seen, so a test can also wait on it to learn that the box
  // came up.
  QString name;
  QString text;
};
// The returned function keeps a reference to seen, so the caller's RefusalSeen has to outlive the
// modal run it is handed to.
std::function<void(QWidget*)> answerRefusal(RefusalSeen& seen) {
  return [&seen](QWidget* modal) {
    // Noted before the type is known: if some other dialog comes up, the later comparison of the
    // name reports which one it was.
    seen.name = modal->objectName();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen.text = box->text();
      testing::click(box->button(QMessageBox::Ok));
    }
  };
}

// Drags one set of data onto the command line, as a file manager would, and drops it there.
bool dropOn(QWidget* target, const QMimeData& data) {
  const QPoint place = target->rect().center();
  // The event only points at the data and does not own it, so the caller has to keep the data
  // alive through both events.
  QDragEnterEvent enter(place, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  // A widget that declines the enter gets no drop in a real drag either, so the attempt ends here
  // and counts as not taken.
  if (!enter.isAccepted()) return false;
  // Sent after the enter because Qt directs a drop to the widget that accepted the drag. The left
  // button and no modifiers match the enter, as in one unbroken gesture.
  QDropEvent drop(QPointF(place), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

// The caller owns the result; the tests hold it in a unique_ptr. An empty list is allowed and
// gives data that names no file.
QMimeData* filesData(const QList<QUrl>& urls) {
  auto* data = new QMimeData;
  data->setUrls(urls);
  return data;
}

}  // namespace

namespace testing {

// Qt Test calls each slot once per row of the slot with the same name plus _data, or once if there
// is none. Every test builds its own fixture, so the log, the queued file answers and the history
// start afresh and rows can run in any order.
class tst_MainWindowCommands : public QObject {
  Q_OBJECT

 private slots:
  // overlayClicks is how often Overlay is chosen beforehand, clicks how often the item itself is
  // chosen, and sent the complete list of commands expected from those clicks together.
  void directItems_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<int>("overlayClicks");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("toggle");
    QTest::addColumn<QStringList>("sent");
    // An item without a check mark, chosen once. The local name hides the shared helper, so that
    // one has to be written testing::row here and in the strands loop below.
    auto row = [](const char* name, QStringList path, QStringList sent, int overlayClicks = 0) {
      testing::row(name, path, overlayClicks, 1, false, sent);
    };
    // An item with a check mark, chosen twice: the first click ticks it and the second unticks it,
    // so sent lists the "on" command and then the "off" command.
    auto toggle = [](const char* name, QStringList path, QStringList sent) {
      testing::row(name, path, 0, 2, true, sent);
    };
    row("Clipboard", {"mnuFile", "mnuClipboard"}, {"[clipboard]"});
    row("Print", {"mnuFile", "mnuPrint"}, {"[print]"});
    row("Close", {"mnuFile", "mnuClose"}, {"[zap]"});
    row("Information", {"mnuFile", "mnuInfo"}, {"[show information]"});
    row("Sequence", {"mnuFile", "mnuSeq"}, {"[show sequence]"});
    row("Structure", {"mnuFile", "mnuStruct"}, {"[structure]"});
    row("Renumber", {"mnuFile", "mnuRenum"}, {"[renumber]"});
    row("Select All", {"mnuEdit", "mnuSelAll"}, {"[select all]"});
    row("Reset View", {"mnuEdit", "mnuReset"}, {"[reset]"});
    // Both commands travel in a single line, so the list has one entry; two separate sends would
    // fail.
    row("ReCentre", {"mnuEdit", "mnuCentre"}, {"[translate x 0][translate y 0]"});
    row("Stick Bonds", {"mnuDisplay", "mnuDispStick"}, {kStickReplacing});
    // One click ticks Overlay, so the offs are dropped and the sticks are added to what is already
    // drawn.
    row("Stick Bonds, overlay", {"mnuDisplay", "mnuDispStick"}, {"[wireframe 80]"}, 1);
    // Two clicks leave Overlay unticked again, so the full replacing line is expected, as if it
    // had not been touched.
    row("Stick Bonds, overlay off again", {"mnuDisplay", "mnuDispStick"}, {kStickReplacing}, 2);
    row("Ball & Stick", {"mnuDisplay", "mnuBallStick"}, {kBallStickReplacing});
    row("Ball & Stick, overlay", {"mnuDisplay", "mnuBallStick"}, {"[wireframe 40][spacefill 120]"},
        1);
    row("Ball & Wire", {"mnuDisplay", "mnuBallWire"}, {kBallWireReplacing});
    row("Ball & Wire, overlay", {"mnuDisplay", "mnuBallWire"}, {"[wireframe 1][spacefill 120]"}, 1);
    toggle("SSBonds", {"mnuDisplay", "mnuDispSSBond"}, {"[ssbonds on]", "[ssbonds off]"});
    toggle("HBonds", {"mnuDisplay", "mnuDispHBond"}, {"[hbonds on]", "[hbonds off]"});
    // Overlay only changes what the three bond items send later. With an empty list, neither of
    // its two clicks may leave a trace in the log.
    toggle("Overlay sends nothing", {"mnuDisplay", "mnuOverlay"}, {});
    row("By Atom Type", {"mnuColour", "mnuColCPK"}, {"[colour cpk]"});
    row("Amino Colours", {"mnuColour", "mnuColRes", "mnuColAmino"}, {"[colour amino]"});
    row("Shapely Colours", {"mnuColour", "mnuColRes", "mnuColShapely"}, {"[colour shapely]"});
    row("By Residue Number", {"mnuColour", "mnuColGroup"}, {"[colour group]"});
    row("By Chain", {"mnuColour", "mnuColChain"}, {"[colour chain]"});
    row("By Structure", {"mnuColour", "mnuStructure"}, {"[colour structure]"});
    row("By Temperature", {"mnuColour", "mnuColTemp"}, {"[colour temperature]"});
    row("By PDB Records", {"mnuColour", "mnuColUser"}, {"[colour user]"});
    row("By HBond Offset", {"mnuColour", "mnuColOffset"}, {"[colour hbonds type]"});
    toggle("Co-ord Axes", {"mnuOptions", "mnuAxes"}, {"[set axes on]", "[set axes off]"});
    toggle("Bounding Box", {"mnuOptions", "mnuBound"}, {"[set boundbox on]", "[set boundbox off]"});
    toggle("Unit Cell", {"mnuOptions", "mnuCell"}, {"[set unitcell on]", "[set unitcell off]"});
    toggle("Fill Unit Cell", {"mnuOptions", "mnuFillCell"}, {"[symmetry cell]", "[symmetry off]"});
    row("Mouse Vormak", {"mnuOptions", "mnuMouse", "mnuMouseR"}, {"[set mouse vormak]"});
    row("Mouse Quanta", {"mnuOptions", "mnuMouse", "mnuMouseQ"}, {"[set mouse quanta]"});
    row("Mouse Insight", {"mnuOptions", "mnuMouse", "mnuMouseI"}, {"[set mouse insight]"});
    // The number in the item's name is the strand count itself and not a position in the menu:
    // mnuStrandSet_9 is the sixth entry and sends [set strands 9].
    for (int strands : {1, 2, 3, 4, 5, 9}) {
      const QString name = QString::number(strands);
      // qPrintable points into a temporary string that lives until the end of this statement, so
      // the pointer must not be kept in a variable for later use.
      testing::row(qPrintable("Strands " + name),
                   QStringList{"mnuOptions", "mnuStrandS", "mnuStrandSet_" + name}, 0, 1, false,
                   QStringList{"[set strands " + name + "]"});
    }
    row("SSBonds Sidechain", {"mnuOptions", "mnuSSOpt", "mnuSOptS"}, {"[set ssbonds sidechain]"});
    row("SSBonds Backbone", {"mnuOptions", "mnuSSOpt", "mnuSOptB"}, {"[set ssbonds backbone]"});
    // The comparison is exact, so putting brackets round this line in the window makes the row
    // fail, although its Backbone neighbour has them.
    row("HBonds Sidechain goes without brackets", {"mnuOptions", "mnuHOpt", "mnuHOptS"},
        {"set hbonds sidechain"});
    row("HBonds Backbone", {"mnuOptions", "mnuHOpt", "mnuHOptB"}, {"[set hbonds backbone]"});
  }
  void directItems() {
    QFETCH(QStringList, path);
    QFETCH(int, overlayClicks);
    QFETCH(int, clicks);
    QFETCH(bool, toggle);
    QFETCH(QStringList, sent);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("1CRN", 327);  // the molecule items are greyed without one
    // Done before the log is marked, so that only the item under test is measured.
    for (int i = 0; i < overlayClicks; ++i) QVERIFY(f.choose({"mnuDisplay", "mnuOverlay"}));
    // Starting and loading have their own exchange with the viewer; whatever is in the log up to
    // this point is left out of the comparison.
    const qsizetype before = f.peer.log.size();
    // The last name in the path is the item itself; those before it are the menus that lead there.
    QAction* item = f.find(path.last());
    QVERIFY(item);
    // Catches both a flag that lost its check mark and a plain command that gained one.
    QCOMPARE(item->isCheckable(), toggle);
    for (int click = 1; click <= clicks; ++click) {
      QVERIFY(f.choose(path));
      // Counting starts at 1 from an unticked item, so the mark is set after odd clicks and gone
      // after even ones.
      if (toggle) QCOMPARE(item->isChecked(), click % 2 == 1);
    }
    // The log holds requests of other kinds too, so an extra query to the viewer fails here just
    // as an extra command does.
    QCOMPARE(f.logSince(before), executed(sent));
  }

  // A filter is a chain of "caption|patterns" pairs, and filterIndex counts the pairs from 1: in
  // the scripts filter, 1 is Vormak Script and 2 is MolScript Script. The text is compared letter
  // for letter, including the case of the patterns.
  void fileDialogs_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<bool>("writes");
    const QString graphics = "Select Graphics Output File";
    const QString scripts = "Vormak Script|*.vmk;*.spt;*.txt|MolScript Script|*.spt;*.txt";
    row("Open", QStringList{"mnuFile", "mnuOpen"}, "Select Molecular Coordinate File",
        "Brookhaven Databank|*.PDB;*.ENT|Alchemy File Format|*.ALC;*.MOL|"
        "Sybyl MOL2 Format|*.SYB;*.MOL;*.MOL2|"
        "MDL Mol File Format|*.MDL;*.MOL;*.SDF|"
        "MSC (XMol) XYZ Format|*.XYZ|All Files|*",
        1, false);
    row("Run Script", QStringList{"mnuFile", "mnuScript"}, "Select Vormak Script File",
        "Vormak Script File|*.VMK;*.SPT", 1, false);
    row("Save As", QStringList{"mnuFile", "mnuSave"}, "Select Molecular Coordinate Output File",
        "Brookhaven Databank|*.pdb;*.ent|Alchemy File Format|*.alc;*.mol", 1, true);
    row("Raster PostScript", QStringList{"mnuExport", "mnuExportImage_0"}, graphics,
        "Colour PostScript|*.PS;*.EPS|Mono PostScript|*.PS;*.EPS", 1, true);
    row("Vector PostScript", QStringList{"mnuExport", "mnuExportImage_1"}, graphics,
        "Vector PostScript|*.PS;*.EPS|Cartoon PostScript|*.PS;*.EPS", 1, true);
    row("GIF", QStringList{"mnuExport", "mnuExportImage_2"}, graphics, "CompuServe GIF|*.GIF", 1,
        true);
    row("PPM", QStringList{"mnuExport", "mnuExportImage_3"}, graphics, "Raw Portable Pixmap|*.PPM",
        1, true);
    row("Sun", QStringList{"mnuExport", "mnuExportImage_4"}, graphics,
        "RLE Sun Rasterfile|*.RAS;*.IM8|Sun Rasterfile|*.RAS;*.IM8", 1, true);
    row("BMP", QStringList{"mnuExport", "mnuExportImage_5"}, graphics, "Microsoft Bitmap|*.BMP", 1,
        true);
    row("PNG", QStringList{"mnuExport", "mnuExportImage_6"}, graphics, "PNG Image|*.PNG", 1, true);
    row("Vormak Script", QStringList{"mnuExport", "mnuExportScript_0"}, graphics, scripts, 1, true);
    // Both script items offer the same two entries and differ only in the one preselected, so the
    // index is the only thing that tells their dialogs apart.
    row("MolScript Script preselects its entry", QStringList{"mnuExport", "mnuExportScript_1"},
        graphics, scripts, 2, true);
  }
  // Each dialog asks as its item says; cancelling it sends nothing at all.
  void fileDialogs() {
    QFETCH(QStringList, path);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(int, filterIndex);
    QFETCH(bool, writes);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("1CRN", 327);
    const qsizetype before = f.peer.log.size();
    // No answer has been queued in f.files, so the dialog comes back as cancelled.
    QVERIFY(f.choose(path));
    // Has to come before constFirst, which needs a list with something in it; a failed comparison
    // leaves the test at once. It also rules out a second dialog.
    QCOMPARE(f.files.requests.size(), 1);
    const platform::FileDialogRequest& asked = f.files.requests.constFirst();
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.filter, filter);
    QCOMPARE(asked.filterIndex, filterIndex);
    // Tells a dialog that picks an existing file from one that names a file to write.
    QCOMPARE(asked.purpose, writes ? Purpose::Write : Purpose::Read);
    QCOMPARE(f.logSince(before), QStringList());
  }

  // filterIndex is the entry the user leaves selected in the dialog. It decides the format, except
  // under All Files, entry 6 of Open, where the extension decides.
  void chosenFiles_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("sent");
    const QStringList open{"mnuFile", "mnuOpen"};
    const QString ent = "/data/1crn.ent";
    // These five rows give the same .ent name under five entries. Only the word after "load"
    // changes, which shows that the extension plays no part here.
    row("Open, Brookhaven", open, ent, 1, "[load pdb /data/1crn.ent]");
    row("Open, Alchemy", open, ent, 2, "[load alchemy /data/1crn.ent]");
    row("Open, Sybyl", open, ent, 3, "[load mol2 /data/1crn.ent]");
    row("Open, MDL", open, ent, 4, "[load mdl /data/1crn.ent]");
    row("Open, XYZ decides over the extension", open, ent, 5, "[load xyz /data/1crn.ent]");
    // Entry 6 falls back on the extension without regard to case: .Mol2 gives mol2, while the name
    // itself is sent as it was chosen.
    row("Open, all files, by the extension", open, "/data/phe.Mol2", 6,
        "[load mol2 /data/phe.Mol2]");
    // The .gz is passed over and the extension before it counts, so 1crn.cif.gz is loaded as cif,
    // with its full name.
    row("Open, all files, compressed mmCIF", open, "/data/1crn.cif.gz", 6,
        "[load cif /data/1crn.cif.gz]");
    row("Open, all files, unknown extension read as pdb", open, "/data/1crn.txt", 6,
        "[load pdb /data/1crn.txt]");
    row("Open, blanks go unquoted", open, "/home/u/my molecules/a b.pdb", 1,
        "[load pdb /home/u/my molecules/a b.pdb]");
    // The selection is reset in the same line as the script, so the two reach the viewer together.
    row("Run Script", QStringList{"mnuFile", "mnuScript"}, "/data/show.vmk", 1,
        "[script /data/show.vmk][select all]");
    const QStringList save{"mnuFile", "mnuSave"};
    row("Save, Brookhaven", save, "/out/m.pdb", 1, "[save pdb /out/m.pdb]");
    row("Save, Alchemy", save, "/out/m.alc", 2, "[save alchemy /out/m.alc]");
    // Builds the path to an export item from its number: image(4) leads to mnuExportImage_4, the
    // Sun item.
    const auto image = [](int index) {
      return QStringList{"mnuExport", "mnuExportImage_" + QString::number(index)};
    };
    row("Raster, colour", image(0), "/out/p.ps", 1, "[write ps /out/p.ps]");
    row("Raster, mono", image(0), "/out/p.ps", 2, "[write monops /out/p.ps]");
    // Both vector entries write the same format, vectps. What the user chose goes in the setting
    // sent ahead of it: on for entry 1, off for entry 2.
    row("Vector", image(1), "/out/v.eps", 1, "[set vectps on][write vectps /out/v.eps]");
    row("Vector, cartoon", image(1), "/out/v.eps", 2, "[set vectps off][write vectps /out/v.eps]");
    row("GIF", image(2), "/out/g.gif", 1, "[write gif /out/g.gif]");
    row("PPM", image(3), "/out/g.ppm", 1, "[write ppm /out/g.ppm]");
    row("Sun, RLE", image(4), "/out/s.ras", 1, "[write sunrle /out/s.ras]");
    row("Sun", image(4), "/out/s.ras", 2, "[write sun /out/s.ras]");
    row("BMP", image(5), "/out/b.bmp", 1, "[write bmp /out/b.bmp]");
    const QStringList vormak{"mnuExport", "mnuExportScript_0"};
    const QStringList molscript{"mnuExport", "mnuExportScript_1"};
    row("Vormak Script", vormak, "/out/s.spt", 1, "[write script /out/s.spt]");
    // The entry left selected in the dialog outweighs the menu item that opened it, and the
    // MolScript item below shows the same in reverse.
    row("Vormak Script item, MolScript entry", vormak, "/out/s.spt", 2,
        "[write molscript /out/s.spt]");
    row("MolScript Script", molscript, "/out/s.spt", 2, "[write molscript /out/s.spt]");
    row("MolScript Script item, Vormak entry", molscript, "/out/s.spt", 1,
        "[write script /out/s.spt]");
  }
  void chosenFiles() {
    QFETCH(QStringList, path);
    QFETCH(QString, fileName);
    QFETCH(int, filterIndex);
    QFETCH(QString, sent);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("1CRN", 327);
    // Counted in executes() and not in the whole log, so queries to the viewer do not matter here.
    // The position is only valid for that same list.
    const qsizetype before = f.peer.executes().size();
    // Queued before the item is chosen, because the dialog is asked and answered while choose is
    // still running.
    f.files.answers << platform::FileDialogResult{fileName, filterIndex};
    QVERIFY(f.choose(path));
    QCOMPARE(f.peer.executes().mid(before), QStringList{sent});
  }

  // Names go into a bracketed command unquoted, so a bracket in the name would end it early. The
  // first row, pasted into [load pdb ...], would read as three commands: [load pdb /data/a], [zap]
  // and [load pdb b.pdb].
  void namesThatWouldBreakTheCommandAreRefused_data() {
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("shown");
    row("Open, brackets", QStringList{"mnuFile", "mnuOpen"}, "/data/a][zap][load pdb b.pdb",
        "/data/a][zap][load pdb b.pdb");
    // The brackets here are balanced and the name is an ordinary one, yet it is refused as well.
    row("Run Script, opening bracket", QStringList{"mnuFile", "mnuScript"}, "/data/s[1].vmk",
        "/data/s[1].vmk");
    // A control character is shown as the replacement character U+FFFD, so the user can see where
    // in the name it sits.
    row("Save As, new line", QStringList{"mnuFile", "mnuSave"}, "/out/one\ntwo.pdb",
        "/out/one\uFFFDtwo.pdb");
    row("Export, tab", QStringList{"mnuExport", "mnuExportImage_2"}, "/out/a\tb.gif",
        "/out/a\uFFFDb.gif");
    // The hex escape ends at the dot, which is no hex digit; a name going on with a letter from a
    // to f would be swallowed into it.
    row("Export script, delete character", QStringList{"mnuExport", "mnuExportScript_0"},
        "/out/a\x7f.spt", "/out/a\uFFFD.spt");
  }
  void namesThatWouldBreakTheCommandAreRefused() {
    QFETCH(QStringList, path);
    QFETCH(QString, fileName);
    QFETCH(QString, shown);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("1CRN", 327);
    const qsizetype before = f.peer.log.size();
    f.files.answers << platform::FileDialogResult{fileName, 1};
    RefusalSeen refusal;
    // The box holds up choose until the second function has pressed OK. The inner QVERIFY leaves
    // only the lambda when it fails, and the outer one fails if no box appeared.
    QVERIFY(testing::driveModal([&] { QVERIFY(f.choose(path)); }, answerRefusal(refusal)));
    QCOMPARE(refusal.name, QStringLiteral("FileNameRefused"));
    QVERIFY2(refusal.text.contains(shown), qPrintable(refusal.text));
    // The refusal comes before anything is sent, so the log has to be exactly as long as it was.
    QCOMPARE(f.logSince(before), QStringList());
  }

  // The script may change the molecule whatever the viewer answers, so the name is asked for
  // again, and the panel follows it even when the name stayed the same.
  void runScriptRefreshesThePanel_data() {
    QTest::addColumn<bool>("refused");
    row("accepted", false);
    row("refused", true);
  }
  void runScriptRefreshesThePanel() {
    QFETCH(bool, refused);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("1CRN", 327);
    const QString script = "[script /data/grow.vmk][select all]";
    // The refused entry is the whole line, both commands together, just as it is sent.
    if (refused) f.peer.refused = {script};
    // Plays a script that doubles the atoms from 327 to 654 while the name stays 1CRN. Set after
    // the load, so that the panel starts from the old count and has something to catch up with.
    f.peer.onExecute = [&f](const QString&) { f.peer.items["Count"] = "654"; };
    f.files.answers << platform::FileDialogResult{"/data/grow.vmk", 1};
    const qsizetype before = f.peer.log.size();
    QVERIFY(f.choose({"mnuFile", "mnuScript"}));
    const QStringList wire = f.logSince(before);
    // value() gives an empty string beyond the end of the list, so a request that was not made
    // shows up as a failed comparison and not as an access out of range.
    QCOMPARE(wire.value(0), "execute " + script);
    // The order matters: a name asked for before the script ran would describe the old molecule.
    // Later requests are not compared.
    QCOMPARE(wire.value(1), QStringLiteral("request Name"));
    // The panel can only show 654 if it asked for the count again after the script, in the refused
    // row too.
    QCOMPARE(f.find<QLabel>("labSelectedCount")->text(), QStringLiteral("Atoms Selected: 654/654"));
  }

  // The check mark follows the item's own state: a viewer that refuses to pack the cell (a
  // molecule without symmetry) leaves it ticked, and the next click asks for the atoms again.
  void fillUnitCellIgnoresARefusal() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("1CRN", 327);
    // Only the command that packs the cell is refused; [symmetry off] goes through normally.
    f.peer.refused = {"[symmetry cell]"};
    QAction* item = f.find("mnuFillCell");
    QVERIFY(item);
    const qsizetype before = f.peer.log.size();
    QVERIFY(f.choose({"mnuOptions", "mnuFillCell"}));
    // If the refusal cleared the mark, the second click would tick the item again and send
    // [symmetry cell] twice.
    QVERIFY(item->isChecked());
    QVERIFY(f.choose({"mnuOptions", "mnuFillCell"}));
    QVERIFY(!item->isChecked());
    QCOMPARE(f.logSince(before), executed({"[symmetry cell]", "[symmetry off]"}));
  }

  // The extension is taken from the file name alone, without regard to case and with a final .gz
  // removed first. What is not recognised is read as pdb.
  void droppedFilesLoadByTheirExtension_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("sent");
    row("pdb in capitals", "/d/A.PDB", "[load pdb /d/A.PDB]");
    row("ent", "/d/b.ent", "[load pdb /d/b.ent]");
    row("alc", "/d/c.alc", "[load alchemy /d/c.alc]");
    row("mol2", "/d/d.mol2", "[load mol2 /d/d.mol2]");
    row("syb", "/d/e.Syb", "[load mol2 /d/e.Syb]");
    row("mdl", "/d/f.mdl", "[load mdl /d/f.mdl]");
    // The Open dialog lists *.mol under Alchemy, Sybyl and MDL alike; where the extension alone
    // decides, it means mdl.
    row("mol", "/d/g.mol", "[load mdl /d/g.mol]");
    row("sdf", "/d/h.sdf", "[load mdl /d/h.sdf]");
    row("xyz", "/d/i.xyz", "[load xyz /d/i.xyz]");
    row("cif", "/d/j.cif", "[load cif /d/j.cif]");
    row("mmcif", "/d/j.MMCIF", "[load cif /d/j.MMCIF]");
    row("gz is put aside", "/d/1abc.pdb.gz", "[load pdb /d/1abc.pdb.gz]");
    row("gz of a mol2", "/d/m.mol2.GZ", "[load mol2 /d/m.mol2.GZ]");
    row("another extension", "/d/j.txt", "[load pdb /d/j.txt]");
    // Without the .gz only "a" is left, which has no extension, so the fallback to pdb applies.
    row("only gz", "/d/a.gz", "[load pdb /d/a.gz]");
    // Looking for the last dot in the whole path would find the one in the folder and miss that
    // README has no extension.
    row("a dot in a folder", "/d.xyz/README", "[load pdb /d.xyz/README]");
    row("no extension", "/d/README", "[load pdb /d/README]");
    row("blanks go unquoted", "/my files/k l.xyz", "[load xyz /my files/k l.xyz]");
  }
  void droppedFilesLoadByTheirExtension() {
    QFETCH(QString, fileName);
    QFETCH(QString, sent);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    const qsizetype before = f.peer.log.size();
    // Lives until the end of the test, well past both drag events that point at it.
    const std::unique_ptr<QMimeData> data(filesData({QUrl::fromLocalFile(fileName)}));
    QVERIFY(dropOn(f.find<QLineEdit>("txtCommandLine"), *data));
    // Loading starts only after the drop has returned, so the log is polled until the command
    // arrives.
    QTRY_COMPARE(f.logSince(before), executed({sent}));
    // A line edit normally inserts what is dropped on it as text; here the file must be loaded
    // without its address ending up in the command line.
    QCOMPARE(f.find<QLineEdit>("txtCommandLine")->text(), QString());
  }

  void droppedNameThatWouldBreakTheCommandIsRefused() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    const qsizetype before = f.peer.log.size();
    const std::unique_ptr<QMimeData> data(filesData({QUrl::fromLocalFile("/d/x][zap.pdb")}));
    RefusalSeen refusal;
    // The file is loaded once the drop is over, so the refusal follows it.
    QVERIFY(testing::driveModal(
        [&] {
          // Dropped on a label this time, so the panel around the command line has to take files
          // as well.
          QVERIFY(dropOn(f.find<QLabel>("labPickAtom"), *data));
          // Keeps the event loop running until the delayed load has raised the box and
          // answerRefusal has noted its name; returning earlier would end the run before there was
          // a box.
          QTRY_VERIFY(!refusal.name.isEmpty());
        },
        answerRefusal(refusal)));
    QVERIFY(refusal.text.contains("/d/x][zap.pdb"));
    QCOMPARE(f.logSince(before), QStringList());
  }

  void dropsOfOtherThingsAreNotTaken_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    row("two files", QList<QUrl>{QUrl::fromLocalFile("/d/a.pdb"), QUrl::fromLocalFile("/d/b.pdb")});
    // It points at a .pdb, but only files on this machine are taken.
    row("a web address", QList<QUrl>{QUrl("https://example.org/a.pdb")});
    row("no file", QList<QUrl>{});
  }
  void dropsOfOtherThingsAreNotTaken() {
    QFETCH(QList<QUrl>, urls);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    const qsizetype before = f.peer.log.size();
    const std::unique_ptr<QMimeData> data(filesData(urls));
    // True whether the drag is declined on entering or only when dropped.
    QVERIFY(!dropOn(f.find<QLineEdit>("txtCommandLine"), *data));
    // Accepted files are loaded after the drop is over, so a load started by mistake needs a
    // moment to reach the log; comparing at once would miss it.
    QTest::qWait(20);
    QCOMPARE(f.logSince(before), QStringList());
  }

  // Before the keys of each row, the test enters "[select all]", an empty line and "[colour cpk]".
  // writing is what stands in the box, not yet sent, when the first key is pressed.
  void commandLineHistory_data() {
    QTest::addColumn<QString>("writing");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("shown");
    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    row("Up recalls the newest", "", QList<int>{up}, "[colour cpk]");
    // The second Up lands directly on [select all], so the empty line entered in between was not
    // kept in the history.
    row("Up again goes further back", "", QList<int>{up, up}, "[select all]");
    row("Up stops at the oldest", "", QList<int>{up, up, up}, "[select all]");
    row("Down walks forward", "", QList<int>{up, up, down}, "[colour cpk]");
    // The unfinished line is put aside when the walk begins. The keys show [colour cpk], [select
    // all], [colour cpk] and then [spacefill again.
    row("Down past the newest gives the line back", "[spacefill", QList<int>{up, up, down, down},
        "[spacefill");
    row("Down without a walk leaves the line", "[spacefill", QList<int>{down}, "[spacefill");
  }
  void commandLineHistory() {
    QFETCH(QString, writing);
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    auto* box = f.find<QLineEdit>("txtCommandLine");
    for (const char* typed : {"[select all]", "", "[colour cpk]"}) {
      QTest::keyClicks(box, typed);
      // Return has to leave the box empty, or the next command would be typed on to the end of
      // this one.
      QTest::keyClick(box, Qt::Key_Return);
    }
    QTest::keyClicks(box, writing);
    // The table stores plain integers; the cast picks the keyClick that takes a key and not the
    // one that takes a character.
    for (int key : keys) QTest::keyClick(box, static_cast<Qt::Key>(key));
    QCOMPARE(box->text(), shown);
  }

  // tabs is the number of Tabs pressed one after the other. The first completes as far as the
  // fitting words agree, and further ones step through those words.
  void commandLineCompletion_data() {
    QTest::addColumn<QString>("writing");
    QTest::addColumn<int>("left");  // cursor steps back before the Tabs
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("shown");
    row("one word fits", "[spa", 0, 1, "[spacefill");
    row("capitals", "[SPA", 0, 1, "[spacefill");
    row("fetch", "[fet", 0, 1, "[fetch");
    row("symmetry", "[symm", 0, 1, "[symmetry");
    row("a picture's option", "[set supers", 0, 1, "[set supersample");
    row("the last word of the line", "[spacefill off][wire", 0, 1, "[spacefill off][wireframe");
    // The cursor starts behind the sixth character and three steps back put it right after "wi",
    // so that word is completed and "] 1" stays behind it.
    row("the word before the cursor", "[wi] 1", 3, 1, "[wireframe] 1");
    // Both select and selected fit. They agree on "select", so the first Tab stops there, the
    // second gives selected and the third returns to select.
    row("as far as the fitting words agree", "[sel", 0, 1, "[select");
    row("then the next one", "[sel", 0, 2, "[selected");
    row("and round again", "[sel", 0, 3, "[select");
    // shapely and show share no more than the "sh" already typed, so the first Tab would change
    // nothing; it puts in the first fitting word instead.
    row("no agreement: one by one", "[set sh", 0, 1, "[set shapely");
    row("no agreement, second Tab", "[set sh", 0, 2, "[set show");
    row("no word fits", "[zzz", 0, 1, "[zzz");
    row("after a blank", "[spacefill ", 0, 1, "[spacefill ");
    row("empty line", "", 0, 1, "");
  }
  void commandLineCompletion() {
    QFETCH(QString, writing);
    QFETCH(int, left);
    QFETCH(int, tabs);
    QFETCH(QString, shown);
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    auto* box = f.find<QLineEdit>("txtCommandLine");
    QTest::keyClicks(box, writing);
    for (int step = 0; step < left; ++step) QTest::keyClick(box, Qt::Key_Left);
    for (int tab = 0; tab < tabs; ++tab) QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->text(), shown);
    // Tab normally moves the focus to the next control. The box has to keep it even when no word
    // fits, as in the last three rows.
    QVERIFY(box->hasFocus());
  }

  void completedLineIsSentAsShown() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    auto* box = f.find<QLineEdit>("txtCommandLine");
    QTest::keyClicks(box, "[ribb");
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClicks(box, " off][dot");
    // Typing after the first Tab ends that completion, so this one starts anew with "dot" and does
    // not go on stepping through words for "ribb".
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClicks(box, " off]");
    QTest::keyClick(box, Qt::Key_Return);
    // Skips the first command, which the window sends by itself at the start, so only what was
    // typed is compared.
    QCOMPARE(f.peer.executes().mid(1), QStringList{"[ribbons off][dots off]"});
  }

  void recalledCommandIsSentAgainAndNothingOutlivesTheRun() {
    {
      testing::MainWindowFixture f;
      QVERIFY(f.start());
      auto* box = f.find<QLineEdit>("txtCommandLine");
      QTest::keyClicks(box, "[select all]");
      QTest::keyClick(box, Qt::Key_Return);
      QTest::keyClick(box, Qt::Key_Up);
      QTest::keyClick(box, Qt::Key_Return);
      // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
      // separator between macro arguments.
      QCOMPARE(f.peer.executes().mid(1), (QStringList{"[select all]", "[select all]"}));
      QCOMPARE(box->text(), QString());
    }
    // The inner block has already destroyed the first window, so anything Up recalled here would
    // have been kept outside it.
    testing::MainWindowFixture next;
    QVERIFY(next.start());
    auto* box = next.find<QLineEdit>("txtCommandLine");
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->text(), QString());
  }

  void userManualOpensTheManualBesideTheProgram_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("the desktop shows it") << true;
    QTest::newRow("no program can show it") << false;
  }

  // Where nothing can show the manual, a message says so and where the file is.
  void userManualOpensTheManualBesideTheProgram() {
    QFETCH(bool, shown);
    testing::MainWindowFixture f;
    // Decides whether opening the manual is reported as successful; set before the window starts.
    f.help.succeeds = shown;
    QVERIFY(f.start());
    QString told;
    // Not wrapped in QVERIFY as elsewhere, because no box is the right outcome when the manual
    // could be shown.
    const bool boxShown = testing::driveModal(
        [&] {
          QVERIFY(f.choose({"mnuHelp", "mnuManual"}));
        },
        [&](QWidget* modal) {
          if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told = box->text();
            testing::click(box->button(QMessageBox::Ok));
          }
        });
    // Holds for both rows: the manual is tried once, and a failure leads to the message and not to
    // a second attempt.
    QCOMPARE(f.help.opened, QStringList{"/opt/vorlix-gui/vorlix.html"});
    QCOMPARE(boxShown, !shown);
    if (!shown) QVERIFY2(told.contains("/opt/vorlix-gui/vorlix.html"), qPrintable(told));
  }

  void exitAsksTheViewerToQuitAndEnds() {
    testing::MainWindowFixture f;
    QVERIFY(f.start());
    // Has to be listening before Exit is chosen, as a spy records only what is emitted after it
    // was made.
    QSignalSpy ended(f.window.get(), &mainwindow::frmMainMenu::programEnded);
    const qsizetype before = f.peer.log.size();
    QVERIFY(f.choose({"mnuFile", "mnuExit"}));
    QCOMPARE(f.logSince(before), executed({"[quit]"}));
    // Exactly one: a second signal would end the program twice.
    QCOMPARE(ended.size(), 1);
  }
};

}  // namespace testing

// Supplies main with a QApplication, which widgets need. The .moc file is included below because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(testing::tst_MainWindowCommands)
#include "tst_mainwindow_commands.moc"
