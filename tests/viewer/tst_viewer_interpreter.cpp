// SPDX-License-Identifier: BSD-3-Clause
// The command interpreter on its own: no bus and no window.

#include "commands/interpreter.h"
#include "io/readers.h"
#include "io/writers.h"
#include "model/selection.h"
#include "render/projection.h"
#include "render/renderer.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vorlix;

namespace {

// The samples directory comes from the build as a string literal macro, so the compiler joins it
// with the file name into one path.
const QString kSample = QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb");
const QString kFixture = QStringLiteral(VIEWER_TEST_DATA "/fixture.pdb");

// The values of one item among the recorded itemChanged signals.
QStringList valuesOf(const QSignalSpy& spy, const QString& item) {
  // Values stay in the order they were announced and repeats are kept, so a test can check both
  // what an item became and how often it was announced.
  QStringList values;
  // Each recorded signal is a list of its arguments: the item's name at 0 and its new value at 1.
  for (const QList<QVariant>& args : spy)
    if (args.at(0).toString() == item) values.append(args.at(1).toString());
  return values;
}

// Sizes as the tests write them: "on" for the automatic size, else ångströms.
QString sizeText(float size) { return size == kAuto ? "on" : QString::number(size); }

// A colour of 0 has alpha 0 and stands for no colour set. Opaque black is 0xff000000, so it is not
// taken for "none" and comes out as "#000000".
QString colourText(QRgb c) { return c == 0 ? "none" : QColor::fromRgb(c).name(); }

// One aspect of the scene as text, about the first atom where it is per atom.
QString probe(const Scene& scene, const QString& what) {
  // The scene must hold at least one atom, as the styles are read at index 0 before the aspect is
  // looked at.
  const AtomStyle& s = scene.styles.at(0);
  const Options& o = scene.options;
  const View& v = scene.view;
  if (what == "representation") {
    // The order of this table is the order in the text, so a row must expect "wireframe:on
    // backbone:0.4" and not the reverse. Sizes of 0 are left out, and an atom with nothing shown
    // gives an empty string.
    QStringList shown;
    const std::pair<const char*, float> sizes[] = {
        {"wireframe", s.wireframe}, {"spacefill", s.spacefill}, {"backbone", s.backbone},
        {"ribbons", s.ribbons},     {"strands", s.strands},     {"dots", s.dots}};
    for (const auto& [name, size] : sizes)
      if (size != 0) shown << QStringLiteral("%1:%2").arg(name, sizeText(size));
    return shown.join(' ');
  }
  // This looks at the dots computed for the scene, while "representation" reads the dot size in
  // the atom's style, so the two can be checked apart.
  if (what == "dots drawn") return scene.dots.empty() ? "no" : "yes";
  // The background is an option of the whole scene; the other colours are those of the first atom.
  const std::pair<const char*, QRgb> colours[] = {
      {"atoms", s.colour},         {"bonds", s.bondColour},     {"backbone", s.backboneColour},
      {"ribbons", s.ribbonColour}, {"ssbonds", s.ssbondColour}, {"hbonds", s.hbondColour},
      {"dots", s.dotColour},       {"background", o.background}};
  for (const auto& [name, colour] : colours)
    if (what == QStringLiteral("colour %1").arg(name)) return colourText(colour);
  if (what == "lighting")
    return QStringLiteral("specular %1, power %2, ambient %3")
        .arg(o.specular ? "on" : "off")
        .arg(o.specularPower)
        .arg(o.ambient);
  if (what == "slab") return QStringLiteral("%1 %2").arg(o.slab ? "on" : "off", o.slabMode);
  if (what == "display") return o.displaySelected ? "selected" : "normal";
  if (what == "hourglass") return o.hourglass ? "on" : "off";
  // Selected atoms are marked with the value 1 in a list that runs parallel to the atoms.
  if (what == "count")
    return QString::number(std::count(scene.selected.begin(), scene.selected.end(), 1));
  if (what == "shift") return QStringLiteral("%1,%2").arg(v.shiftX).arg(v.shiftY);
  if (what == "rotation") {
    QStringList rows;
    // Rounding to three decimals goes through an integer, so a cosine left at 6e-17 prints as 0,
    // and a tiny negative value prints as 0 rather than -0. That lets quarter turns be written as
    // plain whole numbers.
    for (const auto& row : v.rotation)
      rows << QStringLiteral("%1,%2,%3")
                  .arg(qRound(row[0] * 1000) / 1000.0)
                  .arg(qRound(row[1] * 1000) / 1000.0)
                  .arg(qRound(row[2] * 1000) / 1000.0);
    return rows.join(';');
  }
  // The order of the answers matters: the whole molecule is tried first, so when all atoms are
  // selected the answer is "all" and not "selected". A single atom is named only if neither mean
  // fits.
  if (what == "centre") {
    const auto centroidOf = [&](bool selectedOnly) {
      Vec3 sum;
      int n = 0;
      for (std::size_t i = 0; i < scene.molecule.atoms.size(); ++i)
        if (!selectedOnly || scene.selected[i]) {
          sum = sum + scene.molecule.atoms[i].pos;
          ++n;
        }
      // With nothing selected n is 0, and the result is no finite point. Its distance from the
      // centre then fails the comparison, and the search goes on to the single atoms.
      return sum * (1.0 / n);
    };
    if ((v.centre - centroidOf(false)).length() < 1e-9) return "all";
    if ((v.centre - centroidOf(true)).length() < 1e-9) return "selected";
    // The first atom at the centre gives the name, so of two atoms in the same place the earlier
    // one is reported.
    for (int i = 0; i < int(scene.molecule.atoms.size()); ++i)
      if ((v.centre - scene.molecule.atoms[i].pos).length() < 1e-9)
        return scene.molecule.atomExpression(i);
    return "elsewhere";
  }
  // A misspelt aspect aborts the run instead of yielding a text that a test might compare. As
  // qFatal does not return, no value is needed after it.
  qFatal("no probe %s", qPrintable(what));
}

}  // namespace

namespace viewertest {

// Qt Test runs the private slots as tests and takes the rows for a test from the slot of the same
// name ending in _data. Tests share nothing but the temporary directory, because init replaces the
// interpreter each time.
class tst_ViewerInterpreter : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void splitting_data();
  void splitting();
  void sampleLoads();
  void loadAnnouncesNameEveryTime();
  void failedLoadKeepsTheMolecule();
  void zapEmptiesTheItems();
  void countFollowsTheSelection();
  void refusedCommandStopsTheString();
  void frontEndCommandsAreAccepted_data();
  void frontEndCommandsAreAccepted();
  void dialogCommandsChangeTheScene_data();
  void dialogCommandsChangeTheScene();
  void everyPickCentresOnItsAtom();
  void emptyStringsAreAnswered();
  void slabPlaneMovesWithinTheMolecule();
  void refusalsNameTheCommand_data();
  void refusalsNameTheCommand();
  void longRefusalsAreCut_data();
  void longRefusalsAreCut();
  void sizes_data();
  void sizes();
  void colourAppliesToTheSelection();
  void pickItems();
  void centreAndRotate();
  void informationAndSequence();
  void longChainNames_data();
  void longChainNames();
  void imagesAreWritten_data();
  void imagesAreWritten();
  void displaySelectedShowsYellowAndBlue();
  void writtenScriptRestoresTheScene();
  void savedFilesLoadAgain_data();
  void savedFilesLoadAgain();
  void pdbBeyondItsColumns_data();
  void pdbBeyondItsColumns();
  void scriptErrorsNameTheLine();
  void clipboardHoldsThePicture();

 private:
  // Goes through execute, the entry point that takes whole command strings, so splitting, running
  // and the status message are covered together.
  CommandResult run(const QString& text) { return interpreter_->execute(text); }

  std::unique_ptr<Interpreter> interpreter_;
  // Lives as long as the test object, so a file written by one test or row is still there for the
  // next. No test writes "missing.pdb", on which the failed load relies.
  QTemporaryDir dir_;
};

// Qt Test calls this before each test function and before each row of its data, so every row
// starts with an empty scene and default options.
void tst_ViewerInterpreter::init() {
  interpreter_ = std::make_unique<Interpreter>();
  // Pictures take this size when no other is set; the image and clipboard tests expect exactly 200
  // by 160.
  interpreter_->setViewSize(QSize(200, 160));
}

void tst_ViewerInterpreter::splitting_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("commands");
  // In the rows marked false the command list is a filler, because the test compares it for valid
  // text only.
  QTest::addColumn<bool>("valid");
  QTest::newRow("three") << "[ribbons off][backbone off][dots off]"
                         << QStringList{"ribbons off", "backbone off", "dots off"} << true;
  // Brackets nest: the inner pair belongs to the colour, so the command ends at the second closing
  // bracket and keeps "[255,0,0]" whole.
  QTest::newRow("nested colour") << "[select all][colour atoms [255,0,0]]"
                                 << QStringList{"select all", "colour atoms [255,0,0]"} << true;
  // Text that does not start with a bracket is one command as a whole, even when it has a
  // bracketed colour inside, as in the next row.
  QTest::newRow("unbracketed") << "set hbonds sidechain" << QStringList{"set hbonds sidechain"}
                               << true;
  QTest::newRow("unbracketed colour")
      << "colour atoms [1,2,3]" << QStringList{"colour atoms [1,2,3]"} << true;
  QTest::newRow("blanks between") << " [zap]  [reset] " << QStringList{"zap", "reset"} << true;
  // Empty text is valid and yields no commands, which is different from an error.
  QTest::newRow("empty") << "" << QStringList{} << true;
  // Once a string uses brackets, anything but blanks between them is an error.
  QTest::newRow("text outside") << "[zap] reset" << QStringList{} << false;
  QTest::newRow("unclosed") << "[zap][reset" << QStringList{} << false;
  QTest::newRow("extra close") << "[zap]]" << QStringList{} << false;
}

void tst_ViewerInterpreter::splitting() {
  QFETCH(QString, text);
  QFETCH(QStringList, commands);
  QFETCH(bool, valid);
  const SplitResult split = splitCommands(text);
  // The error text doubles as the verdict: an empty one means the split succeeded.
  QCOMPARE(split.error.isEmpty(), valid);
  if (valid) QCOMPARE(split.commands, commands);
}

void tst_ViewerInterpreter::sampleLoads() {
  const CommandResult r = run("[load pdb " + kSample + "]");
  QVERIFY2(r.accepted, qPrintable(r.message));
  QCOMPARE(*interpreter_->item("Name"), QStringLiteral("VORLIX SAMPLE PROTEIN"));
  QCOMPARE(*interpreter_->item("Count"), QStringLiteral("426"));
  // This refers to the interpreter's own molecule, not a copy; the selects further down leave it
  // in place, so its cell can still be read at the end.
  const Molecule& m = interpreter_->scene().molecule;
  QStringList chains;
  int helix = 0, sheet = 0;
  for (const Residue& r : m.residues) {
    if (!chains.contains(r.chain)) chains.append(r.chain);
    // Each comparison adds 1 or 0, which counts the residues of that structure. A residue has one
    // structure, so it cannot be counted in both sums.
    helix += r.structure == Structure::Helix;
    sheet += r.structure == Structure::Sheet;
  }
  QCOMPARE(chains, (QStringList{"A", "B"}));
  QCOMPARE(helix, 14 + 12);
  QCOMPARE(sheet, 14 - 1);  // residue 27 ends a strand and lies in the turn after it
  QVERIFY(run("[select ligand]").accepted);
  QCOMPARE(*interpreter_->item("Count"), QStringLiteral("9"));
  QVERIFY(run("[select water]").accepted);
  QCOMPARE(*interpreter_->item("Count"), QStringLiteral("24"));
  QVERIFY(m.cell.has_value());
}

void tst_ViewerInterpreter::loadAnnouncesNameEveryTime() {
  // The spy must be in place before the first load, or the first announcement of each item would
  // be missed.
  QSignalSpy spy(interpreter_.get(), &Interpreter::itemChanged);
  QVERIFY(run("[load " + kFixture + "]").accepted);  // the format from the extension
  QVERIFY(run("[load pdb " + kFixture + "]").accepted);
  QCOMPARE(valuesOf(spy, "Name"), (QStringList{"1FIX", "1FIX"}));
  // The count did not change with the second load, so it was announced once.
  QCOMPARE(valuesOf(spy, "Count"), QStringList{"75"});
  // One status for each execute, even though both loads end with the same molecule.
  QCOMPARE(valuesOf(spy, "Status").size(), 2);
}

void tst_ViewerInterpreter::failedLoadKeepsTheMolecule() {
  QVERIFY(run("[load pdb " + kFixture + "]").accepted);
  // Narrowing the selection first makes the check stronger: a count of 46 afterwards shows that
  // the selection survived too, since loading afresh would bring it back to 75.
  QVERIFY(run("[select protein]").accepted);
  const QString missing = dir_.filePath("missing.pdb");
  const CommandResult r = run("[load pdb " + missing + "]");
  QVERIFY(!r.accepted);
  QVERIFY2(r.message.startsWith("load pdb: " + missing), qPrintable(r.message));
  // The refusal is both returned to the caller and kept as the status, word for word.
  QCOMPARE(interpreter_->status(), r.message);
  QCOMPARE(*interpreter_->item("Name"), QStringLiteral("1FIX"));
  QCOMPARE(*interpreter_->item("Count"), QStringLiteral("46"));
  // A load without a path, and one whose format would have to come from the ending "txt", are
  // refused as well and leave the molecule alone.
  QVERIFY(!run("[load pdb ]").accepted);
  QVERIFY(!run("[load " + dir_.filePath("molecule.txt") + "]").accepted);
  QCOMPARE(*interpreter_->item("Name"), QStringLiteral("1FIX"));
}

void tst_ViewerInterpreter::zapEmptiesTheItems() {
  QVERIFY(run("[load pdb " + kFixture + "]").accepted);
  // Without a pick beforehand the Pick item would already be empty, and zap would have nothing to
  // clear. The spy comes after it, so it records what zap announces and not the pick.
  interpreter_->pickAtom(0);
  QSignalSpy spy(interpreter_.get(), &Interpreter::itemChanged);
  QVERIFY(run("[zap]").accepted);
  QCOMPARE(valuesOf(spy, "Name"), QStringList{""});
  QCOMPARE(valuesOf(spy, "Count"), QStringList{"0"});
  QCOMPARE(valuesOf(spy, "Pick"), QStringList{""});
  for (const char* item : {"Name", "Pick", "PickXYZ"})
    QCOMPARE(*interpreter_->item(item), QString());
  QCOMPARE(*interpreter_->item("Count"), QStringLiteral("0"));
  // An unknown item gives no value at all, whereas a known item with nothing to say gives an empty
  // string.
  QVERIFY(!interpreter_->item("Colour"));
}

void tst_ViewerInterpreter::countFollowsTheSelection() {
  QVERIFY(run("[load pdb " + kFixture + "]").accepted);
  QSignalSpy spy(interpreter_.get(), &Interpreter::itemChanged);
  QVERIFY(run("[select protein]").accepted);
  QVERIFY(run("[select selected or protein]").accepted);  // no change, no announcement
  // A command without a message of its own leaves the select's message as the status.
  QVERIFY(run("[select not selected][wireframe on]").accepted);
  // The fixture has 75 atoms: 46 are protein, and inverting that selection leaves 75 - 46 = 29.
  QCOMPARE(valuesOf(spy, "Count"), (QStringList{"46", "29"}));
  QCOMPARE(interpreter_->status(), QStringLiteral("29 atoms selected"));
  // The message of a select lasts for the string it is in. This next string has no message of its
  // own, so the status goes back to "Ready".
  QVERIFY(run("[wireframe off]").accepted);
  QCOMPARE(interpreter_->status(), QStringLiteral("Ready"));
}

void tst_ViewerInterpreter::refusedCommandStopsTheString() {
  QVERIFY(run("[load pdb " + kFixture + "]").accepted);
  const CommandResult r = run("[select none][write tiff picture.tif][select all]");
  QVERIFY(!r.accepted);
  // A count of 0 proves both halves: "select none" took effect, and "select all" after the refused
  // command did not run, as it would have given 75.
  QCOMPARE(*interpreter_->item("Count"), QStringLiteral("0"));  // what ran before stays done
}

void tst_ViewerInterpreter::frontEndCommandsAreAccepted_data() {
  QTest::addColumn<QString>("command");
  // These rows test acceptance and nothing more; what commands do to the scene is checked by the
  // dialog rows further down. The list mixes bracketed strings, a bare command and the empty
  // string, all of which go through the same entry point.
  const char* commands[] = {
      "[set menus off]",
      "[set menus on]",
      "[select all]",
      "[reset]",
      "[translate x 0][translate y 0]",
      "[ssbonds on]",
      "[ssbonds off]",
      "[hbonds on]",
      "[hbonds off]",
      "[wireframe 80]",
      "[spacefill off][ribbons off][dots off][backbone off][wireframe 80]",
      "[ribbons off][backbone off][dots off][wireframe 40][spacefill 120]",
      "[ribbons off][backbone off][dots off][wireframe 1][spacefill 120]",
      "[colour cpk]",
      "[colour amino]",
      "[colour shapely]",
      "[colour group]",
      "[colour chain]",
      "[colour structure]",
      "[colour temperature]",
      "[colour hbonds type]",
      "[set axes on]",
      "[set axes off]",
      "[set boundbox on]",
      "[set boundbox off]",
      "[set unitcell on]",
      "[set unitcell off]",
      "[set mouse vormak]",
      "[set mouse quanta]",
      "[set mouse insight]",
      "[set strands 1]",
      "[set strands 9]",
      "[set ssbonds sidechain]",
      "[set ssbonds backbone]",
      "set hbonds sidechain",
      "[set hbonds backbone]",
      "[select all][spacefill off][ribbons off][wireframe off][dots off][backbone 100]",
      "[backbone on]",
      "[backbone off]",
      "[ribbons on]",
      "[strands 200]",
      "[dots 200]",
      "[dots off]",
      "[spacefill on]",
      "[wireframe on]",
      "[backbone 2.5]",
      "[set display selected]",
      "[set display normal]",
      "[set specular off][set ambient 40]",
      "[set specular on][set specpower 8][set ambient 40]",
      "[slab on]",
      "[slab off]",
      "[set slabmode solid]",
      "[set slabmode hollow]",
      "[set slabmode half]",
      "[set slabmode section]",
      "[set slabmode reject]",
      "[select selected or protein]",
      "[select selected and not hetero]",
      "[select selected or *]",
      "[select selected and not *]",
      "[select not selected]",
      "[select selected or ala]",
      "[select selected and not helix]",
      "[select selected or (elemno=6)]",
      "[select selected and (elemno<>6)]",
      "[select selected or (**B and (resno>=10) and (resno<=20))]",
      "[select selected and not ((resno>=5))]",
      "[select selected or **A]",
      "[select selected or LEU15:A]",
      "[select selected or LEU15:A.CA]",
      "[select all][colour atoms [255,0,0]]",
      "[colour bonds [0,0,0]]",
      "[colour backbone [0,255,0]]",
      "[colour ribbons [1,2,3]]",
      "[colour ssbonds [4,5,6]]",
      "[colour hbonds [7,8,9]]",
      "[colour dots [0,0,0]]",
      "[background [128,128,128]]",
      "[background [0,0,0]]",
      "[centre]",
      "[centre selected]",
      "[centre LEU15:A.CA]",
      "[rotate x 5][rotate z -3]",
      "",
      "[set hourglass on]",
      "[set vectps on]",
      "[set vectps off]",
      "[show information]",
      "[show sequence]",
      "[renumber]",
      "[zap]"};
  // The command text serves as the row's name too, so a failure report shows at once which command
  // was refused.
  for (const char* c : commands) QTest::newRow(c) << QString::fromLatin1(c);
}

void tst_ViewerInterpreter::frontEndCommandsAreAccepted() {
  QFETCH(QString, command);
  // Starting from the protein rather than from everything gives the commands that build on
  // "selected" a part of the molecule to widen or narrow.
  QVERIFY(run("[load pdb " + kSample + "][select protein]").accepted);
  const CommandResult r = run(command);
  QVERIFY2(r.accepted, qPrintable(r.message));
}

void tst_ViewerInterpreter::dialogCommandsChangeTheScene_data() {
  QTest::addColumn<QString>("setup");
  QTest::addColumn<QString>("command");
  // The aspect is a word that probe understands, and the expected text must be spelt exactly as
  // probe writes it.
  QTest::addColumn<QString>("aspect");
  QTest::addColumn<QString>("expected");
  const auto row = [](const char* name, const char* setup, const char* command, const char* aspect,
                      const char* expected) {
    // Qt Test stores a plain char pointer as a QString, so these values fit the QString columns
    // without conversion.
    QTest::newRow(name) << setup << command << aspect << expected;
  };
  // The representation dialogs: each with its replace prefix, overlaid, on, and removed.
  row("backbone replaces", "",
      "[spacefill off][ribbons off][wireframe off][dots off][backbone 100]", "representation",
      "backbone:0.4");
  // The setup empties the selection, so the row passes only if "select all" takes effect before
  // the sizes are set; 200 / 250 = 0.8.
  row("whole molecule", "[select none]",
      "[select all][ribbons off][backbone off][wireframe off][dots off][spacefill 200]",
      "representation", "spacefill:0.8");
  // A loaded molecule starts out with wireframe on, which is why rows without a replace prefix
  // expect "wireframe:on" next to the new size.
  row("overlaid", "", "[backbone 100]", "representation", "wireframe:on backbone:0.4");
  row("depth-cued", "[wireframe off]", "[backbone on]", "representation", "backbone:on");
  // Extra blanks and a leading zero make no difference: "0120 " is read as the decimal number 120,
  // and 120 / 250 = 0.48.
  row("typed as in the box", "", "[backbone  0120 ]", "representation",
      "wireframe:on backbone:0.48");
  // A decimal point switches the unit: 2.5 is taken as ångströms and not divided by 250.
  row("decimal", "", "[backbone 2.5]", "representation", "wireframe:on backbone:2.5");
  row("wireframe", "[wireframe off]", "[wireframe 100]", "representation", "wireframe:0.4");
  row("ribbons", "", "[spacefill off][wireframe off][backbone off][dots off][ribbons on]",
      "representation", "ribbons:on");
  // Ribbons and strands exclude each other: setting strands clears the ribbon size of 0.8 from the
  // setup. The next row shows that "ribbons off" removes strands as well.
  row("strands replace ribbons", "[ribbons 200]", "[strands 200]", "representation",
      "wireframe:on strands:0.8");
  row("strands removed", "[strands 200]", "[ribbons off]", "representation", "wireframe:on");
  // The number after dots is kept as it is, so 200 stays 200 and does not become 0.8 like the
  // other sizes.
  row("dots", "", "[dots 200]", "representation", "wireframe:on dots:200");
  row("dots drawn", "", "[spacefill off][ribbons off][wireframe off][backbone off][dots 200]",
      "dots drawn", "yes");
  row("dots removed", "[dots 200]", "[dots off]", "dots drawn", "no");
  row("spacefill removed", "[spacefill on]", "[spacefill off]", "representation", "wireframe:on");
  row("select first", "", "[set display selected]", "display", "selected");
  row("select done", "[set display selected]", "[set display normal]", "display", "normal");
  // Rendering and slabbing.
  row("specular on", "", "[set specular on][set specpower 8][set ambient 40]", "lighting",
      "specular on, power 8, ambient 40");
  row("specular off", "[set specular on][set specpower 20]", "[set specular off][set ambient 41]",
      "lighting", "specular off, power 20, ambient 41");
  // The fraction of 8.5 is dropped, and "+041" is read as 41, with neither the sign nor the
  // leading zero causing a refusal.
  row("numbers as typed", "", "[set specular on][set specpower 8.5][set ambient +041]", "lighting",
      "specular on, power 8, ambient 41");
  // Switching the slab on leaves its mode alone, and "reject" is the mode a fresh scene starts
  // with.
  row("slab on", "", "[slab on]", "slab", "on reject");
  row("slab off", "[slab on]", "[slab off]", "slab", "off reject");
  row("solid", "", "[set slabmode solid]", "slab", "off solid");
  row("hollow", "", "[set slabmode hollow]", "slab", "off hollow");
  row("half", "", "[set slabmode half]", "slab", "off half");
  row("section", "", "[set slabmode section]", "slab", "off section");
  // As "reject" is already the default, the setup has to choose another mode; otherwise the test
  // would fail for a command that changes nothing.
  row("reject", "[set slabmode solid]", "[set slabmode reject]", "slab", "off reject");
  // Colour and background, for the whole molecule and the selection.
  row("atoms, whole molecule", "[select none]", "[select all][colour atoms [255,0,0]]",
      "colour atoms", "#ff0000");
  // Black given as a colour must come out as "#000000" and not as "none", so 0,0,0 is a real
  // colour here.
  row("bonds", "", "[colour bonds [0,0,0]]", "colour bonds", "#000000");
  row("backbone colour", "", "[colour backbone [0,255,0]]", "colour backbone", "#00ff00");
  row("ribbons colour", "", "[colour ribbons [1,2,3]]", "colour ribbons", "#010203");
  row("ssbonds colour", "", "[colour ssbonds [4,5,6]]", "colour ssbonds", "#040506");
  row("hbonds colour", "", "[colour hbonds [7,8,9]]", "colour hbonds", "#070809");
  row("dots colour", "", "[colour dots [255,128,255]]", "colour dots", "#ff80ff");
  row("background", "", "[background [128,128,128]]", "colour background", "#808080");
  // Origin, and the view commands of the menus and the animations.
  row("centre on all", "[centre SER1:A.CA]", "[centre]", "centre", "all");
  // Selecting chain B alone keeps the centre of the selection apart from that of the whole
  // molecule, which probe would report first.
  row("centre on selection", "[select **B]", "[centre selected]", "centre", "selected");
  row("centre on a pick", "", "[centre SER1:A.CA]", "centre", "SER1:A.CA");
  row("recentre", "[translate x 20][translate y -30]", "[translate x 0][translate y 0]", "shift",
      "0,0");
  // Each turn is about the viewer's axes and is applied on top of the rotation so far. Turning
  // about y gives the rows 0,0,1; 0,1,0; -1,0,0, and turning about z then makes the first row the
  // negated second and the second row the old first: 0,-1,0; 0,0,1; -1,0,0. The other order would
  // end elsewhere.
  row("spin step", "", "[rotate y 90][rotate z 90]", "rotation", "0,-1,0;0,0,1;-1,0,0");
  // The two steps of 4 degrees and the two of -4 cancel, leaving just the quarter turn about x.
  // Leftovers of the arithmetic vanish in probe's rounding.
  row("rock back", "[rotate x 4][rotate x 4]", "[rotate x -4][rotate x -4][rotate x 90]",
      "rotation", "1,0,0;0,0,-1;0,1,0");
  row("stop", "[set hourglass off]", "[set hourglass on]", "hourglass", "on");
}

void tst_ViewerInterpreter::dialogCommandsChangeTheScene() {
  QFETCH(QString, setup);
  QFETCH(QString, command);
  QFETCH(QString, aspect);
  QFETCH(QString, expected);
  QVERIFY(run("[load pdb " + kSample + "]" + setup).accepted);
  // A reference into the interpreter, so the same name shows the state before the command and
  // after it.
  const Scene& scene = interpreter_->scene();
  // Guards the row itself: if the setup already gave the expected text, a command that did nothing
  // would pass unnoticed.
  QVERIFY2(probe(scene, aspect) != expected, "the command would change nothing");
  // Created after the load and the setup, so the count of "Status" below belongs to the tested
  // string alone, however many commands that string holds.
  QSignalSpy spy(interpreter_.get(), &Interpreter::itemChanged);
  const CommandResult r = run(command);
  QVERIFY2(r.accepted, qPrintable(r.message));
  QCOMPARE(probe(scene, aspect), expected);
  // Each execute is answered by one "Status", which the animations wait for.
  QCOMPARE(valuesOf(spy, "Status").size(), 1);
}

// A pick text names its atom and no other, so "[centre PICK]" turns about the picked atom.
void tst_ViewerInterpreter::everyPickCentresOnItsAtom() {
  const QString data = QStringLiteral(VIEWER_TEST_DATA "/");
  for (const QString& file : {kSample, kFixture, data + "chains.cif", data + "phe.alc",
                              data + "phe.mdl", data + "phe.mol2", data + "phe.xyz"}) {
    QVERIFY(run("[load " + file + "]").accepted);
    // Taken anew for each file, after its load.
    const Scene& scene = interpreter_->scene();
    for (int i = 0; i < int(scene.molecule.atoms.size()); ++i) {
      interpreter_->pickAtom(i);
      const QString pick = *interpreter_->item("Pick");
      const CommandResult r = run("[centre " + pick + "]");
      QVERIFY2(r.accepted, qPrintable(r.message));
      // A pick text that matched several atoms would centre on their mean, and one that matched
      // the wrong atom on that atom; unless they coincide, either is further off than 1e-9.
      QVERIFY2((scene.view.centre - scene.molecule.atoms[i].pos).length() < 1e-9, qPrintable(pick));
    }
  }
}

void tst_ViewerInterpreter::refusalsNameTheCommand_data() {
  QTest::addColumn<QString>("command");
  // The text a refusal starts with, up to its colon. It holds the command and, where there is one,
  // its option or format.
  QTest::addColumn<QString>("named");
  QTest::newRow("print") << "[print]"
                         << "print";
  QTest::newRow("unknown format") << "[write tiff picture.tif]"
                                  << "write tiff";
  QTest::newRow("colour user") << "[colour user]"
                               << "colour user";
  QTest::newRow("unknown") << "[frobnicate 3]"
                           << "frobnicate";
  QTest::newRow("unknown option") << "[set sparkle on]"
                                  << "set sparkle";
  QTest::newRow("show other") << "[show kinemage]"
                              << "show kinemage";
  // A bad selection is named with its whole expression, while the bad colour in the next row is
  // named without its value.
  QTest::newRow("bad selection") << "[select protein and]"
                                 << "select protein and";
  QTest::newRow("bad colour") << "[colour atoms [300,0,0]]"
                              << "colour atoms";
  QTest::newRow("rotate axis") << "[rotate w 5]"
                               << "rotate";
  QTest::newRow("no file") << "[write ppm ]"
                           << "write ppm";
  QTest::newRow("save other") << "[save mol2 /tmp/x.mol2]"
                              << "save mol2";
}

void tst_ViewerInterpreter::refusalsNameTheCommand() {
  QFETCH(QString, command);
  QFETCH(QString, named);
  QVERIFY(run("[load pdb " + kFixture + "]").accepted);
  const CommandResult r = run(command);
  QVERIFY(!r.accepted);
  // Including the colon ties the match to the full name, so "write tiff" could not be satisfied by
  // a message that names some longer word.
  QVERIFY2(r.message.startsWith(named + ":"), qPrintable(r.message));
}

// A spin with every rate 0 sends empty strings and waits for "Status" after each.
void tst_ViewerInterpreter::emptyStringsAreAnswered() {
  QSignalSpy spy(interpreter_.get(), &Interpreter::itemChanged);
  QVERIFY(run("").accepted);
  QVERIFY(run("").accepted);
  // Status is announced even when its text is the same as before, unlike Count, which is announced
  // on a change.
  QCOMPARE(valuesOf(spy, "Status"), (QStringList{"Ready", "Ready"}));
}

void tst_ViewerInterpreter::slabPlaneMovesWithinTheMolecule() {
  QVERIFY(run("[load pdb " + kSample + "][slab on][slab 50]").accepted);
  // Created after the setup, so the three redraws counted at the end are those of the three moves.
  QSignalSpy redraws(interpreter_.get(), &Interpreter::sceneChanged);
  // Bound to the option itself, so it shows the new depth after each move without being fetched
  // again.
  const int& depth = interpreter_->scene().options.slabPercent;
  interpreter_->moveSlabBy(20.4);
  // 50 + 20.4 = 70.4, kept as the whole percent 70. The next moves overshoot both ends: 70 - 200
  // stops at 0, and 0 + 500 stops at 100.
  QCOMPARE(depth, 70);
  interpreter_->moveSlabBy(-200);
  QCOMPARE(depth, 0);
  interpreter_->moveSlabBy(500);
  QCOMPARE(depth, 100);
  QCOMPARE(redraws.size(), 3);
}

void tst_ViewerInterpreter::longRefusalsAreCut_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("start");   // how the message begins
  QTest::addColumn<QString>("reason");  // a part of the reason
  // Much longer than any message may be, so a refusal that repeated its input uncut would be
  // caught by the length check.
  const QString big(100000, 'q');
  QTest::newRow("unknown word") << "[select " + big + "]"
                                << "select qqq"
                                << "is neither a set nor";
  QTest::newRow("unknown verb") << big << "qqq"
                                << "not a command";
  // An unmatched bracket is found before there is a command to name, so this message starts with
  // the quoted text itself.
  QTest::newRow("unmatched bracket") << "[" + big << "\"[qqq"
                                     << "unmatched";
  // The parentheses balance, so depth is the one thing to refuse here. The limit is taken from the
  // constant, and the expected reason follows it if it changes.
  QTest::newRow("deep selection")
      << "[select " + QString(16000, '(') + "all" + QString(16000, ')') + "]"
      << "select (((" << QStringLiteral("nests deeper than %1 levels").arg(kMaxSelectionNesting);
}

void tst_ViewerInterpreter::longRefusalsAreCut() {
  QFETCH(QString, command);
  QFETCH(QString, start);
  QFETCH(QString, reason);
  QVERIFY(run("[load pdb " + kFixture + "]").accepted);
  const CommandResult r = run(command);
  QVERIFY(!r.accepted);
  // Even the failure output is cut, to 1000 characters, so that a message that came back uncut
  // does not flood the log.
  QVERIFY2(r.message.size() < 500, qPrintable(r.message.left(1000)));
  QVERIFY2(r.message.startsWith(start), qPrintable(r.message));
  QVERIFY2(r.message.contains(reason), qPrintable(r.message));
  QCOMPARE(interpreter_->status(), r.message);
}

void tst_ViewerInterpreter::sizes_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<float>("size");  // the spacefill radius of the selected atoms afterwards
  // 120 / 250 = 0.48, while the next row's decimal point means ångströms, so 0.5 stays 0.5.
  QTest::newRow("viewer units") << "spacefill 120" << true << 0.48f;
  QTest::newRow("angstroms") << "spacefill 0.5" << true << 0.5f;
  QTest::newRow("on") << "spacefill on" << true << kAuto;
  QTest::newRow("bare") << "spacefill" << true << kAuto;
  QTest::newRow("off") << "spacefill off" << true << 0.0f;
  QTest::newRow("zero") << "spacefill 0" << true << 0.0f;
  // For refused commands the size is the one from before, 0, as loading does not turn spacefill
  // on. A refusal must leave the styles untouched.
  QTest::newRow("too large") << "spacefill 800" << false << 0.0f;
  QTest::newRow("negative") << "spacefill -5" << false << 0.0f;
  QTest::newRow("word") << "spacefill big" << false << 0.0f;
}

void tst_ViewerInterpreter::sizes() {
  QFETCH(QString, command);
  QFETCH(bool, accepted);
  QFETCH(float, size);
  // Selecting a part of the molecule lets the loop check both sides: selected atoms take the new
  // size, and the others stay at 0.
  QVERIFY(run("[load pdb " + kFixture + "][select ligand]").accepted);
  QCOMPARE(run(command).accepted, accepted);
  const Scene& scene = interpreter_->scene();
  for (std::size_t i = 0; i < scene.styles.size(); ++i)
    QCOMPARE(scene.styles[i].spacefill, scene.selected[i] ? size : 0.0f);
}

void tst_ViewerInterpreter::colourAppliesToTheSelection() {
  // The string mixes the two ways to give a colour, as numbers and by name; "green" is the web
  // colour 0,128,0 and not full green.
  QVERIFY(
      run("[load pdb " + kFixture + "][select water][colour atoms [255,0,0]][colour bonds green]")
          .accepted);
  const Scene& scene = interpreter_->scene();
  for (std::size_t i = 0; i < scene.styles.size(); ++i) {
    const bool water = scene.molecule.residueOf(int(i)).classes & Water;
    // The comparison works in both directions: a water atom without the colour fails, and so does
    // any other atom that has it.
    QCOMPARE(scene.styles[i].colour == qRgb(255, 0, 0), water);
    QCOMPARE(scene.styles[i].bondColour == qRgb(0, 128, 0), water);
  }
  QVERIFY(run("[select all][colour bonds none]").accepted);
  // No bond colour is stored as alpha 0. Atom 71 is one of the waters coloured above, so it had a
  // bond colour to lose.
  QCOMPARE(qAlpha(scene.styles[71].bondColour), 0);
  // Clearing the bond colour must not touch the atom's own colour, which is still the red given to
  // the water.
  QCOMPARE(scene.styles[71].colour, qRgb(255, 0, 0));
  // Oxygens turn red and carbons grey again by element.
  QVERIFY(run("[colour cpk]").accepted);
  // The first atom is a nitrogen, element 7.
  QCOMPARE(scene.styles[0].colour, elementColour(7));
}

void tst_ViewerInterpreter::pickItems() {
  QVERIFY(run("[load pdb " + kSample + "]").accepted);
  QSignalSpy spy(interpreter_.get(), &Interpreter::itemChanged);
  const Molecule& m = interpreter_->scene().molecule;
  // -1 means not found yet; the loop keeps the first match of each, so the pick falls in the first
  // chain with a residue 12.
  int water = -1, alpha = -1;
  for (int i = 0; i < int(m.atoms.size()); ++i) {
    if (m.residueOf(i).name == QLatin1String("HOH") && water < 0) water = i;
    if (m.atoms[i].name == QLatin1String("CA") && m.residueOf(i).number == 12 && alpha < 0)
      alpha = i;
  }
  interpreter_->pickAtom(alpha);
  interpreter_->pickAtom(alpha);  // the same atom again is a new pick
  QCOMPARE(valuesOf(spy, "Pick"), (QStringList{"ALA12:A.CA", "ALA12:A.CA"}));
  const Vec3 p = m.atoms[alpha].pos;
  // Coordinates are given in units of 1/250 ångström, rounded and separated by tabs: 1.5 ångström
  // becomes 375.
  const QString xyz = QStringLiteral("%1\t%2\t%3")
                          .arg(std::lround(p.x * 250))
                          .arg(std::lround(p.y * 250))
                          .arg(std::lround(p.z * 250));
  QCOMPARE(*interpreter_->item("PickXYZ"), xyz);
  // The coordinates are announced with each pick, also when the same atom is picked twice and they
  // have not changed.
  QCOMPARE(valuesOf(spy, "PickXYZ").size(), 2);
  interpreter_->pickAtom(water);
  QCOMPARE(*interpreter_->item("Pick"), m.atomExpression(water));
  QVERIFY(interpreter_->item("Pick")->startsWith("HOH301:A.O"));
  // A pick text names the atom in a command again.
  QVERIFY(run("[centre " + *interpreter_->item("Pick") + "]").accepted);
  QVERIFY((interpreter_->scene().view.centre - m.atoms[water].pos).length() < 1e-9);
}

void tst_ViewerInterpreter::centreAndRotate() {
  QVERIFY(run("[load pdb " + kFixture + "][centre BEZ201]").accepted);
  const Scene& scene = interpreter_->scene();
  Vec3 sum;
  // Atoms 56 to 64 are the nine atoms of BEZ201. The centre is their plain mean, with no weighting
  // by mass.
  for (int i = 56; i < 65; ++i) sum = sum + scene.molecule.atoms[i].pos;
  QVERIFY((scene.view.centre - sum * (1.0 / 9)).length() < 1e-9);
  QVERIFY(run("[centre selected]").accepted);
  // An expression that matches no atom is refused, as there would be nothing to centre on.
  QVERIFY(!run("[centre HOH999]").accepted);
  QVERIFY(run("[rotate y 90]").accepted);
  // Turned a quarter about y, the x axis points away from the viewer... or toward it.
  const Vec3 x = viewPosition(scene.view, scene.view.centre + Vec3{1, 0, 0});
  // A point one ångström along x from the centre must end up at depth 1 with no sideways part. The
  // sign of the depth is left open, so the test does not depend on which way the view's z axis
  // runs.
  QVERIFY(std::abs(x.x) < 1e-9 && std::abs(std::abs(x.z) - 1) < 1e-9);
  QVERIFY(run("[rotate y -90]").accepted);
  const Vec3 back = viewPosition(scene.view, scene.view.centre + Vec3{1, 0, 0});
  // Turning back by the same angle restores the original direction, so turns add up without drift
  // beyond 1e-9.
  QVERIFY(std::abs(back.x - 1) < 1e-9);
  QVERIFY(run("[translate x 30][zoom 200]").accepted);
  // The shift keeps the number as given, while zoom is given in percent and stored as a factor:
  // 200 becomes 2.0.
  QCOMPARE(scene.view.shiftX, 30.0);
  QCOMPARE(scene.view.zoom, 2.0);
  // A shift of 300 is out of range and refused rather than clamped.
  QVERIFY(!run("[translate x 300]").accepted);
  QVERIFY(run("[reset]").accepted);
  QCOMPARE(scene.view.shiftX, 0.0);
  QCOMPARE(scene.view.zoom, 1.0);
}

void tst_ViewerInterpreter::informationAndSequence() {
  QVERIFY(run("[load pdb " + kFixture + "]").accepted);
  QSignalSpy spy(interpreter_.get(), &Interpreter::textShown);
  QVERIFY(run("[show information][show sequence]").accepted);
  QCOMPARE(spy.size(), 2);
  // The second argument of the signal carries the text; the two texts arrive in the order of the
  // commands.
  const QString information = spy.at(0).at(1).toString();
  QVERIFY2(information.contains("Atoms: 75, of which 19 hetero and 4 hydrogen"),
           qPrintable(information));
  QVERIFY(information.contains("Chains: A, B, C"));
  const QString sequence = spy.at(1).at(1).toString();
  // Ligands and waters are listed with the chain they carry, after its residues, and the number is
  // that of the first residue, set to a fixed width.
  QVERIFY2(sequence.contains("Chain A:\n    1  ALA GLY SER LYS BEZ SO4 HOH HOH"),
           qPrintable(sequence));
  // Matching the end of the text also shows that no newline or further chain follows chain C.
  QVERIFY(sequence.endsWith("Chain B:\n   10  ASP PHE HOH\nChain C:\n   20  DA"));
}

// Chains of several characters, as mmCIF names them, through the commands that name chains.
void tst_ViewerInterpreter::longChainNames_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("aspect");
  QTest::addColumn<QString>("expected");  // for information and sequence, a part
  // chains.cif: GLY12 (N CA C O) in A, A1 and A12, ALA13 (N CA) in A12, SER1 (N CA OG) in D82.
  QTest::newRow("select group") << "[select GLY12:A12]"
                                << "count"
                                << "4";
  // Chain A12 holds GLY12 with four atoms and ALA13 with two, so 4 + 2 = 6.
  QTest::newRow("select chain") << "[select **A12]"
                                << "count"
                                << "6";
  QTest::newRow("select after colon") << "[select :D82]"
                                      << "count"
                                      << "3";
  // A short name must match in full: "A" is not a prefix that also takes in A1 and A12, which
  // would give 12.
  QTest::newRow("select one character") << "[select GLY12:A]"
                                        << "count"
                                        << "4";
  QTest::newRow("centre on atom") << "[centre GLY12:A12.CA]"
                                  << "centre"
                                  << "GLY12:A12.CA";
  // The chain name ends in digits, which must not be taken for a residue number.
  QTest::newRow("centre on digits") << "[centre SER1:D82.OG]"
                                    << "centre"
                                    << "SER1:D82.OG";
  QTest::newRow("information") << "[show information]"
                               << "information"
                               << "Chains: A, A1, A12, D82\n";
  QTest::newRow("sequence") << "[show sequence]"
                            << "sequence"
                            << "Chain A1:\n   12  GLY\nChain A12:\n   12  GLY ALA\nChain D82:";
  // This aspect is unknown to probe; the test works it out itself below.
  QTest::newRow("colour chain") << "[colour chain]"
                                << "chain colours"
                                << "4 chains, 4 colours";
}

void tst_ViewerInterpreter::longChainNames() {
  QFETCH(QString, command);
  QFETCH(QString, aspect);
  QFETCH(QString, expected);
  QVERIFY(run("[load " VIEWER_TEST_DATA "/chains.cif]").accepted);
  const CommandResult r = run(command);
  QVERIFY2(r.accepted, qPrintable(r.message));
  const Scene& scene = interpreter_->scene();
  if (aspect == "information" || aspect == "sequence") {
    // The text is fetched directly here; the run above shows that the command asking for it is
    // accepted.
    const QString text = interpreter_->describe(aspect);
    QVERIFY2(text.contains(expected), qPrintable(text));
    return;
  }
  if (aspect == "chain colours") {
    // Each chain one colour, and no two chains the same.
    QHash<QString, QRgb> byChain;
    for (std::size_t i = 0; i < scene.molecule.atoms.size(); ++i) {
      const QString& chain = scene.molecule.residueOf(int(i)).chain;
      const QRgb c = scene.styles[i].colour;
      // For the first atom of a chain the lookup falls back to the atom's own colour and so
      // passes. From then on the stored colour is the one to match.
      QVERIFY2(byChain.value(chain, c) == c, qPrintable(chain));
      byChain.insert(chain, c);
    }
    // Putting the colours into a set drops duplicates, so two chains of one colour would read "4
    // chains, 3 colours".
    const QList<QRgb> colours = byChain.values();
    QCOMPARE(QStringLiteral("%1 chains, %2 colours")
                 .arg(byChain.size())
                 .arg(QSet<QRgb>(colours.begin(), colours.end()).size()),
             expected);
    return;
  }
  QCOMPARE(probe(scene, aspect), expected);
}

void tst_ViewerInterpreter::imagesAreWritten_data() {
  QTest::addColumn<QString>("format");
  QTest::newRow("ppm") << "ppm";
  QTest::newRow("bmp") << "bmp";
}

void tst_ViewerInterpreter::imagesAreWritten() {
  QFETCH(QString, format);
  const QString path = dir_.filePath("view." + format);
  QVERIFY(
      run("[load pdb " + kSample + "][background [10,20,30]][write " + format + " " + path + "]")
          .accepted);
  // The file is read back by Qt with the format named outright, so the contents must really be of
  // that format, whatever the file's ending.
  QImage image(path, format.toUpper().toLatin1());
  QCOMPARE(image.size(), QSize(200, 160));
  // The corner lies outside the drawn molecule, so it must have exactly the background colour.
  QCOMPARE(image.pixel(0, 0), qRgb(10, 20, 30));
  // The molecule is in the picture: not every pixel is background.
  int drawn = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) drawn += image.pixel(x, y) != qRgb(10, 20, 30);
  QVERIFY(drawn > 100);
}

void tst_ViewerInterpreter::displaySelectedShowsYellowAndBlue() {
  QVERIFY(run("[load pdb " + kSample +
              "][wireframe off][spacefill on][select **B][set display selected]")
              .accepted);
  // Spacefill fills large areas, and one chain out of two is selected, so both colours must cover
  // plenty of pixels.
  const QImage image = renderScene(interpreter_->scene(), QSize(200, 160));
  int yellow = 0, blue = 0, other = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c == Qt::black) continue;
      const int hue = c.hsvHue();
      // The hue of yellow is 60 and that of blue is 240; a margin of 10 on both sides allows for
      // shading.
      if (hue >= 50 && hue <= 70)
        ++yellow;
      else if (hue >= 230 && hue <= 250)
        ++blue;
      else if (c.saturation() > 60)
        ++other;
    }
  QVERIFY2(
      yellow > 50 && blue > 50 && other == 0,
      qPrintable(QStringLiteral("%1 yellow, %2 blue, %3 other").arg(yellow).arg(blue).arg(other)));
}

void tst_ViewerInterpreter::writtenScriptRestoresTheScene() {
  const QString path = dir_.filePath("state.vmk");
  // Several selections get styles of their own before the last one is made, so the script has to
  // restore styles atom by atom and then the final selection, not just one style for all.
  QVERIFY(run("[load pdb " + kSample +
              "][wireframe off][select **B][ribbons on][colour structure]"
              "[select ligand][spacefill on][colour atoms [0,255,0]][select water][dots 50]"
              "[rotate x 30][rotate y 40][translate x 10][background [0,0,64]][set axes on]"
              "[set picture 640 480][set supersample 3][set transparent on][set dpi 150]"
              "[select protein and **A]")
              .accepted);
  QVERIFY(run("[write script " + path + "]").accepted);
  const Scene& before = interpreter_->scene();

  // A second interpreter starts with no molecule, so whatever it shows afterwards, the atoms
  // included, came through the script.
  Interpreter fresh;
  const CommandResult r = fresh.execute("[script " + path + "]");
  QVERIFY2(r.accepted, qPrintable(r.message));
  const Scene& after = fresh.scene();
  QVERIFY(after.styles == before.styles);
  QVERIFY(after.selected == before.selected);
  // The dots are compared by number only; styles and selection must be equal throughout.
  QCOMPARE(after.dots.size(), before.dots.size());
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      QVERIFY(std::abs(after.view.rotation[i][j] - before.view.rotation[i][j]) < 1e-4);
  QCOMPARE(after.view.shiftX, before.view.shiftX);
  QCOMPARE(after.options.background, before.options.background);
  QVERIFY(after.options.axes);
  QCOMPARE(after.options.picture, QSize(640, 480));
  QCOMPARE(after.options.supersample, 3);
  QVERIFY(after.options.transparent);
  QCOMPARE(after.options.dpi, 150);
}

void tst_ViewerInterpreter::savedFilesLoadAgain_data() {
  QTest::addColumn<QString>("format");
  QTest::newRow("pdb") << "pdb";
  QTest::newRow("alchemy") << "alchemy";
}

void tst_ViewerInterpreter::savedFilesLoadAgain() {
  QFETCH(QString, format);
  const QString path = dir_.filePath("saved." + format);
  QVERIFY(run("[load pdb " + kSample + "][save " + format + " " + path + "]").accepted);
  const Molecule& original = interpreter_->scene().molecule;
  // Reads the file without the interpreter, so the original molecule stays loaded for the
  // comparison.
  const LoadResult again = readMolecule(format, path);
  QVERIFY2(again.molecule, qPrintable(again.error));
  QCOMPARE(again.molecule->atoms.size(), original.atoms.size());
  for (std::size_t i = 0; i < original.atoms.size(); ++i) {
    QCOMPARE(again.molecule->atoms[i].element, original.atoms[i].element);
    // PDB coordinates have three decimals, so a position can move by a little under 0.001 when it
    // is written and read.
    QVERIFY((again.molecule->atoms[i].pos - original.atoms[i].pos).length() < 1e-3);
  }
  // The formats keep different things: the PDB file is checked for the name and the helices, the
  // other one for the number of bonds.
  if (format == QLatin1String("pdb")) {
    QCOMPARE(again.molecule->name, original.name);
    for (std::size_t r = 0; r < original.residues.size(); ++r)
      QCOMPARE(again.molecule->residues[r].structure == Structure::Helix,
               original.residues[r].structure == Structure::Helix);
  } else {
    QCOMPARE(again.molecule->bonds.size(), original.bonds.size());
  }
}

// A molecule the PDB columns cannot hold as it is: what hybrid-36 and two-character chains carry
// is written and reads back the same; anything else is refused, and no file is left.
void tst_ViewerInterpreter::pdbBeyondItsColumns_data() {
  // A word naming what to change, then its value. The empty string builds the plain molecule of
  // two atoms.
  QTest::addColumn<QString>("change");
  QTest::addColumn<QString>("refusal");  // a part of the reason; empty when it is written
  QTest::newRow("as it is") << ""
                            << "";
  // Serial numbers have five columns, so plain digits end at 99999 and the last two atoms need the
  // extended form. The 50001 residues also run past the four columns of their number.
  QTest::newRow("100 001 atoms") << "atoms 100001"
                                 << "";
  QTest::newRow("two-character chain") << "chain A1"
                                       << "";
  QTest::newRow("residue number past 9999") << "number 123456"
                                            << "";
  QTest::newRow("three-character chain") << "chain A12"
                                         << "chain \"A12\" has 3 characters";
  QTest::newRow("long residue name") << "residue ABCDE"
                                     << "residue name ABCDE1:A has more than 3";
  QTest::newRow("long atom name") << "atom CAXYZ"
                                  << "atom GLY1:A.CAXYZ has a name of more than 4";
  // A coordinate has eight columns with three decimals, so 9999.999 is the largest it can hold.
  QTest::newRow("far away") << "x 12345"
                            << "outside the coordinates";
  // Four columns hold -999 at the lowest.
  QTest::newRow("residue number below -999") << "number -1000"
                                             << "residue number GLY-1000:A is outside";
  // The temperature factor has six columns with two decimals, so 1000.00 is one character too
  // long.
  QTest::newRow("hot atom") << "b 1000"
                            << "temperature factor outside";
}

void tst_ViewerInterpreter::pdbBeyondItsColumns() {
  QFETCH(QString, change);
  QFETCH(QString, refusal);
  // Splits at the first blank: "atoms 100001" gives "atoms" and "100001", and an empty change
  // gives two empty strings, so each setting below keeps its default.
  const QString what = change.section(' ', 0, 0), value = change.section(' ', 1);
  Molecule m;
  m.name = QStringLiteral("COLUMNS");
  const int atoms = what == "atoms" ? value.toInt() : 2;
  for (int i = 0; i < atoms; ++i) {
    // Every even atom opens a residue of two atoms, N and CA, before it is added itself.
    if (i % 2 == 0) {
      Residue r;
      r.name = what == "residue" ? value : QStringLiteral("GLY");
      r.number = what == "number" ? value.toInt() : i / 2 + 1;
      r.chain = what == "chain" ? value : QStringLiteral("A");
      r.firstAtom = i;
      // With an odd number of atoms the last residue has just one: for atom 100000 of 100001 it is
      // min(2, 1) = 1.
      r.atomCount = std::min(2, atoms - i);
      m.residues.push_back(r);
    }
    Atom a;
    a.serial = i + 1;
    a.name = i % 2 ? QStringLiteral("CA") : what == "atom" ? value : QStringLiteral("N");
    a.element = i % 2 ? 6 : 7;
    // Lays the atoms on a grid that stays within the columns: x runs from 0 to 499.5 and then
    // starts again with y raised by 2. Atom 100000 lies at x 0, y 200.
    a.pos = {what == "x" ? value.toDouble() : 0.5 * (i % 1000), 2.0 * (i / 1000), 1.25};
    a.bfactor = what == "b" ? value.toFloat() : 10;
    // Relies on the residue having been added above, so the last one in the list is the atom's
    // own.
    a.residue = int(m.residues.size()) - 1;
    m.atoms.push_back(a);
  }
  // Called once all atoms and residues are in place, and before the molecule is written.
  finishMolecule(m);
  const QString path = dir_.filePath("columns.pdb");
  // The directory is shared by all rows, so a file left by an earlier row would make the check for
  // no file fail.
  QFile::remove(path);
  // An empty result means the file was written; otherwise it is the reason for the refusal.
  const QString error = writePdb(m, path);
  if (!refusal.isEmpty()) {
    QVERIFY2(error.contains(refusal), qPrintable(error));
    QVERIFY2(error.contains("PDB format cannot hold it"), qPrintable(error));
    QVERIFY(!QFile::exists(path));
    return;
  }
  QVERIFY2(error.isEmpty(), qPrintable(error));
  const LoadResult again = readMolecule("pdb", path);
  QVERIFY2(again.molecule, qPrintable(again.error));
  const Molecule& read = *again.molecule;
  QCOMPARE(read.atoms.size(), m.atoms.size());
  QCOMPARE(read.residues.size(), m.residues.size());
  for (std::size_t r = 0; r < m.residues.size(); ++r) {
    QCOMPARE(read.residues[r].chain, m.residues[r].chain);
    QCOMPARE(read.residues[r].number, m.residues[r].number);
    QCOMPARE(read.residues[r].name, m.residues[r].name);
  }
  for (std::size_t i = 0; i < m.atoms.size(); ++i) {
    QCOMPARE(read.atoms[i].serial, m.atoms[i].serial);
    QCOMPARE(read.atoms[i].name, m.atoms[i].name);
    QVERIFY((read.atoms[i].pos - m.atoms[i].pos).length() < 1e-3);
  }
}

void tst_ViewerInterpreter::scriptErrorsNameTheLine() {
  const QString path = dir_.filePath("broken.vmk");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(
      QStringLiteral("# a comment\nload pdb %1\n\nselect water\n[select ligand][bogus]\nzap\n")
          .arg(kFixture)
          .toUtf8());
  // Closing writes out what is buffered, so the script is complete when the interpreter opens it.
  file.close();
  const CommandResult r = run("[script " + path + "]");
  QVERIFY(!r.accepted);
  QVERIFY2(r.message.startsWith("script " + path + ", line 5: bogus:"), qPrintable(r.message));
  QCOMPARE(*interpreter_->item("Count"), QStringLiteral("9"));  // the zap after it never ran
}

void tst_ViewerInterpreter::clipboardHoldsThePicture() {
  QVERIFY(run("[load pdb " + kSample + "][background [1,2,3]][clipboard]").accepted);
  const QImage image = QGuiApplication::clipboard()->image();
  QCOMPARE(image.size(), QSize(200, 160));
  QCOMPARE(image.pixel(0, 0), qRgb(1, 2, 3));
  // Other programs paste the PNG: the same picture.
  const QImage png =
      QImage::fromData(QGuiApplication::clipboard()->mimeData()->data("image/png"), "PNG");
  // Images in different pixel formats do not compare equal, so the PNG is first brought to the
  // format of the other.
  QCOMPARE(png.convertToFormat(image.format()), image);
}

}  // namespace viewertest

// The generated main creates the application object that the clipboard needs. The moc file is
// included after it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(viewertest::tst_ViewerInterpreter)
#include "tst_viewer_interpreter.moc"
