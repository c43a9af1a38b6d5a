// SPDX-License-Identifier: BSD-3-Clause
// Crystals built from their files' symmetry: unit cells, blocks of cells and whole molecules
// of small-molecule crystals, the copies of a protein in its cell, the refusals, and the
// files of several data blocks. The counts and distances come from the cells by hand.

#include "commands/interpreter.h"
#include "model/crystal.h"
#include "moleculechecks.h"
#include "testfiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace vorlix;

Q_DECLARE_METATYPE(vorlix::Vec3)

namespace {

const QString kData = QStringLiteral(VIEWER_TEST_DATA);

// The smallest distance between an atom of one element and one of the other.
double nearest(const Molecule& m, int first, int second) {
  double best = INFINITY;
  for (std::size_t i = 0; i < m.atoms.size(); ++i)
    for (std::size_t j = i + 1; j < m.atoms.size(); ++j) {
      const int e = m.atoms[i].element, f = m.atoms[j].element;
      if ((e == first && f == second) || (e == second && f == first))
        best = std::min(best, (m.atoms[i].pos - m.atoms[j].pos).length());
    }
  return best;
}

// A made-up monoclinic crystal in P 1 2/m 1: Cu on the mirror y = 0, O in a general position.
const QByteArray kMonoclinic =
    "data_mono\n_cell_length_a 6\n_cell_length_b 7\n_cell_length_c 8\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 100\n_cell_angle_gamma 90\n"
    "_symmetry_space_group_name_H-M 'P 1 2/m 1'\n"
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "Cu1 0.2 0 0.3\nO1 0.3 0.25 0.1\n";

// A made-up triclinic crystal in P -1: S in a general position, Fe on the centre of
// inversion at (1/2, 0, 0), on two faces of the cell.
const QByteArray kTriclinic =
    "data_tri\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
    "_cell_angle_alpha 80\n_cell_angle_beta 95\n_cell_angle_gamma 100\n"
    "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x,-y,-z\n"
    "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "S1 0.2 0.3 0.4\nFe1 0.5 0 0\n";

// A made-up organic crystal in P 1 21/c 1: a molecule of C1, O1 and C2 in a general position,
// O1 across the face x = 0 from C1 (1.2 Å), C2 1.56 Å from C1.
const QByteArray kMonoclinicOrganic =
    "data_p21c\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
    "_cell_angle_alpha 90\n_cell_angle_beta 105\n_cell_angle_gamma 90\n"
    "_space_group_name_H-M_alt 'P 1 21/c 1'\n"
    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
    "_atom_site_fract_y\n_atom_site_fract_z\n"
    "C1 C 0.05 0.10 0.15\nO1 O -0.19 0.10 0.15\nC2 C 0.05 0.36 0.15\n";

// Three atoms of a protein in a P 21 21 21 cell.
const QByteArray kProteinCell =
    "CRYST1   30.000   40.000   50.000  90.00  90.00  90.00 P 21 21 21    4\n"
    "ATOM      1  N   GLY A   1       2.000   3.000   4.000  1.00 10.00           N\n"
    "ATOM      2  CA  GLY A   1       3.400   3.000   4.000  1.00 10.00           C\n"
    "ATOM      3  C   GLY A   1       4.000   4.300   4.000  1.00 10.00           C\n"
    "END\n";

}  // namespace

namespace viewertest {

class tst_ViewerCrystal : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void packs_data();
  void packs();
  void moleculesStayWhole_data();
  void moleculesStayWhole();
  void proteinCopiesLieInTheCell();
  void offGivesBackTheMoleculeAsLoaded();
  void writtenScriptsBuildTheCrystalAgain();
  void refusalsKeepTheMolecule_data();
  void refusalsKeepTheMolecule();
  void firstOfSeveralStructures();
  void damagedCrystalsAreRefused_data();
  void damagedCrystalsAreRefused();

 private:
  CommandResult run(const QString& text) { return interpreter_->execute(text); }
  const Molecule& molecule() const { return interpreter_->scene().molecule; }
  QString file(const QString& name, const QByteArray& text) {
    return text.isEmpty() ? kData + '/' + name : writeTestFile(dir_, name, text);
  }

  std::unique_ptr<Interpreter> interpreter_;
  QTemporaryDir dir_;
};

void tst_ViewerCrystal::init() { interpreter_ = std::make_unique<Interpreter>(); }

// Atom and element counts, the bonds found again, and the distance between the nearest atoms
// of two elements, worked out from the cell and two fractional positions.
void tst_ViewerCrystal::packs_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("text");  // empty: the file of the test data
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("elements");
  QTest::addColumn<int>("bonds");  // -1: not counted
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<Vec3>("from");
  QTest::addColumn<Vec3>("to");
  // The filled cube: Na on the 8 corners and 6 face centres, Cl on the 12 edge centres and
  // the body centre; every one of the 3 x 3 x 3 points bonds to its neighbours along the
  // axes, 3 x 9 x 2 = 54 bonds, a/2 long.
  QTest::newRow("rock salt, from the space group's name")
      << "rocksalt.cif" << QByteArray() << "symmetry cell"
      << "Cl13 Na14" << 54 << 11 << 17 << Vec3{0, 0, 0} << Vec3{0.5, 0, 0};
  // A 2 x 2 x 2 block: the 5 x 5 x 5 points a/2 apart, Na where the half-steps add up to an
  // even number (63 of them), Cl elsewhere; 3 x 25 x 4 = 300 bonds.
  QTest::newRow("rock salt, 2 x 2 x 2 cells")
      << "rocksalt.cif" << QByteArray() << "symmetry cells 2 2 2"
      << "Cl62 Na63" << 300 << 11 << 17 << Vec3{0, 0, 0} << Vec3{0.5, 0, 0};
  // Corners and face centres, 14, and the four atoms inside at (1/4, 1/4, 1/4) and its
  // face-centred copies, each bonded to four: 16 bonds of a√3/4.
  QTest::newRow("diamond, from the Hall symbol")
      << "diamond.cif" << QByteArray() << "symmetry cell"
      << "C18" << 16 << 6 << 6 << Vec3{0, 0, 0} << Vec3{0.25, 0.25, 0.25};
  // Si on the twofold axes: 3 in the cell, each on a face and so repeated; O in 6 places.
  QTest::newRow("quartz, from the file's operators")
      << "quartz.cif" << QByteArray() << "symmetry cell"
      << "O6 Si6" << -1 << 14 << 8 << Vec3{0.4697, 0, 1.0 / 3} << Vec3{0.4135, 0.2669, 0.2142};
  // A framework bonds on without end: its molecules are the cell's atoms as above.
  QTest::newRow("quartz, the molecules of a framework")
      << "quartz.cif" << QByteArray() << "symmetry molecules"
      << "O6 Si6" << -1 << 14 << 8 << Vec3{0.4697, 0, 1.0 / 3} << Vec3{0.4135, 0.2669, 0.2142};
  // S and its inverse; Fe on the centre at (1/2, 0, 0) once, repeated on two faces.
  QTest::newRow("triclinic, the inversion alone")
      << "triclinic.cif" << kTriclinic << "symmetry cell"
      << "Fe4 S2" << 0 << 16 << 16 << Vec3{0.2, 0.3, 0.4} << Vec3{0.8, 0.7, 0.6};
  // Cu on the mirror: 2 of its 4 copies are the same site, and each lies on the face y = 0.
  QTest::newRow("monoclinic, a site on the mirror")
      << "monoclinic.cif" << kMonoclinic << "symmetry cell"
      << "Cu4 O4" << 0 << 29 << 8 << Vec3{0.2, 0, 0.3} << Vec3{0.3, 0.25, 0.1};
  // Four copies of the molecule; O1 of each lies across a face from its C1, so only the
  // four C1-C2 bonds stay in the cell.
  QTest::newRow("organic P 21/c, the cell")
      << "p21c.cif" << kMonoclinicOrganic << "symmetry cell"
      << "C8 O4" << 4 << 6 << 6 << Vec3{0.05, 0.10, 0.15} << Vec3{0.05, 0.36, 0.15};
  // The four molecules whole: 8 bonds, C1-O1 1.2 Å as in the file.
  QTest::newRow("organic P 21/c, the molecules")
      << "p21c.cif" << kMonoclinicOrganic << "symmetry molecules"
      << "C8 O4" << 8 << 6 << 8 << Vec3{0.05, 0.10, 0.15} << Vec3{-0.19, 0.10, 0.15};
  // Two molecules: C and O on the twofold axes (2 each), N and H on the mirrors (4 and 8).
  QTest::newRow("urea, the molecules")
      << "urea.cif" << QByteArray() << "symmetry molecules"
      << "C2 H8 N4 O2" << 14 << 6 << 8 << Vec3{0, 0.5, 0.326} << Vec3{0, 0.5, 0.5953};
}

void tst_ViewerCrystal::packs() {
  QFETCH(QString, name);
  QFETCH(QByteArray, text);
  QFETCH(QString, command);
  QFETCH(QString, elements);
  QFETCH(int, bonds);
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(Vec3, from);
  QFETCH(Vec3, to);
  const QString path = file(name, text);
  QVERIFY(run("load cif " + path).accepted);
  const UnitCell cell = *molecule().cell;
  const CommandResult r = run(command);
  QVERIFY2(r.accepted, qPrintable(r.message));
  const Molecule& m = molecule();
  QCOMPARE(elementCounts(m), elements);
  QCOMPARE(r.message, QStringLiteral("Packed %1 of %2: %3 atoms")
                          .arg(command == "symmetry cell"        ? "the unit cell"
                               : command == "symmetry molecules" ? "the molecules of the unit cell"
                                                                 : "2 by 2 by 2 unit cells",
                               m.name)
                          .arg(m.atoms.size()));
  if (bonds >= 0) QCOMPARE(int(m.bonds.size()), bonds);
  const double expected = fractionalDistance(cell, from, to);
  QVERIFY2(
      std::abs(nearest(m, first, second) - expected) < 2e-3,
      qPrintable(QStringLiteral("%1 against %2").arg(nearest(m, first, second)).arg(expected)));
  // Every atom lies in the block, its faces included.
  const CellFrame frame(cell);
  const double top = command.endsWith("2 2 2") ? 2 : 1;
  for (const Atom& a : m.atoms) {
    const Vec3 f = frame.fractional(a.pos);
    if (command != "symmetry molecules")
      QVERIFY2(f.x > -1e-6 && f.y > -1e-6 && f.z > -1e-6 && f.x < top + 1e-6 && f.y < top + 1e-6 &&
                   f.z < top + 1e-6,
               qPrintable(a.name));
  }
}

// Every molecule whole, its own residue, its centre in the cell.
void tst_ViewerCrystal::moleculesStayWhole_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<int>("molecules");
  QTest::addColumn<int>("atomsEach");
  QTest::newRow("organic P 21/c") << "p21c.cif" << kMonoclinicOrganic << 4 << 3;
  QTest::newRow("urea") << "urea.cif" << QByteArray() << 2 << 8;
}

void tst_ViewerCrystal::moleculesStayWhole() {
  QFETCH(QString, name);
  QFETCH(QByteArray, text);
  QFETCH(int, molecules);
  QFETCH(int, atomsEach);
  QVERIFY(run("load cif " + file(name, text)).accepted);
  const Molecule unit = molecule();
  QVERIFY(run("symmetry molecules").accepted);
  const Molecule& m = molecule();
  QCOMPARE(int(m.residues.size()), molecules);
  const CellFrame frame(*m.cell);
  for (int r = 0; r < molecules; ++r) {
    const Residue& residue = m.residues[r];
    QCOMPARE(residue.number, r + 1);
    QCOMPARE(residue.atomCount, atomsEach);
    Vec3 centre;
    for (int a = residue.firstAtom; a < residue.firstAtom + residue.atomCount; ++a)
      centre = centre + frame.fractional(m.atoms[a].pos);
    centre = centre * (1.0 / atomsEach);
    for (double v : {centre.x, centre.y, centre.z}) QVERIFY(v > -1e-9 && v < 1);
    // Within the molecule, every bond of the unit is there at its length.
    int inside = 0;
    for (const Bond& b : m.bonds)
      if (m.atoms[b.a].residue == r && m.atoms[b.b].residue == r) ++inside;
    QVERIFY2(inside >= atomsEach - 1, qPrintable(QString::number(inside)));
  }
  const auto distance = [](const Molecule& mol, int a, int b) {
    return (mol.atoms[a].pos - mol.atoms[b].pos).length();
  };
  for (const Bond& b : unit.bonds) {
    const double length = distance(unit, b.a, b.b);
    const QString a = unit.atoms[b.a].name, c = unit.atoms[b.b].name;
    for (const Residue& r : m.residues) {
      // The first atoms of those names in each molecule keep their distance or find
      // a copy of the partner at it: each atom of the molecule has its bonds whole.
      bool found = false;
      for (int i = r.firstAtom; i < r.firstAtom + r.atomCount && !found; ++i)
        for (int j = r.firstAtom; j < r.firstAtom + r.atomCount && !found; ++j)
          found = m.atoms[i].name == a && m.atoms[j].name == c &&
                  std::abs(distance(m, i, j) - length) < 1e-6;
      QVERIFY2(found, qPrintable(a + '-' + c));
    }
  }
}

// One whole copy per operator, moved by whole cells so that its centre lies in the cell.
void tst_ViewerCrystal::proteinCopiesLieInTheCell() {
  QVERIFY(run("load pdb " + file("cell.pdb", kProteinCell)).accepted);
  const Molecule unit = molecule();
  QCOMPARE(unit.symmetry.size(), std::size_t(4));
  QVERIFY(run("symmetry cell").accepted);
  const Molecule& m = molecule();
  QCOMPARE(m.atoms.size(), std::size_t(12));
  QCOMPARE(m.residues.size(), std::size_t(4));
  const CellFrame frame(*m.cell);
  for (const Residue& r : m.residues) {
    QCOMPARE(r.name, QStringLiteral("GLY"));
    QCOMPARE(r.chain, QStringLiteral("A"));
    QCOMPARE(r.atomCount, 3);
    Vec3 centre;
    for (int a = 0; a < 3; ++a) {
      centre = centre + frame.fractional(m.atoms[r.firstAtom + a].pos);
      for (int b = 0; b < 3; ++b)
        QVERIFY(std::abs((m.atoms[r.firstAtom + a].pos - m.atoms[r.firstAtom + b].pos).length() -
                         (unit.atoms[a].pos - unit.atoms[b].pos).length()) < 1e-9);
    }
    centre = centre * (1.0 / 3);
    for (double v : {centre.x, centre.y, centre.z}) QVERIFY(v >= 0 && v < 1);
  }
  // The copy of the operator (1/2 - x, -y, 1/2 + z), the second of P 21 21 21, moved by
  // whole cells: N at (1/2 - 2/30, -3/40, 1/2 + 4/50) + (0, 1, 0).
  bool found = false;
  const Vec3 expected = frame.cartesian({0.5 - 2.0 / 30, 1 - 3.0 / 40, 0.5 + 4.0 / 50});
  for (const Atom& a : m.atoms) found = found || (a.pos - expected).length() < 1e-6;
  QVERIFY(found);
  QVERIFY(run("symmetry cells 2 1 3").accepted);
  QCOMPARE(molecule().atoms.size(), std::size_t(4 * 3 * 6));

  // A real entry: crambin, P 1 21 1, two copies.
  QVERIFY(run("load " + kData + "/pdb1ejg.pdb.gz").accepted);
  const std::size_t atoms = molecule().atoms.size();
  QVERIFY(run("symmetry cell").accepted);
  QCOMPARE(molecule().atoms.size(), 2 * atoms);
  QVERIFY(run("load " + kData + "/1ejg.cif").accepted);
  const std::size_t cifAtoms = molecule().atoms.size();
  QVERIFY(run("symmetry molecules").accepted);
  QCOMPARE(molecule().atoms.size(), 2 * cifAtoms);
}

// Back to the atoms as loaded; the crystal is always built from them, and every change is
// announced as a load announces it.
void tst_ViewerCrystal::offGivesBackTheMoleculeAsLoaded() {
  QVERIFY(run("load " + kData + "/rocksalt.cif").accepted);
  const Molecule unit = molecule();
  QVERIFY(run("spacefill on").accepted);
  QSignalSpy items(interpreter_.get(), &Interpreter::itemChanged);
  QVERIFY(run("symmetry cell").accepted);
  QVERIFY(items.contains(QVariantList{"Name", "rock salt"}));
  QVERIFY(items.contains(QVariantList{"Count", "27"}));
  // Drawn afresh, as after a load: wireframe, no spheres, all selected.
  QCOMPARE(interpreter_->scene().styles.size(), std::size_t(27));
  QCOMPARE(interpreter_->scene().styles.front().spacefill, 0.0f);
  QCOMPARE(*interpreter_->item("Count"), QStringLiteral("27"));
  QVERIFY(run("symmetry cells 2 2 2").accepted);
  QVERIFY(run("symmetry cell").accepted);
  QCOMPARE(molecule().atoms.size(), std::size_t(27));
  items.clear();
  const CommandResult off = run("symmetry off");
  QVERIFY(off.accepted);
  QCOMPARE(off.message, QStringLiteral("Back to the asymmetric unit of rock salt: 2 atoms"));
  QVERIFY(items.contains(QVariantList{"Count", "2"}));
  QCOMPARE(molecule().atoms.size(), unit.atoms.size());
  for (std::size_t i = 0; i < unit.atoms.size(); ++i) {
    QCOMPARE(molecule().atoms[i].name, unit.atoms[i].name);
    QVERIFY((molecule().atoms[i].pos - unit.atoms[i].pos).length() < 1e-12);
  }
  QVERIFY(run("symmetry off").accepted);
  QCOMPARE(molecule().atoms.size(), unit.atoms.size());
  // A load forgets the crystal of the molecule before.
  QVERIFY(run("symmetry cell").accepted);
  QVERIFY(run("load " + kData + "/urea.cif").accepted);
  QVERIFY(run("symmetry off").accepted);
  QCOMPARE(molecule().name, QStringLiteral("urea"));
  QCOMPARE(molecule().atoms.size(), std::size_t(5));
}

// A script written from a crystal loads the file and packs it as it was packed, so the styles
// it sets afterwards fall on the same atoms.
void tst_ViewerCrystal::writtenScriptsBuildTheCrystalAgain() {
  const QString script = dir_.filePath("crystal.vms");
  QVERIFY(run("load " + kData + "/rocksalt.cif").accepted);
  QVERIFY(run("symmetry cells 2 2 2").accepted);
  QVERIFY(run("select atomno=1").accepted);
  QVERIFY(run("spacefill 1.0").accepted);
  QVERIFY(run("write script " + script).accepted);
  const std::vector<AtomStyle> styles = interpreter_->scene().styles;

  Interpreter fresh;
  QVERIFY(fresh.execute("script " + script).accepted);
  QCOMPARE(fresh.scene().molecule.atoms.size(), std::size_t(125));
  QVERIFY(fresh.scene().styles == styles);
  // Back to the file's own atoms, a script loads them without packing.
  QVERIFY(run("symmetry off").accepted);
  QVERIFY(run("write script " + script).accepted);
  QVERIFY(fresh.execute("script " + script).accepted);
  QCOMPARE(fresh.scene().molecule.atoms.size(), std::size_t(2));
}

void tst_ViewerCrystal::refusalsKeepTheMolecule_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("message");
  const QString salt = kData + "/rocksalt.cif";
  QTest::newRow("no cell") << kData + "/phe.pdb"
                           << "symmetry cell"
                           << "symmetry cell: the file gives no unit cell";
  QTest::newRow("a cell without symmetry")
      << kData + "/silicate.cif"
      << "symmetry molecules"
      << "symmetry molecules: the file gives no symmetry operators and no space group";
  // (2 x 200 + 1)^3 points of the block, a/2 apart.
  QTest::newRow("too many atoms, site by site")
      << salt << "symmetry cells 200 200 200"
      << "symmetry cells: the crystal would hold 64481201 atoms, more than the 20000000 this "
         "viewer builds";
  // 2 copies of 327 atoms in 10^8 cells.
  QTest::newRow("too many atoms, whole copies")
      << kData + "/1ejg.cif"
      << "symmetry cells 1000 1000 100"
      << "symmetry cells: the crystal would hold 65400000000 atoms, more than the 20000000 this "
         "viewer builds";
  QTest::newRow("no cells") << salt << "symmetry cells 0 1 1"
                            << "symmetry cells: \"0\" is not a whole number of cells, 1 or more";
  QTest::newRow("two numbers") << salt << "symmetry cells 2 2"
                               << "symmetry cells: write symmetry cell, symmetry cells followed "
                                  "by three whole numbers, symmetry molecules or symmetry off";
  QTest::newRow("a word too many") << salt << "symmetry cell 2"
                                   << "symmetry cell: write symmetry cell, symmetry cells "
                                      "followed by three whole numbers, symmetry molecules or "
                                      "symmetry off";
  QTest::newRow("no molecule") << QString() << "symmetry cell"
                               << "symmetry cell: no molecule is loaded";
}

void tst_ViewerCrystal::refusalsKeepTheMolecule() {
  QFETCH(QString, path);
  QFETCH(QString, command);
  QFETCH(QString, message);
  if (!path.isEmpty()) QVERIFY(run("load " + path).accepted);
  const std::size_t atoms = molecule().atoms.size();
  QSignalSpy items(interpreter_.get(), &Interpreter::itemChanged);
  const CommandResult r = run(command);
  QVERIFY(!r.accepted);
  QCOMPARE(r.message, message);
  QCOMPARE(molecule().atoms.size(), atoms);
  QCOMPARE(items.count(), 1);  // Status alone
}

// An article's file: the block of what its structures share, then the structures.
void tst_ViewerCrystal::firstOfSeveralStructures() {
  const QByteArray global =
      "data_global\n_journal_name_full 'Acta Crystallographica Section E'\n"
      "_publ_section_title 'Two crystals'\n";
  const QString path = file("hashizume.cif", global + kTriclinic + kMonoclinic);
  const CommandResult r = run("load " + path);
  QVERIFY2(r.accepted, qPrintable(r.message));
  QCOMPARE(r.message,
           QStringLiteral("Loaded tri: 2 atoms, the first of 2 structures in hashizume.cif"));
  QCOMPARE(elementCounts(molecule()), QStringLiteral("Fe1 S1"));
  QCOMPARE(molecule().symmetry.size(), std::size_t(2));
  QVERIFY(run("load " + file("one.cif", kTriclinic)).accepted);
  QVERIFY(!interpreter_->status().contains("structures"));
}

// Files whose atoms or symmetry cannot be placed are refused, naming the file and why.
void tst_ViewerCrystal::damagedCrystalsAreRefused_data() {
  QTest::addColumn<QByteArray>("symmetry");
  QTest::addColumn<QByteArray>("sites");
  QTest::addColumn<QString>("reason");
  const QByteArray sites = "C1 0.1 0.2 0.3\nO1 0.3 0.2 0.1\n";
  QTest::newRow("coordinates ? ? ?") << QByteArray() << QByteArray("C1 ? ? ?\nO1 ? ? ?\n")
                                     << "the file gives no coordinates for its atoms";
  QTest::newRow("an operator of two coordinates")
      << QByteArray("loop_\n_symmetry_equiv_pos_as_xyz\n'x,y,z'\n'-x,-y'\n") << sites
      << "the symmetry operator \"-x,-y\" cannot be read: expected exactly two commas in triplet";
  QTest::newRow("a Hall symbol of nothing known")
      << QByteArray("_space_group_name_Hall 'Q 9'\n") << sites
      << "the Hall symbol \"Q 9\" cannot be read: ";
}

void tst_ViewerCrystal::damagedCrystalsAreRefused() {
  QFETCH(QByteArray, symmetry);
  QFETCH(QByteArray, sites);
  QFETCH(QString, reason);
  const QByteArray text =
      "data_damaged\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
      "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n" +
      symmetry +
      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n" +
      sites;
  const QString path = file("damaged.cif", text);
  const CommandResult r = run("load " + path);
  QVERIFY(!r.accepted);
  QVERIFY2(r.message.startsWith("load cif: " + path + ": " + reason), qPrintable(r.message));
}

}  // namespace viewertest

QTEST_GUILESS_MAIN(viewertest::tst_ViewerCrystal)
#include "tst_viewer_crystal.moc"
