// SPDX-License-Identifier: BSD-3-Clause
// Helices, strands and turns from the backbone's hydrogen bonds, against a published
// assignment of the same protein.

#include "io/readers.h"
#include "model/secondarystructure.h"

#include <QFile>
#include <QTest>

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

}  // namespace

namespace viewertest {

class tst_ViewerStructure : public QObject {
  Q_OBJECT

 private slots:
  void crambinAgreesWithTheReference();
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
