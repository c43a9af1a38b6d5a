// The five readers against files that Open Babel wrote, and damaged files of each format.

#include "io/readers.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace vorlix;

namespace {

const QString kData = QStringLiteral(VIEWER_TEST_DATA);

}  // namespace

namespace viewertest {

class tst_ViewerReaders : public QObject {
  Q_OBJECT

 private slots:
  void sameMoleculeInEveryFormat_data();
  void sameMoleculeInEveryFormat();
  void pdbRecords();
  void formatFromExtension_data();
  void formatFromExtension();
  void damagedFilesAreRefused_data();
  void damagedFilesAreRefused();
  void missingFileIsRefused();
  void bondSearchTakesAnyPosition();
  void shortConnectionRecordsLoad_data();
  void shortConnectionRecordsLoad();

 private:
  QTemporaryDir dir_;
};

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

void tst_ViewerReaders::sameMoleculeInEveryFormat() {
  QFETCH(QString, format);
  QFETCH(QString, file);
  QFETCH(QString, name);
  // The reference is the xyz file: five decimals, read by the simplest reader.
  const LoadResult reference = readMolecule(QStringLiteral("xyz"), kData + "/phe.xyz");
  QVERIFY(reference.molecule);
  const LoadResult result = readMolecule(format, kData + '/' + file);
  QVERIFY2(result.molecule, qPrintable(result.error));
  const Molecule& m = *result.molecule;
  QCOMPARE(m.name, name);
  QCOMPARE(m.atoms.size(), std::size_t(23));
  QCOMPARE(m.atoms.size(), reference.molecule->atoms.size());
  for (std::size_t i = 0; i < m.atoms.size(); ++i) {
    const Atom &a = m.atoms[i], &r = reference.molecule->atoms[i];
    QCOMPARE(a.element, r.element);
    QVERIFY2((a.pos - r.pos).length() < 1e-3, qPrintable(QStringLiteral("atom %1").arg(i + 1)));
  }
  // The file's own bonds where it has them, covalent radii for xyz: the same 23.
  QCOMPARE(m.bonds.size(), std::size_t(23));
}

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
  QTest::newRow("xyz empty") << "xyz" << QByteArray("0\ntitle\n") << "no atoms";
  // Counts below zero, which once sent the mol2 reader to a line before the file's first.
  const QByteArray mol2Atom = "\n@<TRIPOS>ATOM\n 1 C1 0.0 0.0 0.0 C.3\n";
  for (const char* n : {"-1", "-5", "-2147483648"})
    QTest::newRow(qPrintable(QStringLiteral("mol2 atom count %1").arg(n)))
        << "mol2" << QByteArray("@<TRIPOS>MOLECULE\nx\n") + n + " 0\n" + mol2Atom
        << "line 3: atom count " + QString::fromLatin1(n) + " is negative";
  QTest::newRow("mol2 bond count -1")
      << "mol2" << QByteArray("@<TRIPOS>MOLECULE\nx\n 1 -1\n") + mol2Atom << "line 3: bond count";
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
  QTest::newRow("pdb coordinate beyond reach")
      << "pdb"
      << QByteArray(atom + "ATOM      2  CA  ALA A   1    99999999   2.000   3.000  1.00 10.00\n")
      << "line 2: the x coordinate";
}

void tst_ViewerReaders::damagedFilesAreRefused() {
  QFETCH(QString, format);
  QFETCH(QByteArray, content);
  QFETCH(QString, expected);
  const QString path = writeTestFile(dir_, QStringLiteral("damaged.") + format, content);
  QVERIFY(!path.isEmpty());
  const LoadResult result = readMolecule(format, path);
  QVERIFY(!result.molecule);
  QVERIFY2(result.error.startsWith(path), qPrintable(result.error));
  QVERIFY2(result.error.contains(expected), qPrintable(result.error));
}

void tst_ViewerReaders::missingFileIsRefused() {
  const QString path = dir_.filePath(QStringLiteral("absent.pdb"));
  const LoadResult result = readMolecule(QStringLiteral("pdb"), path);
  QVERIFY(!result.molecule);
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
    for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{1.5, 0, 0}, far, Vec3{-1e308, -1e308, -1e308}}) {
      Atom a;
      a.element = 6;
      a.pos = p;
      m.atoms.push_back(a);
    }
    m.residues.push_back({QStringLiteral("UNK"), 1, {}, Structure::None, 0, 0, 4});
    addDistanceBonds(m);
    QCOMPARE(m.bonds.size(), std::size_t(1));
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
  const QByteArray link =
      "LINK         SG  CYS A   3                 SG  CYS A  40     1555   1555 N";
  const QByteArray ssbond =
      "SSBOND   1 CYS A    3    CYS A   40                          1555   1555 N";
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
  QCOMPARE(result.molecule->atoms.size(), std::size_t(2));
}

}  // namespace viewertest

QTEST_GUILESS_MAIN(viewertest::tst_ViewerReaders)
#include "tst_viewer_readers.moc"
