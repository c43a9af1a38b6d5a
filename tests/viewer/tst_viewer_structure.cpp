// SPDX-License-Identifier: BSD-3-Clause
// Helices, strands and turns from the backbone's hydrogen bonds, against a published
// assignment of the same protein.

#include "io/readers.h"
#include "io/readhelpers.h"
#include "model/hbonds.h"
#include "model/secondarystructure.h"

#include <QFile>
#include <QTest>

#include <array>
#include <cctype>
#include <map>
#include <set>
#include <utility>

using namespace vorlix;

namespace {

// Runs assignStructure on molecules read from files and checks the class it leaves in each
// residue, together with the count it returns. Crambin is compared with a reference file residue
// by residue, a molecule from an xyz file must keep a class set by hand, and a molecule put
// together from shifted copies must give each copy the letters that the single one has. letterOf
// turns classes into the reference's letters, so both sides compare as characters.
const QString kData = QStringLiteral(VIEWER_TEST_DATA);

// A class other than the three named becomes "-", so a new enumerator would count as unassigned
// here until it gets a case.
QChar letterOf(Structure s) {
  switch (s) {
    case Structure::Helix:
      return QLatin1Char('H');
    case Structure::Sheet:
      return QLatin1Char('E');
    case Structure::Turn:
      return QLatin1Char('T');
    default:
      return QLatin1Char('-');
  }
}

// One residue of a DSSP run's output, as its fixed columns give it.
struct DsspResidue {
  int row = 0;  // DSSP's own count, chain breaks included
  int number = 0;
  QString chain;
  QChar letter;           // H, E, T or '-' for everything else
  bool parallel = false;  // bridged in a parallel ladder
  bool bulge = false;     // in a strand, bridged to nothing: a bulge that joins two ladders
  struct Bond {
    int offset;  // rows from this N-H to the C=O; 0 for none
    double energy;
  };
  std::array<Bond, 2> nh;  // the two lowest-energy bonds of the N-H
};

std::vector<DsspResidue> readDssp(const QString& path) {
  const QByteArray text = readContents(path);
  std::vector<DsspResidue> out;
  bool table = false;
  for (const QByteArray& line : text.split('\n')) {
    if (!table) {
      table = line.startsWith("  #  RESIDUE");
      continue;
    }
    if (line.size() < 83 || line[13] == '!') continue;  // a chain break
    DsspResidue r;
    r.row = line.mid(0, 5).trimmed().toInt();
    r.number = line.mid(5, 5).trimmed().toInt();
    r.chain = QString::fromLatin1(line.mid(11, 1));
    const char s = line[16];
    r.letter = QLatin1Char(s == 'H' || s == 'E' || s == 'T' ? s : '-');
    r.parallel = std::islower(static_cast<unsigned char>(line[23])) ||
                 std::islower(static_cast<unsigned char>(line[24]));
    r.bulge = s == 'E' && line.mid(25, 4).trimmed() == "0" && line.mid(29, 4).trimmed() == "0";
    for (int k = 0; k < 2; ++k) {
      const QList<QByteArray> bond = line.mid(39 + 22 * k, 11).split(',');
      r.nh[std::size_t(k)] = {bond.value(0).trimmed().toInt(), bond.value(1).trimmed().toDouble()};
    }
    out.push_back(r);
  }
  return out;
}

}  // namespace

namespace viewertest {

class tst_ViewerStructure : public QObject {
  Q_OBJECT

 private slots:
  void crambinAgreesWithTheReference();
  void dsspRunsAgree_data();
  void dsspRunsAgree();
  void moleculeWithoutBackboneKeepsItsStructure();
  void manyChainsAgreeWithOne_data();
  void manyChainsAgreeWithOne();
};

// The reference holds one line per residue: number, chain and H, E, T or "-" (see the data
// folder's README for how it was made).
void tst_ViewerStructure::crambinAgreesWithTheReference() {
  LoadResult loaded = readMolecule(QStringLiteral("pdb"), kData + "/pdb1ejg.pdb.gz");
  QVERIFY2(loaded.molecule, qPrintable(loaded.error));
  Molecule& m = *loaded.molecule;
  QCOMPARE(assignStructure(m), 46);
  QFile truth(kData + "/pdb1ejg.dssp-classes");
  QVERIFY(truth.open(QIODevice::ReadOnly | QIODevice::Text));
  int residues = 0, agreeing = 0, helixOrStrand = 0, agreeingHelixOrStrand = 0;
  QStringList differences;
  while (!truth.atEnd()) {
    const QStringList f = QString::fromLatin1(truth.readLine()).split(QLatin1Char(' '));
    // Splitting at each single space keeps empty fields, so a blank line or a doubled space fails
    // here. The last field still ends in the line break, which is why only its first character is
    // taken.
    QCOMPARE(f.size(), 3);
    const int number = f[0].toInt();
    const QChar expected = f[2].at(0);
    const auto it = std::find_if(m.residues.begin(), m.residues.end(), [&](const Residue& r) {
      return r.number == number && r.chain == f[1];
    });
    // Stops the test before the iterator is dereferenced below.
    QVERIFY(it != m.residues.end());
    const QChar got = letterOf(it->structure);
    ++residues;
    agreeing += got == expected;
    if (expected == QLatin1Char('H') || expected == QLatin1Char('E')) {
      ++helixOrStrand;
      agreeingHelixOrStrand += got == expected;
    }
    if (got != expected) differences << QStringLiteral("%1:%2/%3").arg(number).arg(got, expected);
  }
  QCOMPARE(residues, 44);
  qInfo("agreement: %d of %d residues, %d of %d in helices and strands; differing: %s", agreeing,
        residues, agreeingHelixOrStrand, helixOrStrand, qPrintable(differences.join(' ')));
  // Whole-number division rounds the bar down: 44 * 9 / 10 is 39, so up to five residues may
  // differ.
  QVERIFY(agreeing >= residues * 9 / 10);
  QVERIFY(agreeingHelixOrStrand >= helixOrStrand * 9 / 10);
}

void tst_ViewerStructure::dsspRunsAgree_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<int>("residues");
  QTest::addColumn<int>("parallel");  // residues in parallel ladders
  QTest::addColumn<int>("bulges");
  // A Rossmann fold: a sheet of six parallel strands, and two bulges.
  QTest::newRow("lactate dehydrogenase, 1A5Z chain A") << "1a5z-a" << 312 << 25 << 2;
  // Two chains of immunoglobulin domains, antiparallel sheets with short parallel ladders and
  // classic bulges.
  QTest::newRow("antibody Fab, 1A0Q") << "1a0q" << 416 << 16 << 5;
}

// The structure and the hydrogen bonds of proteins with parallel ladders and bulges, against
// the output of a DSSP run on the same file (see the data folder's README).
void tst_ViewerStructure::dsspRunsAgree() {
  QFETCH(QString, entry);
  QFETCH(int, residues);
  QFETCH(int, parallel);
  QFETCH(int, bulges);
  LoadResult loaded = readMolecule(QStringLiteral("pdb"), kData + '/' + entry + ".pdb.gz");
  QVERIFY2(loaded.molecule, qPrintable(loaded.error));
  Molecule& m = *loaded.molecule;
  const std::vector<DsspResidue> truth = readDssp(kData + '/' + entry + ".dssp.gz");
  QCOMPARE(int(truth.size()), residues);
  QCOMPARE(int(std::count_if(truth.begin(), truth.end(),
                             [](const DsspResidue& r) { return r.parallel; })),
           parallel);
  QCOMPARE(
      int(std::count_if(truth.begin(), truth.end(), [](const DsspResidue& r) { return r.bulge; })),
      bulges);

  // Both take the residues with a whole backbone, in the file's order.
  QCOMPARE(assignStructure(m), residues);
  const std::vector<Backbone> backbones = bondedBackbones(m);
  QCOMPARE(int(backbones.size()), residues);
  std::map<int, int> byRow;  // DSSP's row to the residue's place in both lists
  for (int k = 0; k < residues; ++k) {
    const Residue& r = m.residues[backbones[k].residue];
    QCOMPARE(r.number, truth[k].number);
    QCOMPARE(r.chain, truth[k].chain);
    byRow[truth[k].row] = k;
  }

  // Without alternate conformers to tell apart, every residue agrees, those of the parallel
  // ladders and the bulges among them.
  QStringList differences;
  for (int k = 0; k < residues; ++k) {
    const QChar got = letterOf(m.residues[backbones[k].residue].structure);
    if (got != truth[k].letter)
      differences << QStringLiteral("%1:%2 %3/%4")
                         .arg(truth[k].number)
                         .arg(truth[k].chain, got, truth[k].letter);
  }
  QVERIFY2(differences.isEmpty(), qPrintable(differences.join(' ')));

  // The bonds shown: every bond DSSP finds clearly (its table has one decimal, so -0.5 itself
  // could go either way) is found, and none that DSSP finds clearly absent.
  std::set<std::pair<int, int>> found, clear, possible;  // donor and acceptor places
  std::map<int, int> placeOfResidue;
  for (int k = 0; k < residues; ++k) placeOfResidue[backbones[k].residue] = k;
  for (const HBond& h : findHBonds(m)) {
    const Residue &donor = m.residueOf(h.donor), &acceptor = m.residueOf(h.acceptor);
    QCOMPARE(m.atoms[h.donor].name, QStringLiteral("N"));
    QCOMPARE(m.atoms[h.acceptor].name, QStringLiteral("O"));
    QVERIFY(donor.name != QLatin1String("PRO"));
    const int d = m.atoms[h.donor].residue, a = m.atoms[h.acceptor].residue;
    QCOMPARE(h.offset, donor.chain == acceptor.chain ? a - d : 0);
    found.emplace(placeOfResidue.at(d), placeOfResidue.at(a));
  }
  for (int k = 0; k < residues; ++k)
    for (const DsspResidue::Bond& b : truth[k].nh) {
      if (b.offset == 0 || b.energy > -0.45) continue;
      const auto acceptor = byRow.find(truth[k].row + b.offset);
      QVERIFY(acceptor != byRow.end());
      possible.emplace(k, acceptor->second);
      if (b.energy < -0.55) clear.emplace(k, acceptor->second);
    }
  int missed = 0, extra = 0;
  for (const auto& bond : clear) missed += !found.count(bond);
  for (const auto& bond : found) extra += !possible.count(bond);
  qInfo("hydrogen bonds: %d found, %d clear in DSSP's table; %d of those missed, %d found beyond",
        int(found.size()), int(clear.size()), missed, extra);
  QVERIFY(clear.size() > std::size_t(residues) / 2);
  QCOMPARE(missed, 0);
  QCOMPARE(extra, 0);
}

void tst_ViewerStructure::moleculeWithoutBackboneKeepsItsStructure() {
  LoadResult loaded = readMolecule(QStringLiteral("xyz"), kData + "/phe.xyz");
  QVERIFY(loaded.molecule);
  Molecule& m = *loaded.molecule;
  // A class set beforehand would show if the call cleared residues it cannot judge.
  m.residues.front().structure = Structure::Helix;
  QCOMPARE(assignStructure(m), 0);
  QCOMPARE(m.residues.front().structure, Structure::Helix);
}

void tst_ViewerStructure::manyChainsAgreeWithOne_data() {
  QTest::addColumn<int>("copies");
  QTest::addColumn<double>("spacing");  // Å between copies along each axis
  QTest::newRow("two") << 2 << 60.0;
  QTest::newRow("twenty-seven on a grid") << 27 << 45.0;
}

// Copies of crambin far apart, each its own chain: each must come out as crambin alone does.
void tst_ViewerStructure::manyChainsAgreeWithOne() {
  QFETCH(int, copies);
  QFETCH(double, spacing);
  LoadResult loaded = readMolecule(QStringLiteral("pdb"), kData + "/pdb1ejg.pdb.gz");
  QVERIFY2(loaded.molecule, qPrintable(loaded.error));
  Molecule one = *loaded.molecule;
  const int backbones = assignStructure(one);
  Molecule many;
  for (int c = 0; c < copies; ++c) {
    // Counts in base three along x, y and z: copy 14 sits at steps (2, 1, 1), and 27 copies just
    // fill the cube.
    const Vec3 shift{spacing * (c % 3), spacing * (c / 3 % 3), spacing * (c / 9)};
    // Taken before this copy is appended, since atoms and residues refer to each other by index
    // and must be moved past the earlier copies.
    const int firstAtom = int(many.atoms.size()), firstResidue = int(many.residues.size());
    for (Residue r : one.residues) {
      r.chain = QStringLiteral("C%1").arg(c);
      // The class came along from the finished single molecule; left in place, it could pass for a
      // result.
      r.structure = Structure::None;
      r.firstAtom += firstAtom;
      many.residues.push_back(r);
    }
    for (Atom a : one.atoms) {
      a.pos = a.pos + shift;
      a.residue += firstResidue;
      many.atoms.push_back(a);
    }
  }
  QCOMPARE(assignStructure(many), copies * backbones);
  QString expected, got;
  for (const Residue& r : one.residues) expected += letterOf(r.structure);
  for (std::size_t r = 0; r < many.residues.size(); ++r) {
    got += letterOf(many.residues[r].structure);
    // At the last residue of each copy the letters gathered so far are compared and dropped, so a
    // failure belongs to one chain.
    if ((r + 1) % one.residues.size() == 0) {
      QCOMPARE(got, expected);
      got.clear();
    }
  }
  QVERIFY(expected.contains('E') && expected.contains('H'));  // both kinds are compared
}

}  // namespace viewertest

QTEST_GUILESS_MAIN(viewertest::tst_ViewerStructure)
#include "tst_viewer_structure.moc"
