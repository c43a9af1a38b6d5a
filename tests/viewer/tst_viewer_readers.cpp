// SPDX-License-Identifier: BSD-3-Clause
// The five readers against files that Open Babel wrote, and damaged files of each format.

#include "io/readers.h"
#include "moleculechecks.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <map>
#include <set>

using namespace vorlix;
using viewertest::elementCounts;
using viewertest::fractionalDistance;

// addColumn and QFETCH carry values by their meta type, and smallMoleculeCrystals has columns of
// these two types. The macro specialises a template of Qt's at global scope, so it stands outside
// every namespace and names the types in full.
Q_DECLARE_METATYPE(vorlix::UnitCell)
Q_DECLARE_METATYPE(vorlix::Vec3)

namespace {

// The build must define VIEWER_TEST_DATA as a string literal, since QStringLiteral takes nothing
// else. Paths below add their own '/', so it needs no slash at its end.
const QString kData = QStringLiteral(VIEWER_TEST_DATA);

// An mmCIF atom table of the given columns and rows.
QByteArray atomTable(const QStringList& columns, const QStringList& rows) {
  // The block header is ten characters with its line end. mmcifCell cuts the text at 10 to put
  // cell items between the header and the loop, so a longer or shorter block name needs a new cut
  // there.
  QByteArray text = "data_test\nloop_\n";
  for (const QString& c : columns) text += "_atom_site." + c.toLatin1() + '\n';
  for (const QString& r : rows) text += r.toLatin1() + '\n';
  return text;
}

// The atoms of a molecule as "name element x y z | residue", for comparing two readings.
QStringList atomLines(const Molecule& m) {
  QStringList lines;
  for (std::size_t i = 0; i < m.atoms.size(); ++i) {
    const Atom& a = m.atoms[i];
    lines << QStringLiteral("%1 %2 %3 %4 %5 | %6")
                 .arg(a.name)
                 .arg(a.element)
                 .arg(a.pos.x, 0, 'f', 3)
                 .arg(a.pos.y, 0, 'f', 3)
                 .arg(a.pos.z, 0, 'f', 3)
                 .arg(m.groupExpression(m.residueOf(int(i))));
  }
  return lines;
}

}  // namespace

namespace viewertest {

// Qt Test runs a slot once for each row that the slot of the same name with "_data" has filled in.
// Most tests take one path: bytes go through writeTestFile into dir_, readMolecule turns the file
// into a LoadResult, and the test looks at its molecule or, for refused input, at its error. The
// molecule has to be checked before it is dereferenced, because a refused file leaves it empty.
class tst_ViewerReaders : public QObject {
  Q_OBJECT

 private slots:
  void sameMoleculeInEveryFormat_data();
  void sameMoleculeInEveryFormat();
  void pdbRecords();
  void unparsableBFactorsAreZero_data();
  void unparsableBFactorsAreZero();
  void formatFromExtension_data();
  void formatFromExtension();
  void damagedFilesAreRefused_data();
  void damagedFilesAreRefused();
  void missingFileIsRefused();
  void bondSearchTakesAnyPosition();
  void shortConnectionRecordsLoad_data();
  void shortConnectionRecordsLoad();
  void smallMoleculeCrystals_data();
  void smallMoleculeCrystals();
  void smallMoleculeNames_data();
  void smallMoleculeNames();
  void pdbIdentificationColumns_data();
  void pdbIdentificationColumns();
  void recordsTheViewerDoesNotUse_data();
  void recordsTheViewerDoesNotUse();
  void mmcifWithFewColumns_data();
  void mmcifWithFewColumns();
  void mmcifCell_data();
  void mmcifCell();
  void oneConformerPerPosition_data();
  void oneConformerPerPosition();
  void conformerRules_data();
  void conformerRules();
  void moleculesInFile_data();
  void moleculesInFile();

 private:
  // One directory serves all tests and is removed with the object. Rows of a test often write to
  // the same name, so a file is good for its own row only. No test may write "absent.pdb" here, as
  // missingFileIsRefused counts on its absence.
  QTemporaryDir dir_;
};

// The format is passed by name, so the extension plays no part in these rows. What differs between
// them is the title each format can hold.
void tst_ViewerReaders::sameMoleculeInEveryFormat_data() {
  QTest::addColumn<QString>("format");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("name");
  QTest::newRow("pdb") << "pdb"
                       << "phe.pdb"
                       << "Phenylalanine";
  QTest::newRow("alchemy") << "alchemy"
                           << "phe.alc"
                           << "phe";  // no title: the base name
  QTest::newRow("mol2") << "mol2"
                        << "phe.mol2"
                        << "Phenylalanine";
  QTest::newRow("mdl") << "mdl"
                       << "phe.mdl"
                       << "Phenylalanine";
  QTest::newRow("xyz") << "xyz"
                       << "phe.xyz"
                       << "Phenylalanine";
}

// Atoms are matched by index, which means each reader has to keep the order of the atoms in its
// file.
void tst_ViewerReaders::sameMoleculeInEveryFormat() {
  QFETCH(QString, format);
  QFETCH(QString, file);
  QFETCH(QString, name);
  // The reference is the xyz file: five decimals, read by the simplest reader.
  const LoadResult reference = readMolecule(QStringLiteral("xyz"), kData + "/phe.xyz");
  // This and the check on the second result come before the dereferences below; QVERIFY returns
  // from the slot when it fails.
  QVERIFY(reference.molecule);
  const LoadResult result = readMolecule(format, kData + '/' + file);
  QVERIFY2(result.molecule, qPrintable(result.error));
  const Molecule& m = *result.molecule;
  QCOMPARE(m.name, name);
  QCOMPARE(m.atoms.size(), std::size_t(23));
  // The loop below indexes both lists with one counter, so the sizes must agree first.
  QCOMPARE(m.atoms.size(), reference.molecule->atoms.size());
  for (std::size_t i = 0; i < m.atoms.size(); ++i) {
    const Atom &a = m.atoms[i], &r = reference.molecule->atoms[i];
    QCOMPARE(a.element, r.element);
    // The tolerance leaves room for three-decimal coordinates. Rounding moves each axis by at most
    // 0.0005, which makes at most 0.0005 times the root of 3, about 0.00087, for the distance; the
    // fifth decimal of the reference adds about 0.00001.
    QVERIFY2((a.pos - r.pos).length() < 1e-3, qPrintable(QStringLiteral("atom %1").arg(i + 1)));
  }
  // The file's own bonds where it has them, covalent radii for xyz: the same 23.
  QCOMPARE(m.bonds.size(), std::size_t(23));
}

// One fixture covers the name, chains, serial numbers, HETATM flags and secondary structure of the
// PDB reader. The argument of atomExpression is an index from 0, so index 1 is the atom with
// serial 2.
void tst_ViewerReaders::pdbRecords() {
  const LoadResult result = readMolecule(QStringLiteral("pdb"), kData + "/fixture.pdb");
  QVERIFY2(result.molecule, qPrintable(result.error));
  const Molecule& m = *result.molecule;
  QCOMPARE(m.name, QStringLiteral("1FIX"));  // no COMPND: the HEADER id
  QCOMPARE(m.atoms.size(), std::size_t(75));
  QVERIFY(m.hasChains());
  QCOMPARE(m.atomExpression(1), QStringLiteral("ALA1:A.CA"));
  QCOMPARE(m.atoms[1].serial, 2);
  QCOMPARE(m.atoms[1].element, 6);
  QCOMPARE(m.atoms[1].bfactor, 12.0f);
  QVERIFY(!m.atoms[1].hetero);
  QVERIFY(m.atoms.back().hetero);
  // The first residue with the number decides, whatever its chain. A number that no residue
  // carries gives None too.
  const auto structureOf = [&m](int number) {
    for (const Residue& r : m.residues)
      if (r.number == number) return r.structure;
    return Structure::None;
  };
  QCOMPARE(structureOf(2), Structure::Helix);
  QCOMPARE(structureOf(11), Structure::Sheet);
  QCOMPARE(structureOf(4), Structure::Turn);
  QCOMPARE(structureOf(201), Structure::None);
  // Atoms lie 4 Å apart: no bond may come from distances.
  QVERIFY(m.bonds.empty());
}

// A B factor that cannot be read must not cost the user the whole file: the atom stays and its
// value becomes 0. The expected lists follow the order of the atoms, and their values, such as
// 11.5 and -7.25, are exact in binary, so no rounding enters the comparison.
void tst_ViewerReaders::unparsableBFactorsAreZero_data() {
  QTest::addColumn<QString>("format");
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QList<float>>("bfactors");
  QFile cif(kData + "/unparsable-b-factors.cif");  // a seed of the mmCIF fuzzer too
  // A QVERIFY that fails in a data slot ends it and fails the test, so a missing seed file does
  // not pass as an empty table.
  QVERIFY(cif.open(QIODevice::ReadOnly));
  // Unknown, inapplicable, words, two points, beyond a float and beyond a double are 0.
  QTest::newRow("mmCIF") << "cif" << cif.readAll()
                         << QList<float>{11.5f, 0, 0, 0, 12.5f, 0, 0, 0, -7.25f};
  QByteArray pdb;
  // The B factor takes columns 61 to 66, and the text up to the occupancy fills 60. The first four
  // entries are therefore six characters wide, while the last is empty and ends the record before
  // the field begins.
  const char* const columns[] = {"  9.50", "  high", " -3.50", "      ", ""};
  // The loop's counter gives both the serial and the residue number, so each CA has a residue of
  // its own and none is taken for a repeated atom. The x values run 0, 3.8, 7.6, 11.4 and 15.2.
  for (int r = 0; r < 5; ++r)
    pdb += QStringLiteral("ATOM  %1  CA  GLY A%2    %3   0.000   0.000  1.00")
               .arg(r + 1, 5)
               .arg(r + 1, 4)
               .arg(3.8 * r, 8, 'f', 3)
               .toLatin1() +
           columns[r] + '\n';
  QTest::newRow("PDB") << "pdb" << pdb << QList<float>{9.5f, 0, -3.5f, 0, 0};
}

// The number of atoms is tested along with the values: a dropped atom would make the list shorter
// than the expected one.
void tst_ViewerReaders::unparsableBFactorsAreZero() {
  QFETCH(QString, format);
  QFETCH(QByteArray, file);
  QFETCH(QList<float>, bfactors);
  const LoadResult result =
      readMolecule(format, writeTestFile(dir_, QStringLiteral("b.") + format, file));
  QVERIFY2(result.molecule, qPrintable(result.error));
  QList<float> got;
  for (const Atom& a : result.molecule->atoms) got << a.bfactor;
  QCOMPARE(got, bfactors);
}

// These paths name files that do not exist, so the answer has to come from the name alone. Upper
// and mixed case, as in "a.PDB" and "a.mmCIF", must give the same format as lower case.
void tst_ViewerReaders::formatFromExtension_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("format");
  QTest::newRow("pdb") << "/x/a.PDB"
                       << "pdb";
  QTest::newRow("ent") << "a.ent"
                       << "pdb";
  QTest::newRow("alc") << "a.alc"
                       << "alchemy";
  QTest::newRow("mol2") << "a.mol2"
                        << "mol2";
  QTest::newRow("mol") << "a.mol"
                       << "mdl";
  QTest::newRow("xyz") << "a.xyz"
                       << "xyz";
  QTest::newRow("cif") << "a.cif"
                       << "cif";
  QTest::newRow("mmcif") << "a.mmCIF"
                         << "cif";
  QTest::newRow("sdf") << "a.sdf"
                       << "mdl";
  // Compressed files by the extension before ".gz".
  QTest::newRow("pdb.gz") << "/x/1abc.pdb.gz"
                          << "pdb";
  QTest::newRow("ent.gz") << "pdb1abc.ent.GZ"
                          << "pdb";
  QTest::newRow("cif.gz") << "1abc.cif.gz"
                          << "cif";
  QTest::newRow("xyz.gz") << "a.xyz.gz"
                          << "xyz";
  // Nothing is left before ".gz" to name a format, so the result is the empty string, the same as
  // for an extension that is not known.
  QTest::newRow("gz alone") << "a.gz"
                            << "";
  QTest::newRow("unknown") << "a.txt"
                           << "";
}

void tst_ViewerReaders::formatFromExtension() {
  QFETCH(QString, path);
  QFETCH(QString, format);
  QCOMPARE(formatForFile(path), format);
}

// Each row damages one thing in otherwise short input, and the expected text pins the line, so a
// reader that stumbles over something else first fails the test. Line numbers count from 1 and
// include titles, headers and blank lines.
void tst_ViewerReaders::damagedFilesAreRefused_data() {
  QTest::addColumn<QString>("format");
  QTest::addColumn<QByteArray>("content");
  // What the message must hold besides the file name; "line N" where there is one.
  QTest::addColumn<QString>("expected");
  const QByteArray atom =
      "ATOM      1  N   ALA A   1       1.000   2.000   3.000  1.00 10.00           N\n";
  QTest::newRow("pdb letters in x") << "pdb"
                                    << QByteArray(
                                           "HEADER    X\nATOM      1  N   ALA A   1       1.0x0   "
                                           "2.000   3.000  1.00 10.00           N\n")
                                    << "line 2";
  // The second record ends at column 38, right after x, so y and z are missing altogether.
  QTest::newRow("pdb cut short") << "pdb"
                                 << QByteArray(atom + "ATOM      2  CA  ALA A   1       1.000\n")
                                 << "line 2";
  QTest::newRow("pdb without atoms")
      << "pdb" << QByteArray("HEADER    NOTHING HERE\nEND\n") << "no atoms";
  QTest::newRow("alchemy header") << "alchemy" << QByteArray("two atoms\n") << "line 1";
  QTest::newRow("alchemy coordinate") << "alchemy"
                                      << QByteArray(
                                             "    2 ATOMS,     0 BONDS,     0 CHARGES\n    1 C3  "
                                             "0.0 0.0 0.0 0.0\n    2 C3  1.5 abc 0.0 0.0\n")
                                      << "line 3";
  // The header announces three atoms and one follows. The message is expected to give the
  // announced number, as the file ends without a line to blame.
  QTest::newRow("alchemy short")
      << "alchemy"
      << QByteArray("    3 ATOMS,     0 BONDS,     0 CHARGES\n    1 C3  0.0 0.0 0.0 0.0\n")
      << "of 3 atoms";
  QTest::newRow("mol2 no atoms section")
      << "mol2" << QByteArray("@<TRIPOS>MOLECULE\nx\n 1 0\n") << "ATOM";
  QTest::newRow("mol2 coordinate")
      << "mol2"
      << QByteArray("@<TRIPOS>MOLECULE\nx\n 1 0\nSMALL\n\n@<TRIPOS>ATOM\n 1 C1 0.0 zz 0.0 C.3\n")
      << "line 7";
  QTest::newRow("mdl counts") << "mdl" << QByteArray("t\np\nc\n  x  0\n") << "line 4";
  QTest::newRow("mdl bond to nothing")
      << "mdl"
      << QByteArray(
             "t\np\nc\n  1  1  0  0  0  0  0  0  0  0999 V2000\n"
             "    0.0000    0.0000    0.0000 C   0  0\n  1 99  1  0\n")
      << "line 6";
  QTest::newRow("xyz count") << "xyz" << QByteArray("three\ntitle\nC 0 0 0\n") << "line 1";
  QTest::newRow("xyz short") << "xyz" << QByteArray("3\ntitle\nC 0 0 0\nO 1.2 0 0\n") << "line 5";
  // A count of 0 is a valid number and the file is complete, so it is the final check for atoms
  // that refuses it, not the parsing.
  QTest::newRow("xyz empty") << "xyz" << QByteArray("0\ntitle\n") << "no atoms";
  // Counts below zero, which once sent the mol2 reader to a line before the file's first.
  const QByteArray mol2Atom = "\n@<TRIPOS>ATOM\n 1 C1 0.0 0.0 0.0 C.3\n";
  // The last value is the lowest a 32-bit int can hold. It still parses as a number, so the
  // message must call it negative, and code that negates it or subtracts from it would overflow.
  for (const char* n : {"-1", "-5", "-2147483648"})
    QTest::newRow(qPrintable(QStringLiteral("mol2 atom count %1").arg(n)))
        << "mol2" << QByteArray("@<TRIPOS>MOLECULE\nx\n") + n + " 0\n" + mol2Atom
        << "line 3: atom count " + QString::fromLatin1(n) + " is negative";
  QTest::newRow("mol2 bond count -1")
      << "mol2" << QByteArray("@<TRIPOS>MOLECULE\nx\n 1 -1\n") + mol2Atom << "line 3: bond count";
  // The atom count and the atom line are sound here, so only the bond count in the header can be
  // the cause of the refusal.
  QTest::newRow("alchemy bond count -2")
      << "alchemy" << QByteArray("    1 ATOMS,    -2 BONDS,     0 CHARGES\n    1 C3  0 0 0 0\n")
      << "line 1: bond count -2 is negative";
  QTest::newRow("mdl atom count -1")
      << "mdl" << QByteArray("t\np\nc\n -1  0  0  0  0  0  0  0  0  0999 V2000\n") << "line 4";
  QTest::newRow("xyz count -1") << "xyz" << QByteArray("-1\ntitle\nC 0 0 0\n") << "line 1";
  // Coordinates no molecule spans, which once made the bond search's grid spin for ever.
  for (const char* x : {"1e308", "1e23", "-1e23", "inf", "nan"})
    QTest::newRow(qPrintable(QStringLiteral("xyz coordinate %1").arg(x)))
        << "xyz" << QByteArray("2\ntitle\nC 0 0 0\nC ") + x + " 0 0\n"
        << "line 4: the x coordinate " + QString::fromLatin1(x);
  // The large value moves from axis to axis over this row and the next two, z, y and x, to show
  // that each is checked and that the message names the right one.
  QTest::newRow("mol2 coordinate 1e23")
      << "mol2"
      << QByteArray("@<TRIPOS>MOLECULE\nx\n 1 0\n\n@<TRIPOS>ATOM\n 1 C1 0.0 0.0 1e23 C.3\n")
      << "line 6: the z coordinate";
  QTest::newRow("alchemy coordinate 1e23")
      << "alchemy" << QByteArray("    1 ATOMS,     0 BONDS,     0 CHARGES\n    1 C3  0 1e23 0 0\n")
      << "line 2: the y coordinate";
  QTest::newRow("mdl coordinate 1e23") << "mdl"
                                       << QByteArray(
                                              "t\np\nc\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
                                              "    1e23    0.0000    0.0000 C   0  0\n")
                                       << "line 5: the x coordinate";
  // A helix whose length is no number, which once ended the viewer; the fuzzer's find.
  QFile helix(kData + "/helix-length-not-a-number.cif");
  QVERIFY(helix.open(QIODevice::ReadOnly));
  // This message has no line number; it names the tables that could not be read. The reader has to
  // turn the failure into an error of its own rather than let it leave readMolecule.
  QTest::newRow("cif helix length")
      << "cif" << helix.readAll() << "the helix and strand tables: not an integer";
  // Eight digits fill columns 31 to 38 completely, so the field is well formed and only its size
  // is wrong.
  QTest::newRow("pdb coordinate beyond reach")
      << "pdb"
      << QByteArray(atom + "ATOM      2  CA  ALA A   1    99999999   2.000   3.000  1.00 10.00\n")
      << "line 2: the x coordinate";
}

// A refusal has three parts: no molecule, not even the part read before the damage, a message that
// begins with the path, and the text expected for the row.
void tst_ViewerReaders::damagedFilesAreRefused() {
  QFETCH(QString, format);
  QFETCH(QByteArray, content);
  QFETCH(QString, expected);
  const QString path = writeTestFile(dir_, QStringLiteral("damaged.") + format, content);
  // An empty path means that the file could not be written. Without this check the refusal below
  // could come from the missing file instead of the damage.
  QVERIFY(!path.isEmpty());
  const LoadResult result = readMolecule(format, path);
  QVERIFY(!result.molecule);
  QVERIFY2(result.error.startsWith(path), qPrintable(result.error));
  // The search covers the whole message, path included, so an expected text should be one that the
  // path cannot contain.
  QVERIFY2(result.error.contains(expected), qPrintable(result.error));
}

void tst_ViewerReaders::missingFileIsRefused() {
  const QString path = dir_.filePath(QStringLiteral("absent.pdb"));
  const LoadResult result = readMolecule(QStringLiteral("pdb"), path);
  QVERIFY(!result.molecule);
  // The whole message is compared, so a change of its wording has to be made here as well.
  QCOMPARE(result.error, path + QStringLiteral(": no such file"));
}

// The grid is guarded on its own too: positions far apart or not numbers at all end the search,
// and the atoms that are close still bond.
void tst_ViewerReaders::bondSearchTakesAnyPosition() {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Vec3 far :
       {Vec3{1e308, 0, 0}, Vec3{-1e308, 1e308, 1e23}, Vec3{inf, -inf, 0}, Vec3{nan, 0, nan}}) {
    Molecule m;
    // The corner atom stretches the extent beyond a double: 1e308 less -1e308 is 2e308, over the
    // limit of about 1.8e308, so the extent becomes infinite. A grid sized by dividing it needs a
    // guard against that.
    for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{1.5, 0, 0}, far, Vec3{-1e308, -1e308, -1e308}}) {
      Atom a;
      a.element = 6;
      a.pos = p;
      m.atoms.push_back(a);
    }
    // One residue holds all four atoms; the 4 at its end has to follow the number of positions in
    // the loop above.
    m.residues.push_back({QStringLiteral("UNK"), 1, {}, Structure::None, 0, 0, 4});
    addDistanceBonds(m);
    QCOMPARE(m.bonds.size(), std::size_t(1));
    // Two different indices from 0 up can add up to 1 only as 0 and 1, so this accepts the bond
    // between the close pair in either direction.
    QCOMPARE(m.bonds[0].a + m.bonds[0].b, 1);
  }
}

// gemmi takes a distance from the 74th to the 78th column of LINK and SSBOND records, also when the
// line ends sooner; the sanitizer build of this test catches a read past the end of the line.
void tst_ViewerReaders::shortConnectionRecordsLoad_data() {
  QTest::addColumn<QByteArray>("record");
  const QByteArray atoms =
      "ATOM      1  SG  CYS A   3      10.000  10.000  10.000  1.00  0.00           S\n"
      "ATOM      2  SG  CYS A  40      12.000  10.000  10.000  1.00  0.00           S\n";
  // Both records stop at column 74, the first of the distance's columns, with a letter there
  // instead of a number. The field thus begins inside the line and ends outside it.
  const QByteArray link =
      "LINK         SG  CYS A   3                 SG  CYS A  40     1555   1555 N";
  const QByteArray ssbond =
      "SSBOND   1 CYS A    3    CYS A   40                          1555   1555 N";
  // Each record comes in three forms: bare at the end of the file, in lower case, and with a
  // carriage return and line feed. The atoms before it keep their upper case in all three.
  for (const auto& [name, record] : {std::pair{"link", link}, std::pair{"ssbond", ssbond}}) {
    QTest::newRow(name) << atoms + record;
    QTest::newRow((QByteArray(name) + " in lower case").constData()) << atoms + record.toLower();
    QTest::newRow((QByteArray(name) + " with a line end").constData()) << atoms + record + "\r\n";
  }
}

void tst_ViewerReaders::shortConnectionRecordsLoad() {
  QFETCH(QByteArray, record);
  const QString path = writeTestFile(dir_, QStringLiteral("short.pdb"), record);
  QVERIFY(!path.isEmpty());
  const LoadResult result = readMolecule(QStringLiteral("pdb"), path);
  QVERIFY2(result.molecule, qPrintable(result.error));
  // The two atoms are what must survive; whether the record leads to a bond is not tested here.
  QCOMPARE(result.molecule->atoms.size(), std::size_t(2));
}

// The expected values were set down apart from the reader: cell, fractional coordinates and
// counts. The columns first and second are indices from 0 into the atoms as read, so they depend
// on the order in the file.
void tst_ViewerReaders::smallMoleculeCrystals_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("atoms");
  QTest::addColumn<QString>("elements");
  QTest::addColumn<QString>("name");
  QTest::addColumn<UnitCell>("cell");
  // Two atoms and their fractional coordinates, for one distance.
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<Vec3>("firstFractional");
  QTest::addColumn<Vec3>("secondFractional");
  QTest::addColumn<int>("bonds");
  // The counts C1 H2 N1 O1 are less than a whole urea molecule, which has four H and two N: atoms
  // that symmetry would add are not made. The distance can be followed by hand: differences of
  // 0.1459, 0.1459 and -0.1494 times the edges give 0.812, 0.812 and -0.700, so about 1.345 Å.
  QTest::newRow("organic, orthogonal cell")
      << "urea.cif" << 5 << "C1 H2 N1 O1"
      << "urea" << UnitCell{5.565, 5.565, 4.684, 90, 90, 90} << 0 << 2 << Vec3{0, 0.5, 0.326}
      << Vec3{0.1459, 0.6459, 0.1766} << 4;
  // The two atoms differ by 0.25 along the first axis only, so they lie 0.25 times 6.40, or 1.60
  // Å, apart whatever the angles. A wrong scale on that axis shows at once.
  QTest::newRow("inorganic, triclinic cell, elements from the labels")
      << "silicate.cif" << 6 << "O4 Si2"
      << "O4 Si2" << UnitCell{6.40, 6.20, 7.30, 81.5, 96.0, 104.5} << 1 << 2 << Vec3{0.6, 0.2, 0.3}
      << Vec3{0.35, 0.2, 0.3} << 5;
}

void tst_ViewerReaders::smallMoleculeCrystals() {
  QFETCH(QString, file);
  QFETCH(int, atoms);
  QFETCH(QString, elements);
  QFETCH(QString, name);
  QFETCH(UnitCell, cell);
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(Vec3, firstFractional);
  QFETCH(Vec3, secondFractional);
  QFETCH(int, bonds);
  const QString path = kData + '/' + file;
  const LoadResult result = readMolecule(formatForFile(path), path);
  QVERIFY2(result.molecule, qPrintable(result.error));
  const Molecule& m = *result.molecule;
  QCOMPARE(int(m.atoms.size()), atoms);
  QCOMPARE(elementCounts(m), elements);
  QCOMPARE(m.name, name);
  QVERIFY(m.cell.has_value());
  QCOMPARE(m.cell->a, cell.a);
  QCOMPARE(m.cell->beta, cell.beta);
  QCOMPARE(m.cell->gamma, cell.gamma);
  // The expected distance is computed from the row's cell and not from the one that was read, so
  // an error in reading the cell cannot cancel itself out. A distance also does not depend on how
  // the reader places the cell's axes in space.
  const double expected = fractionalDistance(cell, firstFractional, secondFractional);
  const double distance = (m.atoms[first].pos - m.atoms[second].pos).length();
  QVERIFY2(std::abs(distance - expected) < 1e-4,
           qPrintable(QStringLiteral("%1 against %2").arg(distance).arg(expected)));
  QStringList pairs;
  for (const Bond& b : m.bonds) pairs << m.atoms[b.a].name + '-' + m.atoms[b.b].name;
  // The bonded pairs go into the failure message, since a wrong number alone would not tell which
  // bond is missing or surplus.
  QVERIFY2(int(m.bonds.size()) == bonds, qPrintable(pairs.join(' ')));
}

// The name: the common name, else the systematic one, else the formula, else the block's.
void tst_ViewerReaders::smallMoleculeNames_data() {
  QTest::addColumn<QByteArray>("items");
  QTest::addColumn<QString>("name");
  QTest::newRow("common") << QByteArray(
                                 "_chemical_name_common 'table salt'\n"
                                 "_chemical_name_systematic 'sodium chloride'\n"
                                 "_chemical_formula_sum 'Cl Na'\n")
                          << "table salt";
  // A question mark is CIF's mark for an unknown value, so the common name counts as absent and
  // the next one is taken. The systematic name is a text field between semicolons; the line break
  // after the opening one must not end up in the name.
  QTest::newRow("systematic") << QByteArray(
                                     "_chemical_name_common ?\n"
                                     "_chemical_name_systematic\n;\nsodium chloride\n;\n"
                                     "_chemical_formula_sum 'Cl Na'\n")
                              << "sodium chloride";
  // The formula is taken as written, in the order of the file.
  QTest::newRow("formula") << QByteArray("_chemical_formula_sum 'Cl Na'\n") << "Cl Na";
  QTest::newRow("block") << QByteArray() << "rocksalt";
}

// The items go straight after the block header, before the loop. The type symbols carry charges,
// "Na+" and "Cl-", and the element count at the end shows that these do not hide the element.
void tst_ViewerReaders::smallMoleculeNames() {
  QFETCH(QByteArray, items);
  QFETCH(QString, name);
  const QByteArray text = "data_rocksalt\n" + items +
                          "_cell_length_a 5.64\n_cell_length_b 5.64\n_cell_length_c 5.64\n"
                          "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                          "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
                          "_atom_site_fract_y\n_atom_site_fract_z\n"
                          "Na1 Na+ 0 0 0\nCl1 Cl- 0.5 0.5 0.5\n";
  const QString path = writeTestFile(dir_, QStringLiteral("salt.cif"), text);
  const LoadResult result = readMolecule(QStringLiteral("cif"), path);
  QVERIFY2(result.molecule, qPrintable(result.error));
  QCOMPARE(result.molecule->name, name);
  QCOMPARE(elementCounts(*result.molecule), QStringLiteral("Cl1 Na1"));
}

// Columns 73 to 80 of older files hold an ID code and a line number; a charge stands in 79
// and 80 of newer ones. The atoms are the same either way.
void tst_ViewerReaders::pdbIdentificationColumns_data() {
  QTest::addColumn<QString>("columns");  // %1 stands for the line's number
  QTest::newRow("ID code and number") << "1FIX%1";
  QTest::newRow("number alone") << "    %1";
  // With the number this is longer than eight characters and is cut to "CRAMBIN0". Columns 77 and
  // 78 then hold "BI", which reads like the symbol of bismuth, yet the elements must not change.
  QTest::newRow("text") << "CRAMBIN%1";
  // This text only marks the row. The test sees that it begins with "SEG" and builds the columns
  // itself, because the element differs from atom to atom.
  QTest::newRow("segment, element and charge") << "SEG N1+";
  QTest::newRow("charge first") << "      -1";
}

// The fixture is rewritten record by record and read again; both readings must give the same atom
// lines. Atom records alone are changed, and all other lines pass through as they are.
void tst_ViewerReaders::pdbIdentificationColumns() {
  QFETCH(QString, columns);
  QFile file(kData + "/fixture.pdb");
  QVERIFY(file.open(QIODevice::ReadOnly));
  QByteArray changed;
  int number = 0;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (!line.startsWith("ATOM") && !line.startsWith("HETATM")) {
      changed += line + '\n';
      continue;
    }
    // The number is padded to four digits, so the first atom of the "1FIX%1" row gets "1FIX0001".
    // The cut to eight characters keeps the record within 80 columns.
    const QString id = columns.arg(++number, 4, 10, QLatin1Char('0')).left(8);
    // The third argument also shortens longer lines, so each record is exactly 72 characters
    // before the new columns follow. This drops the original element, and the reader has to find
    // it from the atom name.
    QByteArray record = line.leftJustified(72, ' ', true) + id.toLatin1();
    // An element in 77 and 78 where the columns keep one.
    if (columns.startsWith(QLatin1String("SEG")))
      record = line.leftJustified(72, ' ', true) + "SEG " + line.mid(76, 2) + "1+";
    changed += record + '\n';
  }
  const QString path = writeTestFile(dir_, QStringLiteral("columns.pdb"), changed);
  const LoadResult plain = readMolecule(QStringLiteral("pdb"), kData + "/fixture.pdb");
  const LoadResult result = readMolecule(QStringLiteral("pdb"), path);
  QVERIFY2(result.molecule, qPrintable(result.error));
  QCOMPARE(result.molecule->atoms.size(), std::size_t(75));
  QCOMPARE(atomLines(*result.molecule), atomLines(*plain.molecule));
}

// Records that gemmi refuses or misreads in what the viewer does not use leave the atoms as
// they are; the minimised input once overflowed gemmi's number reader.
void tst_ViewerReaders::recordsTheViewerDoesNotUse_data() {
  QTest::addColumn<QByteArray>("records");
  QTest::addColumn<int>("atoms");  // 0: refused as holding no atoms
  // Every row that keeps its atoms uses this record, so the test can look for its y of 2.0 in all
  // of them.
  const QByteArray atom =
      "ATOM      1  N   ALA A   1       1.000   2.000   3.000  1.00 10.00           N\n";
  QFile fault(kData + "/dbref-with-a-long-number.pdb");
  QVERIFY(fault.open(QIODevice::ReadOnly));
  // This file has no atom records, so success here means an ordinary refusal and not a molecule.
  QTest::newRow("the minimised input") << fault.readAll() << 0;
  // The number 9999999999 is beyond the 2147483647 that a 32-bit int can hold. The sequence
  // positions are of no use to the viewer, so the atom must load all the same.
  QTest::newRow("DBREF2 with ten-digit numbers")
      << "DBREF1 1ABC A    1    46  UNP                  CRAM_CRAAB\n"
         "DBREF2 1ABC A     P01542                    9999999999  9999999999\n" +
             atom
      << 1;
  // The ANISOU record comes before the atom it belongs to, where a reader that attaches it to the
  // latest atom has none.
  QTest::newRow("ANISOU far from its atom")
      << "ANISOU    1  N   ALA A   1     1000   2000   3000    100    200    300       N\n" + atom
      << 1;
  // The second MODEL record has to end the first model by itself. The expected count of 1 shows
  // that its atom is not added to the first.
  QTest::newRow("second model without ENDMDL")
      << "MODEL        1\n" + atom + "MODEL        2\n" + atom + "ENDMDL\n"
      << 1;
  // The second atom follows ENDMDL with no MODEL record to open another model, and it must be left
  // out just the same.
  QTest::newRow("atoms after the first model, unannounced")
      << "MODEL        1\n" + atom + "ENDMDL\n" + atom << 1;
}

void tst_ViewerReaders::recordsTheViewerDoesNotUse() {
  QFETCH(QByteArray, records);
  QFETCH(int, atoms);
  const QString path = writeTestFile(dir_, QStringLiteral("records.pdb"), records);
  const LoadResult result = readMolecule(QStringLiteral("pdb"), path);
  // The return keeps the checks below from touching a molecule that is not there.
  if (atoms == 0) {
    QVERIFY(!result.molecule);
    QCOMPARE(result.error, path + QStringLiteral(": the file holds no atoms"));
    return;
  }
  QVERIFY2(result.molecule, qPrintable(result.error));
  QCOMPARE(int(result.molecule->atoms.size()), atoms);
  QCOMPARE(result.molecule->atoms[0].pos.y, 2.0);
}

// An atom table needs only coordinates and an atom name or type symbol; auth_ and label_
// items stand in for each other.
void tst_ViewerReaders::mmcifWithFewColumns_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QString>("atoms");  // every atom as "expression element"
  // The columns have label_ items only, so chain, residue number and names must all come from
  // these.
  const QStringList full = {
      "group_PDB",     "id",           "type_symbol", "label_atom_id", "label_comp_id",
      "label_asym_id", "label_seq_id", "Cartn_x",     "Cartn_y",       "Cartn_z"};
  QTest::newRow("without auth items, alternate locations, occupancy or B factor")
      << atomTable(full, {"ATOM 1 N N GLY A 1 0 0 0", "ATOM 2 C CA GLY A 1 1.45 0 0",
                          "HETATM 3 O O HOH B 2 5 5 5"})
      << "GLY1:A.N N, GLY1:A.CA C, HOH2:B.O O";
  // There is no type symbol, so the element is derived from the atom name. "CA" in a glycine has
  // to be read as carbon and not as calcium.
  QTest::newRow("auth items only") << atomTable({"auth_atom_id", "auth_comp_id", "auth_asym_id",
                                                 "auth_seq_id", "Cartn_x", "Cartn_y", "Cartn_z"},
                                                {"N GLY A 7 0 0 0", "CA GLY A 7 1.45 0 0"})
                                   << "GLY7:A.N N, GLY7:A.CA C";
  // Without residue or chain items all atoms go into one residue, UNK 1, with no chain in the
  // expression, and the type symbol serves as the atom name.
  QTest::newRow("type symbol and coordinates")
      << atomTable({"type_symbol", "Cartn_x", "Cartn_y", "Cartn_z"},
                   {"C 0 0 0", "O 1.2 0 0", "Cl 3 0 0"})
      << "UNK1.C C, UNK1.O O, UNK1.Cl Cl";
}

void tst_ViewerReaders::mmcifWithFewColumns() {
  QFETCH(QByteArray, file);
  QFETCH(QString, atoms);
  const QString path = writeTestFile(dir_, QStringLiteral("few.cif"), file);
  const LoadResult result = readMolecule(QStringLiteral("cif"), path);
  QVERIFY2(result.molecule, qPrintable(result.error));
  const Molecule& m = *result.molecule;
  QStringList got;
  for (int i = 0; i < int(m.atoms.size()); ++i) {
    const QString expression = m.atomExpression(i);
    // The element is written next to the name because the two may come from different columns, and
    // either could be wrong alone.
    got << expression + QLatin1Char(' ') + elementSymbol(m.atoms[i].element);
  }
  QCOMPARE(got.join(QStringLiteral(", ")), atoms);
}

void tst_ViewerReaders::mmcifCell_data() {
  QTest::addColumn<QByteArray>("items");
  QTest::addColumn<double>("a");  // 0: no cell
  const QByteArray rest =
      "_cell.length_b 18.498\n_cell.length_c 22.371\n_cell.angle_alpha 90\n"
      "_cell.angle_beta 90.47\n_cell.angle_gamma 90\n";
  QTest::newRow("plain") << "_cell.length_a 40.824\n" + rest << 40.824;
  // CIF puts the uncertainty of the last digits in parentheses; "40.824(3)" must give the same
  // edge as the plain number.
  QTest::newRow("with uncertainties") << "_cell.length_a 40.824(3)\n" + rest << 40.824;
  // One unknown edge leaves the molecule without any cell, although the other five values are
  // there. The file itself still loads.
  QTest::newRow("unknown") << "_cell.length_a ?\n" + rest << 0.0;
  QTest::newRow("none") << QByteArray() << 0.0;
}

void tst_ViewerReaders::mmcifCell() {
  QFETCH(QByteArray, items);
  QFETCH(double, a);
  const QByteArray table = atomTable({"type_symbol", "Cartn_x", "Cartn_y", "Cartn_z"}, {"C 0 0 0"});
  // The items must stand after the ten characters of the block header and before "loop_"; behind
  // the table they would follow its rows, and before the header they would belong to no block.
  const QString path =
      writeTestFile(dir_, QStringLiteral("cell.cif"), table.left(10) + items + table.mid(10));
  const LoadResult result = readMolecule(QStringLiteral("cif"), path);
  QVERIFY2(result.molecule, qPrintable(result.error));
  QCOMPARE(result.molecule->cell.has_value(), a > 0);
  if (a > 0) {
    QCOMPARE(result.molecule->cell->a, a);
    QCOMPARE(result.molecule->cell->beta, 90.47);
  }
}

// Crambin holds PRO 22 and SER 22, LEU 25 and ILE 25 as alternates; one conformer stays.
void tst_ViewerReaders::oneConformerPerPosition_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("atoms");
  // The compressed file goes to the reader as it is, so this row also covers unpacking.
  QTest::newRow("pdb") << "pdb1ejg.pdb.gz" << 637;
  QTest::newRow("mmcif, without hydrogens") << "1ejg.cif" << 327;
}

void tst_ViewerReaders::oneConformerPerPosition() {
  QFETCH(QString, file);
  QFETCH(int, atoms);
  const QString path = kData + '/' + file;
  const LoadResult result = readMolecule(formatForFile(path), path);
  QVERIFY2(result.molecule, qPrintable(result.error));
  const Molecule& m = *result.molecule;
  QCOMPARE(int(m.atoms.size()), atoms);
  QStringList at22, at25;
  // Two kinds of leftover are looked for: a second residue at a position, which would add a name
  // to at22 or at25, and a second atom of the same name within a residue.
  for (const Residue& r : m.residues) {
    if (r.number == 22) at22 << r.name;
    if (r.number == 25) at25 << r.name;
    std::set<QString> names;
    for (int a = r.firstAtom; a < r.firstAtom + r.atomCount; ++a)
      QVERIFY2(names.insert(m.atoms[a].name).second, qPrintable(m.atomExpression(a)));
  }
  QCOMPARE(at22, QStringList{QStringLiteral("PRO")});
  QCOMPARE(at25, QStringList{QStringLiteral("LEU")});
}

// The letter that comes first at a position wins, whatever its letter; atoms without a letter
// stay, except one that the chosen letter names again.
void tst_ViewerReaders::conformerRules_data() {
  // Records are separated by '|' and a colon stands for no letter, so that splitting at spaces
  // gives four fields in every case.
  QTest::addColumn<QByteArray>("records");  // atom name, altloc, residue and x per line
  QTest::addColumn<QString>("atoms");       // what stays, as "name x"
  // B comes first in the file at CA, so CA at 1 stays and the one of A at 2 goes. CB has only a B
  // and stays with it.
  QTest::newRow("B before A") << QByteArray("N  : SER 0|CA B SER 1|CA A SER 2|CB B SER 3")
                              << "SER5:A.N 0, SER5:A.CA 1, SER5:A.CB 3";
  // CA occurs at 1 without a letter and at 2 under A. The one at 1 stays, the other goes, and CB,
  // found under A alone, is kept.
  QTest::newRow("a name under no letter and under the letter")
      << QByteArray("N  : SER 0|CA : SER 1|CA A SER 2|CB A SER 3")
      << "SER5:A.N 0, SER5:A.CA 1, SER5:A.CB 3";
  // The choice holds for the residue as a whole: A is first, so both atoms of SER go and PRO is
  // the only residue left at the position.
  QTest::newRow("two residue types")
      << QByteArray("N  A PRO 0|CA A PRO 1|N  B SER 2|CA B SER 3") << "PRO5:A.N 0, PRO5:A.CA 1";
}

// The same records are written as PDB and as mmCIF and held to one expected result, so the two
// readers cannot drift apart in their rules.
void tst_ViewerReaders::conformerRules() {
  QFETCH(QByteArray, records);
  QFETCH(QString, atoms);
  QByteArray pdb;
  int serial = 0;
  for (const QByteArray& r : records.split('|')) {
    const QList<QByteArray> f = r.simplified().split(' ');
    // No letter is a blank in the PDB column, while the mmCIF loop below writes a dot for it,
    // since a blank there would shift the row by one value.
    const char alt = f[1] == ":" ? ' ' : f[1][0];
    // The name is padded to three characters from column 14, which puts the letter in column 17.
    // Positions are stretched by 1.5, so the atoms lie 1.5 Å apart in place of 1.
    pdb += QStringLiteral("ATOM  %1  %2%3%4 A   5    %5   0.000   0.000  1.00  0.00\n")
               .arg(++serial, 5)
               .arg(QString::fromLatin1(f[0]), -3)
               .arg(QLatin1Char(alt))
               .arg(QString::fromLatin1(f[2]))
               .arg(f[3].toDouble() * 1.5, 8, 'f', 3)
               .toLatin1();
  }
  QString cif =
      "data_c\nloop_\n_atom_site.label_atom_id\n_atom_site.label_alt_id\n"
      "_atom_site.label_comp_id\n_atom_site.auth_asym_id\n_atom_site.auth_seq_id\n"
      "_atom_site.Cartn_x\n_atom_site.Cartn_y\n_atom_site.Cartn_z\n";
  for (const QByteArray& r : records.split('|')) {
    const QList<QByteArray> f = r.simplified().split(' ');
    cif += QStringLiteral("%1 %2 %3 A 5 %4 0 0\n")
               .arg(QString::fromLatin1(f[0]), QString::fromLatin1(f[1] == ":" ? "." : f[1]),
                    QString::fromLatin1(f[2]))
               .arg(f[3].toDouble() * 1.5);
  }
  // Dividing x by 1.5 brings back the numbers of the table: the record with 3 is written as 4.5
  // and compared as 3.
  for (const auto& [format, text] :
       {std::pair{QStringLiteral("pdb"), pdb}, std::pair{QStringLiteral("cif"), cif.toLatin1()}}) {
    const QString path = writeTestFile(dir_, QStringLiteral("conformers.") + format, text);
    const LoadResult result = readMolecule(format, path);
    QVERIFY2(result.molecule, qPrintable(result.error));
    const Molecule& m = *result.molecule;
    QStringList got;
    for (int i = 0; i < int(m.atoms.size()); ++i)
      got << m.atomExpression(i) + QLatin1Char(' ') + QString::number(m.atoms[i].pos.x / 1.5);
    QCOMPARE(m.residues.size(), std::size_t(1));
    QCOMPARE(got.join(QStringLiteral(", ")), atoms);
  }
}

// Files of several molecules give the first and say how many they hold.
void tst_ViewerReaders::moleculesInFile_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<int>("molecules");
  QFile mol2(kData + "/phe.mol2"), mdl(kData + "/phe.mdl");
  QVERIFY(mol2.open(QIODevice::ReadOnly) && mdl.open(QIODevice::ReadOnly));
  const QByteArray one = mol2.readAll(), molfile = mdl.readAll();
  QTest::newRow("one mol2") << "one.mol2" << one << 1;
  QTest::newRow("three mol2") << "three.mol2" << one + one + one << 3;
  // The "$$$$" line closes a molecule. At the end of the file it must not count as the start of
  // another, while in the next row a last molecule without it still counts.
  QTest::newRow("one sdf, ended") << "one.sdf" << molfile + "$$$$\n" << 1;
  QTest::newRow("two sdf, the last unended") << "two.sdf" << molfile + "$$$$\n" + molfile << 2;
}

void tst_ViewerReaders::moleculesInFile() {
  QFETCH(QString, file);
  QFETCH(QByteArray, content);
  QFETCH(int, molecules);
  const QString path = writeTestFile(dir_, file, content);
  // The "sdf" names go through formatForFile to the MDL reader, so its handling of several
  // molecules is reached the way a user's file would reach it.
  const LoadResult result = readMolecule(formatForFile(path), path);
  QVERIFY2(result.molecule, qPrintable(result.error));
  QCOMPARE(result.molecule->atoms.size(), std::size_t(23));
  QCOMPARE(result.moleculesInFile, molecules);
}

}  // namespace viewertest

// The readers need no window system, so the test runs with a core application and without a
// display. The include below it brings in the meta-object code, which moc makes for a Q_OBJECT
// class defined in a source file.
QTEST_GUILESS_MAIN(viewertest::tst_ViewerReaders)
#include "tst_viewer_readers.moc"
