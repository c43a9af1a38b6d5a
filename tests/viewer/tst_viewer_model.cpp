// SPDX-License-Identifier: BSD-3-Clause
// The model's algorithms on small molecules built here: bridges, hydrogen bonds, dot surfaces
// and colour schemes.

#include "model/bonds.h"
#include "model/dotsurface.h"
#include "scene/colourschemes.h"

#include <QTest>

#include <cmath>

using namespace vorlix;

namespace {

struct AtomRow {
  const char* name;
  int element;
  Vec3 pos;
};

// Appends a residue with its atoms; call finishMolecule once all are in.
void addResidue(Molecule& m, const QString& name, int number, const QString& chain,
                std::initializer_list<AtomRow> atoms) {
  Residue r;
  r.name = name;
  r.number = number;
  r.chain = chain;
  r.firstAtom = int(m.atoms.size());
  r.atomCount = int(atoms.size());
  for (const AtomRow& row : atoms) {
    Atom a;
    a.serial = int(m.atoms.size()) + 1;
    a.name = QString::fromLatin1(row.name);
    a.element = row.element;
    a.pos = row.pos;
    a.residue = int(m.residues.size());
    m.atoms.push_back(a);
  }
  m.residues.push_back(r);
}

// A stretch of residues of one chain, 3.8 Å apart along x, each with N and O.
void addChain(Molecule& m, const QString& chain, const QStringList& names, double y) {
  for (int k = 0; k < names.size(); ++k)
    addResidue(m, names[k], k + 1, chain,
               {{"N", 7, {3.8 * k, y, 0}}, {"O", 8, {3.8 * k + 1.2, y + 1.0, 0}}});
}

}  // namespace

namespace viewertest {

class tst_ViewerModel : public QObject {
  Q_OBJECT

 private slots:
  void disulphides_data();
  void disulphides();
  void dotsLieOnUncoveredSpheres();
  void dotsOfPartsMakeTheWhole();
  void groupColoursRunAlongThePolymer();
  void chainColoursTellManyChainsApart_data();
  void chainColoursTellManyChainsApart();
  void everySchemeColoursEveryAtom();
};

void tst_ViewerModel::disulphides_data() {
  QTest::addColumn<QString>("residue");
  QTest::addColumn<double>("distance");
  QTest::addColumn<int>("bridges");
  QTest::newRow("close cysteines") << "CYS" << 2.0 << 1;
  QTest::newRow("too far") << "CYS" << 2.6 << 0;
  QTest::newRow("not cysteines") << "SER" << 2.0 << 0;
}

void tst_ViewerModel::disulphides() {
  QFETCH(QString, residue);
  QFETCH(double, distance);
  QFETCH(int, bridges);
  Molecule m;
  addResidue(m, residue, 1, "A", {{"CB", 6, {-1.5, 0, 0}}, {"SG", 16, {0, 0, 0}}});
  addResidue(m, residue, 2, "A", {{"SG", 16, {distance, 0, 0}}});
  finishMolecule(m);
  const std::vector<Bond> found = findDisulphides(m);
  QCOMPARE(int(found.size()), bridges);
  if (bridges) {
    QCOMPARE(found[0].a, 1);
    QCOMPARE(found[0].b, 2);
  }
}

void tst_ViewerModel::dotsLieOnUncoveredSpheres() {
  Molecule m;
  addResidue(m, "LIG", 1, "A",
             {{"C1", 6, {0, 0, 0}}, {"C2", 6, {1.0, 0, 0}}, {"C3", 6, {20, 0, 0}}});
  finishMolecule(m);
  const double r = vanDerWaalsRadius(6);
  const std::vector<SurfaceDot> lone = dotSurface(m, {0, 0, 1}, 100);
  const std::vector<SurfaceDot> pair = dotSurface(m, {1, 1, 0}, 100);
  QVERIFY(lone.size() >= 6);
  for (const SurfaceDot& d : lone) {
    QCOMPARE(d.atom, 2);
    QVERIFY(std::abs((Vec3(d.pos) - m.atoms[2].pos).length() - r) < 1e-5);  // single precision
  }
  // The two overlapping spheres hide part of each other, and no dot lies inside either.
  QVERIFY(pair.size() < 2 * lone.size());
  QVERIFY(!pair.empty());
  for (const SurfaceDot& d : pair)
    for (int a : {0, 1}) QVERIFY((Vec3(d.pos) - m.atoms[a].pos).length() >= r - 1e-5);
  QVERIFY(dotSurface(m, {1, 1, 1}, 0).empty());
}

// Many atoms, shared out among threads: the dots of all are those of each half, in order.
void tst_ViewerModel::dotsOfPartsMakeTheWhole() {
  Molecule m;
  constexpr int kSide = 22;  // 10 648 atoms, 2.5 Å apart: each sphere overlaps its neighbours'
  for (int i = 0; i < kSide * kSide * kSide; ++i)
    addResidue(
        m, "HOH", i + 1, "A",
        {{"O", 8, {2.5 * (i % kSide), 2.5 * (i / kSide % kSide), 2.5 * (i / kSide / kSide)}}});
  finishMolecule(m);
  const std::size_t n = m.atoms.size();
  AtomMask all(n, 1), first(n, 0), second(n, 0);
  for (std::size_t i = 0; i < n; ++i) (i < n / 3 ? first : second)[i] = 1;
  const std::vector<SurfaceDot> whole = dotSurface(m, all, 50);
  std::vector<SurfaceDot> parts = dotSurface(m, first, 50);
  const std::vector<SurfaceDot> rest = dotSurface(m, second, 50);
  parts.insert(parts.end(), rest.begin(), rest.end());
  QCOMPARE(parts.size(), whole.size());
  QVERIFY(whole.size() > n);  // blocks of every thread hold dots
  for (std::size_t k = 0; k < whole.size(); ++k) {
    QCOMPARE(parts[k].atom, whole[k].atom);
    QCOMPARE(Vec3(parts[k].pos).x, Vec3(whole[k].pos).x);
  }
  QVERIFY(std::is_sorted(whole.begin(), whole.end(),
                         [](const SurfaceDot& a, const SurfaceDot& b) { return a.atom < b.atom; }));
}

void tst_ViewerModel::groupColoursRunAlongThePolymer() {
  Molecule m;
  // Chain A's water follows its protein, and its ligand comes after chain B.
  addChain(m, "A", {"ALA", "GLY", "SER"}, 0);
  addResidue(m, "HOH", 401, "A", {{"O", 8, {0, 40, 0}}});
  addChain(m, "B", {"DA", "DC"}, 20);
  addResidue(m, "BEZ", 501, "A", {{"C1", 6, {0, 50, 0}}});
  finishMolecule(m);
  const std::vector<QRgb> c = schemeColours(m, "GROUP");
  const QRgb blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0), red = qRgb(255, 0, 0);
  // Chain A two atoms a residue, its water, chain B, chain A's ligand.
  // clang-format off
  const QRgb expected[] = {blue, blue, green, green, red, red,
                           elementColour(8),
                           blue, blue, red, red,
                           elementColour(6)};
  // clang-format on
  QCOMPARE(c.size(), std::size(expected));
  for (std::size_t i = 0; i < c.size(); ++i)
    QVERIFY2(c[i] == expected[i], qPrintable(QStringLiteral("atom %1: %2 instead of %3")
                                                 .arg(i)
                                                 .arg(c[i], 8, 16)
                                                 .arg(expected[i], 8, 16)));
}

void tst_ViewerModel::chainColoursTellManyChainsApart_data() {
  QTest::addColumn<int>("chains");
  QTest::addColumn<int>("closest");  // the least difference in any one of red, green and blue
  QTest::newRow("three") << 3 << 100;
  QTest::newRow("thirty") << 30 << 20;
  QTest::newRow("more than 62") << 100 << 20;
  QTest::newRow("hundreds") << 400 << 6;
}

void tst_ViewerModel::chainColoursTellManyChainsApart() {
  QFETCH(int, chains);
  QFETCH(int, closest);
  Molecule m;
  // Two atoms a chain, named as mmCIF names them: A0, A1, ...
  for (int c = 0; c < chains; ++c)
    addResidue(m, "GLY", 1, QStringLiteral("%1%2").arg(QChar('A' + c / 100)).arg(c % 100),
               {{"N", 7, {4.0 * c, 0, 0}}, {"CA", 6, {4.0 * c + 1.5, 0, 0}}});
  finishMolecule(m);
  const std::vector<QRgb> colours = schemeColours(m, QStringLiteral("chain"));
  QCOMPARE(int(colours.size()), 2 * chains);
  int least = 255;
  for (int c = 0; c < chains; ++c) {
    QCOMPARE(colours[2 * c + 1], colours[2 * c]);
    for (int d = 0; d < c; ++d) {
      const QRgb x = colours[2 * c], y = colours[2 * d];
      least =
          std::min(least, std::max({std::abs(qRed(x) - qRed(y)), std::abs(qGreen(x) - qGreen(y)),
                                    std::abs(qBlue(x) - qBlue(y))}));
    }
  }
  QVERIFY2(least >= closest, qPrintable(QString::number(least)));
}

void tst_ViewerModel::everySchemeColoursEveryAtom() {
  Molecule m;
  addChain(m, "A", {"ALA", "GLY"}, 0);
  finishMolecule(m);
  for (const QString& scheme : colourSchemes()) {
    QCOMPARE(schemeColours(m, scheme).size(), m.atoms.size());
    QCOMPARE(schemeColours(m, scheme.toUpper()).size(), m.atoms.size());
  }
  QVERIFY(colourSchemes().contains("temperature"));
  QVERIFY(schemeColours(m, QStringLiteral("rainbow")).empty());
}

}  // namespace viewertest

QTEST_GUILESS_MAIN(viewertest::tst_ViewerModel)
#include "tst_viewer_model.moc"
