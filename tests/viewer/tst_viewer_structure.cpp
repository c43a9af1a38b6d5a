// Helices, strands and turns from the backbone's hydrogen bonds, against a published
// assignment of the same protein.

#include "io/readers.h"
#include "model/secondarystructure.h"

#include <QFile>
#include <QTest>

using namespace vorlix;

namespace {

const QString kData = QStringLiteral(VIEWER_TEST_DATA);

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
    QCOMPARE(f.size(), 3);
    const int number = f[0].toInt();
    const QChar expected = f[2].at(0);
    const auto it = std::find_if(m.residues.begin(), m.residues.end(), [&](const Residue& r) {
      return r.number == number && r.chain == f[1];
    });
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
  QVERIFY(agreeing >= residues * 9 / 10);
  QVERIFY(agreeingHelixOrStrand >= helixOrStrand * 9 / 10);
}

void tst_ViewerStructure::moleculeWithoutBackboneKeepsItsStructure() {
  LoadResult loaded = readMolecule(QStringLiteral("xyz"), kData + "/phe.xyz");
  QVERIFY(loaded.molecule);
  Molecule& m = *loaded.molecule;
  m.residues.front().structure = Structure::Helix;
  QCOMPARE(assignStructure(m), 0);
  QCOMPARE(m.residues.front().structure, Structure::Helix);
}

}  // namespace viewertest

QTEST_GUILESS_MAIN(viewertest::tst_ViewerStructure)
#include "tst_viewer_structure.moc"
