// SPDX-License-Identifier: BSD-3-Clause
// Files as the archive hands them out: mmCIF, and PDB or mmCIF compressed with gzip.

#include "io/readers.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vorlix;

namespace {

// Checks that readMolecule() gives the same protein from gzipped PDB, plain mmCIF and gzipped
// mmCIF, and that damaged files yield an error instead of a molecule. Each test lets
// formatForFile() choose the format from the path and passes it on to the reader. Intact entries
// come from the data directory, while tiny and broken ones are built by smallEntry() and written
// into a temporary directory. A LoadResult holds either a molecule or an error text that starts
// with the path.
const QString kData = QStringLiteral(VIEWER_TEST_DATA);

// A two-atom entry without a title; `x2` stands in the second atom's x.
QByteArray smallEntry(const QByteArray& x2) {
  return "data_tiny\n_entry.id 9TNY\nloop_\n"
         "_atom_site.group_PDB\n_atom_site.id\n_atom_site.type_symbol\n"
         "_atom_site.label_atom_id\n_atom_site.label_alt_id\n_atom_site.label_comp_id\n"
         "_atom_site.label_asym_id\n_atom_site.label_seq_id\n_atom_site.Cartn_x\n"
         "_atom_site.Cartn_y\n_atom_site.Cartn_z\n_atom_site.occupancy\n"
         "_atom_site.B_iso_or_equiv\n_atom_site.auth_seq_id\n_atom_site.auth_asym_id\n"
         "_atom_site.pdbx_PDB_model_num\n"
         "ATOM 1 C CA . GLY A 1 0.0 0.0 0.0 1 10 1 A 1\n"
         "ATOM 2 O O . GLY A 1 " +
         x2 + " 0.0 0.0 1 10 1 A 1\n";
}

}  // namespace

namespace viewertest {

class tst_ViewerArchive : public QObject {
  Q_OBJECT

 private slots:
  void sameProteinInEveryForm_data();
  void sameProteinInEveryForm();
  void entryWithoutTitleIsNamedByItsId();
  void damagedFilesAreRefused_data();
  void damagedFilesAreRefused();

 private:
  // Shared by the tests and removed with the test object. Rows that use the same file name
  // overwrite each other's file.
  QTemporaryDir dir_;
};

void tst_ViewerArchive::sameProteinInEveryForm_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("name");
  // The PDB and mmCIF entries carry different titles, so the expected name depends on the form.
  QTest::newRow("pdb.gz") << "pdb1ejg.pdb.gz"
                          << "CRAMBIN (PRO22,SER22/LEU25,ILE25)";
  QTest::newRow("cif") << "1ejg.cif"
                       << "CRAMBIN AT ULTRA-HIGH RESOLUTION: VALENCE ELECTRON DENSITY.";
  QTest::newRow("cif.gz") << "1ejg.cif.gz"
                          << "CRAMBIN AT ULTRA-HIGH RESOLUTION: VALENCE ELECTRON DENSITY.";
}

// The mmCIF copy was written without hydrogens; its other atoms match the PDB file's.
void tst_ViewerArchive::sameProteinInEveryForm() {
  QFETCH(QString, file);
  QFETCH(QString, name);
  const QString path = kData + '/' + file;
  const LoadResult result = readMolecule(formatForFile(path), path);
  QVERIFY2(result.molecule, qPrintable(result.error));
  const Molecule& m = *result.molecule;
  QCOMPARE(m.name, name);
  // The PDB file is the reference for each row. For the "pdb.gz" row it is compared with a second
  // reading of itself.
  const LoadResult pdb = readMolecule(QStringLiteral("pdb"), kData + "/pdb1ejg.pdb.gz");
  QVERIFY(pdb.molecule);
  std::vector<const Atom*> heavy;
  // Hydrogens are left out of the reference for the mmCIF rows and kept for the PDB row.
  for (const Atom& a : pdb.molecule->atoms)
    if (a.element != 1 || file.startsWith(QLatin1String("pdb"))) heavy.push_back(&a);
  QCOMPARE(m.atoms.size(), heavy.size());
  // Keeps two empty or cut-off atom lists from passing as equal.
  QVERIFY(m.atoms.size() > 300);
  // Atoms are matched by index, so both readers must also keep the same order.
  for (std::size_t i = 0; i < heavy.size(); ++i) {
    QCOMPARE(m.atoms[i].name, heavy[i]->name);
    QVERIFY((m.atoms[i].pos - heavy[i]->pos).length() < 1e-3);
  }
  QCOMPARE(m.atomExpression(1), QStringLiteral("THR1:A.CA"));
  QVERIFY(m.cell.has_value());
  QCOMPARE(m.residues[8].structure, Structure::Helix);  // HELIX 6 to 18, from either form
}

void tst_ViewerArchive::entryWithoutTitleIsNamedByItsId() {
  // The atoms lie 1.2 apart, near enough for the single bond expected below. The name has to come
  // from _entry.id, not from the block name "tiny".
  const QString path = writeTestFile(dir_, QStringLiteral("tiny.mmcif"), smallEntry("1.2"));
  const LoadResult result = readMolecule(formatForFile(path), path);
  QVERIFY2(result.molecule, qPrintable(result.error));
  QCOMPARE(result.molecule->name, QStringLiteral("9TNY"));
  QCOMPARE(result.molecule->atoms.size(), std::size_t(2));
  QCOMPARE(result.molecule->bonds.size(), std::size_t(1));
}

void tst_ViewerArchive::damagedFilesAreRefused_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("expected");
  QTest::newRow("cif coordinate") << "a.cif" << smallEntry("abc") << "line 21: atom 2";
  // A well-formed number is still refused when it is far too large for a coordinate.
  QTest::newRow("cif coordinate 1e23") << "a.cif" << smallEntry("1e23") << "line 21: atom 2";
  QTest::newRow("cif unknown coordinate") << "a.cif" << smallEntry("?") << "line 21";
  QTest::newRow("cif syntax") << "a.cif" << QByteArray("data_x\n_entry.id\n") << "line 2";
  // Cutting the last three values leaves 13 in each row for 16 columns, so the table cannot be
  // divided into whole rows.
  QTest::newRow("cif short row") << "a.cif" << smallEntry("1.0").replace(" 1 A 1\n", "\n")
                                 << "line";
  QTest::newRow("gzip that is not") << "a.pdb.gz" << QByteArray(100, 'x') << "cannot be unpacked";
}

void tst_ViewerArchive::damagedFilesAreRefused() {
  QFETCH(QString, file);
  QFETCH(QByteArray, content);
  QFETCH(QString, expected);
  const QString path = writeTestFile(dir_, file, content);
  const LoadResult result = readMolecule(formatForFile(path), path);
  QVERIFY(!result.molecule);
  // The message leads with the path, followed either by a line number or directly by the reason.
  QVERIFY2(result.error.startsWith(path + ", line") || result.error.startsWith(path + ": "),
           qPrintable(result.error));
  QVERIFY2(result.error.contains(expected), qPrintable(result.error));
}

}  // namespace viewertest

QTEST_GUILESS_MAIN(viewertest::tst_ViewerArchive)
#include "tst_viewer_archive.moc"
