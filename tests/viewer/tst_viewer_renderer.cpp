// The drawing of small scenes built here: what is drawn where, and which atom a click finds.

#include "renderer.h"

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

class tst_ViewerRenderer : public QObject {
  Q_OBJECT

 private slots:
  void clickFindsTheSphereThatShows();
  void clickOnBackgroundFindsNothing();
  void spheresAreDrawnBackToFront();
  void farSpheresFadeAsFarLinesDo();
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

}  // namespace viewertest

QTEST_MAIN(viewertest::tst_ViewerRenderer)
#include "tst_viewer_renderer.moc"
