// The drawing of small scenes built here: what is drawn where, and which atom a click finds.

#include "render/renderer.h"

#include <QTest>

using namespace vorlix;

namespace {

// Atoms of one residue at the given points, all drawn as spheres of the given radii.
Scene spheres(const std::vector<std::pair<Vec3, float>>& atoms) {
  Scene s;
  s.loaded = true;
  Residue r;
  r.name = QStringLiteral("LIG");
  r.atomCount = int(atoms.size());
  s.molecule.residues.push_back(r);
  for (const auto& [pos, radius] : atoms) {
    Atom a;
    a.name = QStringLiteral("C");
    a.element = 6;
    a.pos = pos;
    s.molecule.atoms.push_back(a);
    AtomStyle style;
    style.spacefill = radius;
    style.colour = qRgb(200, 200, 200);
    s.styles.push_back(style);
  }
  s.selected.assign(atoms.size(), 1);
  s.view.radius = 10;
  return s;
}

const QSize kWindow(200, 200);
const QPointF kMiddle(100, 100);

}  // namespace

namespace viewertest {

// What one sphere of the slab scene is drawn as.
struct Drawn {
  Primitive::Kind kind;
  int atom;   // 0 behind the plane, 1 cut by it, 2 in front
  bool cut;   // the radius of the cut circle rather than of the sphere
  bool dark;  // darker than the sphere's usual colour
};

}  // namespace viewertest

Q_DECLARE_METATYPE(std::vector<viewertest::Drawn>)

namespace viewertest {

class tst_ViewerRenderer : public QObject {
  Q_OBJECT

 private slots:
  void clickFindsTheSphereThatShows();
  void clickOnBackgroundFindsNothing();
  void spheresAreDrawnBackToFront();
  void farSpheresFadeAsFarLinesDo();
  void slabModesCutSpheres_data();
  void slabModesCutSpheres();
};

void tst_ViewerRenderer::clickFindsTheSphereThatShows() {
  // A small sphere whose centre lies nearer than a large one's, but inside it: the large one
  // is what the window shows, so it is what a click picks.
  const Scene s = spheres({{{0, 0, 0}, 3.0f}, {{0, 0, 1}, 0.5f}});
  QCOMPARE(atomAt(s, kWindow, kMiddle), 0);
  // Moved in front of the large one's surface, the small one shows and is picked.
  const Scene t = spheres({{{0, 0, 0}, 3.0f}, {{0, 0, 4}, 0.5f}});
  QCOMPARE(atomAt(t, kWindow, kMiddle), 1);
}

void tst_ViewerRenderer::clickOnBackgroundFindsNothing() {
  const Scene s = spheres({{{0, 0, 0}, 1.0f}});
  QCOMPARE(atomAt(s, kWindow, kMiddle), 0);
  QCOMPARE(atomAt(s, kWindow, QPointF(5, 5)), -1);
  Scene hidden = s;
  hidden.styles[0].spacefill = 0;  // not drawn at all
  QCOMPARE(atomAt(hidden, kWindow, kMiddle), -1);
}

void tst_ViewerRenderer::spheresAreDrawnBackToFront() {
  // Given front first, the spheres still come out back first, and so does the picture.
  Scene s = spheres({{{0, 0, 5}, 1.0f}, {{0, 0, -5}, 2.0f}});
  s.styles[0].colour = qRgb(255, 0, 0);
  s.styles[1].colour = qRgb(0, 0, 255);
  const Drawing d = drawScene(s, kWindow);
  QCOMPARE(int(d.primitives.size()), 2);
  QVERIFY(d.primitives[0].z < d.primitives[1].z);
  QVERIFY(d.primitives[1].size < d.primitives[0].size);  // the front one is the small one
  const QImage image = renderScene(s, kWindow);
  const QRgb middle = image.pixel(100, 100);
  QVERIFY(qRed(middle) > qBlue(middle));
}

void tst_ViewerRenderer::farSpheresFadeAsFarLinesDo() {
  // Two like spheres side by side, one far back: it is drawn nearer the background's black.
  const Scene s = spheres({{{-4, 0, 4}, 1.0f}, {{4, 0, -4}, 1.0f}});
  const Drawing d = drawScene(s, kWindow);
  QCOMPARE(int(d.primitives.size()), 2);
  const Primitive &far = d.primitives[0], &near = d.primitives[1];
  QVERIFY(far.ax > near.ax);
  QCOMPARE(near.colour, qRgb(200, 200, 200));
  QCOMPARE(far.colour, qRgb(100, 100, 100));  // halfway to the background at the back
  const QImage image = renderScene(s, kWindow);
  QVERIFY(qGray(image.pixel(far.a().toPoint())) < qGray(image.pixel(near.a().toPoint())));
}

void tst_ViewerRenderer::slabModesCutSpheres_data() {
  QTest::addColumn<bool>("slab");
  QTest::addColumn<QString>("mode");
  QTest::addColumn<double>("cutZ");  // depth of the middle sphere's centre; the plane is at 0
  QTest::addColumn<std::vector<Drawn>>("drawn");
  const Drawn behind{Primitive::Sphere, 0, false, false};
  QTest::newRow("off") << false << "solid" << -0.5
                       << std::vector<Drawn>{behind,
                                             {Primitive::Sphere, 1, false, false},
                                             {Primitive::Sphere, 2, false, false}};
  QTest::newRow("reject") << true << "reject" << -0.5
                          << std::vector<Drawn>{behind, {Primitive::Sphere, 1, false, false}};
  QTest::newRow("reject, centre in front") << true << "reject" << 0.5 << std::vector<Drawn>{behind};
  QTest::newRow("solid") << true << "solid" << -0.5
                         << std::vector<Drawn>{behind,
                                               {Primitive::Sphere, 1, false, false},
                                               {Primitive::Disc, 1, true, false}};
  QTest::newRow("solid, centre in front")
      << true << "solid" << 0.5 << std::vector<Drawn>{behind, {Primitive::Disc, 1, true, false}};
  QTest::newRow("hollow") << true << "hollow" << -0.5
                          << std::vector<Drawn>{behind, {Primitive::Ring, 1, true, false}};
  QTest::newRow("half") << true << "half" << 0.5
                        << std::vector<Drawn>{behind, {Primitive::Sphere, 1, false, true}};
  QTest::newRow("section") << true << "section" << -0.5
                           << std::vector<Drawn>{{Primitive::Sphere, 1, false, false}};
}

void tst_ViewerRenderer::slabModesCutSpheres() {
  QFETCH(bool, slab);
  QFETCH(QString, mode);
  QFETCH(double, cutZ);
  QFETCH(std::vector<Drawn>, drawn);
  // Spheres of radius 2 behind, on and in front of the plane, halfway through the depth.
  Scene s = spheres({{{-5, 0, -6}, 2.0f}, {{0, 0, cutZ}, 2.0f}, {{5, 0, 6}, 2.0f}});
  s.styles[0].colour = qRgb(0, 0, 255);
  s.styles[1].colour = qRgb(255, 0, 0);
  s.styles[2].colour = qRgb(0, 255, 0);
  const Drawing whole = drawScene(s, kWindow);  // slab off: each sphere as it usually is
  QCOMPARE(int(whole.primitives.size()), 3);
  s.options.slab = slab;
  s.options.slabPercent = 50;
  s.options.slabMode = mode;
  const Drawing d = drawScene(s, kWindow);
  QCOMPARE(int(d.primitives.size()), int(drawn.size()));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Primitive &p = d.primitives[i], &usual = whole.primitives[drawn[i].atom];
    QCOMPARE(p.kind, drawn[i].kind);
    QCOMPARE(p.a(), usual.a());
    const double scale = usual.size / 2.0, above = std::abs(cutZ) * scale;
    const double radius =
        drawn[i].cut ? std::sqrt(usual.size * usual.size - above * above) : usual.size;
    QVERIFY(qAbs(p.size - radius) < 0.01);
    if (drawn[i].dark) {
      QVERIFY(qRed(p.colour) > 0 && qRed(p.colour) <= 0.6 * qRed(usual.colour));
      QCOMPARE(qGreen(p.colour) + qBlue(p.colour), 0);
    } else {
      QCOMPARE(p.colour, usual.colour);
    }
  }
}

}  // namespace viewertest

QTEST_MAIN(viewertest::tst_ViewerRenderer)
#include "tst_viewer_renderer.moc"
