// SPDX-License-Identifier: BSD-3-Clause
// Commands that work from what a file holds: loading by the file's extension, the secondary
// structure assigned afresh, and the colours of the file's COLOR records.

#include "commands/interpreter.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vorlix;

namespace {

// Runs command strings on an Interpreter directly, with no window or bus, and checks what they
// make of a file's contents. Each test begins with a fresh interpreter from init(), loads a file
// through run() and then looks at the reply, the named items or the scene. Three topics get the
// most attention: the format taken from the file name, secondary structure assigned anew, and
// colours from COLOR records. Input files come from the data directory or are written to dir_ when
// a test needs special content.
const QString kData = QStringLiteral(VIEWER_TEST_DATA);
const QString kCrambinTitle =
    QStringLiteral("CRAMBIN AT ULTRA-HIGH RESOLUTION: VALENCE ELECTRON DENSITY.");

}  // namespace

namespace viewertest {

class tst_ViewerFileCommands : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void loadTakesTheFormatFromTheName_data();
  void loadTakesTheFormatFromTheName();
  void structureReplacesTheFileRecords();
  void structureWithoutBackboneKeepsWhatItHad();
  void colourUserColoursTheSelectedAtoms();
  void colourUserWithoutRecordsChangesNothing();
  void crystalsDrawTheirCell_data();
  void crystalsDrawTheirCell();
  void statusNamesTheMoleculesInTheFile();

 private:
  CommandResult run(const QString& text) { return interpreter_->execute(text); }
  Structure structureOf(int number) const;

  std::unique_ptr<Interpreter> interpreter_;
  QTemporaryDir dir_;
};

// A new interpreter for each test means no molecule is loaded and no selection is left over.
void tst_ViewerFileCommands::init() { interpreter_ = std::make_unique<Interpreter>(); }

// Looks at the residue number alone and takes the first match, whatever its chain. A number that
// is not found gives None as well.
Structure tst_ViewerFileCommands::structureOf(int number) const {
  for (const Residue& r : interpreter_->scene().molecule.residues)
    if (r.number == number) return r.structure;
  return Structure::None;
}

void tst_ViewerFileCommands::loadTakesTheFormatFromTheName_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("name");  // empty: refused
  QTest::newRow("cif") << "load " + kData + "/1ejg.cif" << kCrambinTitle;
  // The format may also be given as a word before the path. The other rows leave it to the
  // extension, where ".gz" is looked through to the one before it.
  QTest::newRow("cif word") << "load cif " + kData + "/1ejg.cif" << kCrambinTitle;
  QTest::newRow("cif.gz") << "load " + kData + "/1ejg.cif.gz" << kCrambinTitle;
  QTest::newRow("pdb.gz") << "load " + kData + "/pdb1ejg.pdb.gz"
                          << "CRAMBIN (PRO22,SER22/LEU25,ILE25)";
  QTest::newRow("mol2") << "load " + kData + "/phe.mol2"
                        << "Phenylalanine";
  QTest::newRow("unknown extension") << "load " + kData + "/README.md" << QString();
}

void tst_ViewerFileCommands::loadTakesTheFormatFromTheName() {
  QFETCH(QString, command);
  QFETCH(QString, name);
  const CommandResult r = run(command);
  // An empty expected name stands for a refusal. The item must then be empty too, as nothing was
  // loaded before.
  QCOMPARE(r.accepted, !name.isEmpty());
  QCOMPARE(*interpreter_->item("Name"), name);
  if (name.isEmpty()) QVERIFY2(r.message.contains("cannot tell the format"), qPrintable(r.message));
}

// The entry's HELIX record runs from residue 6 to 18; the hydrogen bonds end it at 17.
void tst_ViewerFileCommands::structureReplacesTheFileRecords() {
  QVERIFY(run("load " + kData + "/pdb1ejg.pdb.gz").accepted);
  // These two checks record the state from the file, so that the changes after "[structure]" are
  // known to come from the command.
  QCOMPARE(structureOf(18), Structure::Helix);
  QCOMPARE(structureOf(6), Structure::Helix);
  const CommandResult r = run("[structure]");
  QVERIFY2(r.accepted, qPrintable(r.message));
  QCOMPARE(r.message, QStringLiteral("Structure assigned to 46 residues"));
  // Residue 18 turns from helix to turn and residue 6 loses its helix, while residue 10 in the
  // middle keeps it.
  QCOMPARE(structureOf(18), Structure::Turn);
  QCOMPARE(structureOf(6), Structure::None);
  QCOMPARE(structureOf(10), Structure::Helix);
  QCOMPARE(structureOf(33), Structure::Sheet);
  // The selection language reads the same field.
  QVERIFY(run("[select helix]").accepted);
  // Kept in a variable because the next select replaces the "Count" item.
  const int helixAtoms = interpreter_->item("Count")->toInt();
  QVERIFY(run("[select sheet]").accepted);
  QVERIFY(helixAtoms > 0 && interpreter_->item("Count")->toInt() > 0);
}

void tst_ViewerFileCommands::structureWithoutBackboneKeepsWhatItHad() {
  QVERIFY(!run("[structure]").accepted);  // nothing loaded
  QVERIFY(run("load " + kData + "/phe.xyz").accepted);
  const CommandResult r = run("[structure]");
  // Having no backbone is not an error: the command is accepted, and its message says that nothing
  // was changed.
  QVERIFY(r.accepted);
  QCOMPARE(r.message, QStringLiteral("Phenylalanine has no protein backbone; its structure stays "
                                     "as it was"));
  QCOMPARE(*interpreter_->item("Status"), r.message);
}

void tst_ViewerFileCommands::colourUserColoursTheSelectedAtoms() {
  // One COLOR record paints oxygens red. The atoms are a nitrogen and an oxygen in residue 1 and
  // an oxygen in residue 2, so record and selection can be told apart.
  const QString path = writeTestFile(
      dir_, QStringLiteral("coloured.pdb"),
      "COLOR        O   ??? ?????         1.0     0.0     0.0\n"
      "ATOM      1  N   GLY A   1       0.000   0.000   0.000  1.00  0.00           N\n"
      "ATOM      2  O   GLY A   1       4.000   0.000   0.000  1.00  0.00           O\n"
      "ATOM      3  O   GLY A   2       8.000   0.000   0.000  1.00  0.00           O\n");
  QVERIFY(!path.isEmpty());
  // All atoms become blue first, then the selection shrinks to the one atom of residue 2.
  QVERIFY(run("[load " + path + "][colour [0,0,255]][select 2]").accepted);
  QCOMPARE(*interpreter_->item("Count"), QStringLiteral("1"));
  QVERIFY(run("[colour user]").accepted);
  const Scene& scene = interpreter_->scene();
  QCOMPARE(scene.styles[0].colour, qRgb(0, 0, 255));  // not selected
  QCOMPARE(scene.styles[1].colour, qRgb(0, 0, 255));  // not selected
  // The record's 1.0, 0.0, 0.0 becomes 255, 0, 0. This is the one atom that is both selected and
  // matched by the record.
  QCOMPARE(scene.styles[2].colour, qRgb(255, 0, 0));
  // With everything selected the oxygen of residue 1 turns red too, which shows that the selection
  // had held it back before.
  QVERIFY(run("[select all][colour user]").accepted);
  QCOMPARE(scene.styles[0].colour, qRgb(0, 0, 255));  // no record fits a nitrogen
  QCOMPARE(scene.styles[1].colour, qRgb(255, 0, 0));
}

void tst_ViewerFileCommands::colourUserWithoutRecordsChangesNothing() {
  QCOMPARE(run("[colour user]").message, QStringLiteral("colour user: no molecule is loaded"));
  // Blue is set beforehand, so that any recolouring by the refused command would show in the loop
  // below.
  QVERIFY(run("[load " + kData + "/phe.pdb][colour [0,0,255]]").accepted);
  const CommandResult r = run("[colour user]");
  QVERIFY(!r.accepted);
  QVERIFY2(r.message.startsWith("colour user: ") && r.message.contains("without COLOR records"),
           qPrintable(r.message));
  for (const AtomStyle& s : interpreter_->scene().styles) QCOMPARE(s.colour, qRgb(0, 0, 255));
}

void tst_ViewerFileCommands::crystalsDrawTheirCell_data() {
  QTest::addColumn<QString>("file");
  QTest::newRow("small-molecule CIF, orthogonal") << "urea.cif";
  QTest::newRow("small-molecule CIF, triclinic") << "silicate.cif";
  QTest::newRow("mmCIF") << "1ejg.cif";
}

void tst_ViewerFileCommands::crystalsDrawTheirCell() {
  QFETCH(QString, file);
  QVERIFY(run("load " + kData + '/' + file).accepted);
  const CommandResult r = run(QStringLiteral("set unitcell on"));
  QVERIFY(r.accepted);
  // The command is accepted for each file here, so the message is what tells whether a cell was
  // found.
  QVERIFY2(!r.message.contains(QLatin1String("no unit cell")), qPrintable(r.message));
}

void tst_ViewerFileCommands::statusNamesTheMoleculesInTheFile() {
  QFile mol2(kData + "/phe.mol2");
  QVERIFY(mol2.open(QIODevice::ReadOnly));
  // The same molecule 16 times over makes a valid file of 16 molecules.
  const QString path =
      writeTestFile(dir_, QStringLiteral("ligands.mol2"), mol2.readAll().repeated(16));
  QVERIFY(run("load " + path).accepted);
  // Just the first molecule is loaded, so the atom count is 23 and not 16 times that.
  QCOMPARE(interpreter_->scene().molecule.atoms.size(), std::size_t(23));
  QVERIFY2(interpreter_->item("Status")->contains(
               QLatin1String("first of 16 molecules in ligands.mol2")),
           qPrintable(*interpreter_->item("Status")));
  // A file with a single molecule gets no such remark in its status.
  QVERIFY(run("load " + kData + "/phe.mol2").accepted);
  QVERIFY(!interpreter_->item("Status")->contains(QLatin1String("molecules")));
}

}  // namespace viewertest

QTEST_GUILESS_MAIN(viewertest::tst_ViewerFileCommands)
#include "tst_viewer_filecommands.moc"
