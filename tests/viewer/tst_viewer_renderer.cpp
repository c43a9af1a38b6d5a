// SPDX-License-Identifier: BSD-3-Clause
// The drawing of scenes built here, small and large: what is drawn where, and which atom a
// click finds.

#include "render/projection.h"
#include "render/renderer.h"

#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <map>

using namespace vorlix;

namespace {

// Atoms of one residue at the given points, each drawn in the given style.
Scene atoms(const std::vector<Vec3>& points, const AtomStyle& style) {
  Scene s;
  s.loaded = true;
  Residue r;
  r.name = QStringLiteral("LIG");
  r.atomCount = int(points.size());
  s.molecule.residues.push_back(r);
  for (const Vec3& pos : points) {
    Atom a;
    a.name = QStringLiteral("C");
    a.element = 6;
    a.pos = pos;
    s.molecule.atoms.push_back(a);
  }
  s.styles.assign(points.size(), style);
  s.selected.assign(points.size(), 1);
  s.view.radius = 10;
  return s;
}

// Atoms at the given points, all drawn as spheres of the given radii.
Scene spheres(const std::vector<std::pair<Vec3, float>>& balls) {
  std::vector<Vec3> points;
  for (const auto& ball : balls) points.push_back(ball.first);
  AtomStyle style;
  style.colour = qRgb(200, 200, 200);
  Scene s = atoms(points, style);
  for (std::size_t i = 0; i < balls.size(); ++i) s.styles[i].spacefill = balls[i].second;
  return s;
}

// Atoms at the given points in white wireframe, bonded in pairs as given.
Scene wires(const std::vector<Vec3>& points, const std::vector<Bond>& bonds) {
  AtomStyle style;
  style.wireframe = kAuto;
  style.colour = qRgb(255, 255, 255);
  Scene s = atoms(points, style);
  s.molecule.bonds = bonds;
  return s;
}

const QSize kWindow(200, 200);
const QPointF kMiddle(100, 100);

// A flat square of side × side atoms 1 Å apart, each its own residue and in a colour of its own
// (its index), seen whole in a window of kLarge: with side > 224 there are more atoms than
// the frame supersamples, and above 91 they are shared out in several parts. Row by row, six
// kinds of rows: spheres; bonded pairs in wireframe; lone atoms in wireframe, drawn as
// crosses, with dashed hydrogen bonds between them; a backbone; ribbons, then strands; dots.
const QSize kLarge(960, 960);
Scene lattice(int side) {
  Scene s;
  s.loaded = true;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const int i = int(s.molecule.atoms.size());
      Residue r;
      r.name = QStringLiteral("ALA");
      r.number = i + 1;
      r.chain = QStringLiteral("A");
      r.firstAtom = i;
      r.atomCount = 1;
      s.molecule.residues.push_back(r);
      Atom a;
      a.name = QStringLiteral("CA");
      a.element = 6;
      a.pos = {x - side / 2.0, side / 2.0 - y, 0};
      a.residue = i;
      s.molecule.atoms.push_back(a);
      AtomStyle style;
      style.colour = qRgb((i >> 16) & 0xff, (i >> 8) & 0xff, i & 0xff);
      switch (y % 6) {
        case 0:
          style.spacefill = 0.5f;
          break;
        case 1:
          style.wireframe = kAuto;
          if (x % 2) s.molecule.bonds.push_back({i - 1, i});
          break;
        case 2:
          if (x % 2 == 0) style.wireframe = kAuto;
          if (x % 8 == 0 && x + 4 < side) s.hbonds.push_back({i, i + 4, 0});
          break;
        case 3:
          style.backbone = kAuto;
          break;
        case 4:
          (2 * x < side ? style.ribbons : style.strands) = kAuto;
          break;
        case 5:
          s.dots.push_back({{float(a.pos.x), float(a.pos.y), 0}, i});
          break;
      }
      s.styles.push_back(style);
    }
  }
  finishMolecule(s.molecule);
  s.selected.assign(s.molecule.atoms.size(), 1);
  s.options.hbonds = true;
  s.view.radius = 0.45 * kLarge.width() / 4;  // 4 pixels to the ångström
  return s;
}

// The lattices of the tests of large scenes, each drawn in several parts.
void latticeSides() {
  QTest::addColumn<int>("side");
  QTest::newRow("above the supersampling limit") << 240;
  QTest::newRow("supersampled") << 180;
}

// The atom a colour of the lattice stands for.
int atomOfColour(QRgb c) { return int(c & 0xffffff); }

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
  void spheresAndLinesHideWhatIsBehind_data();
  void spheresAndLinesHideWhatIsBehind();
  void clickFindsTheAtomOfTheHalfBondThere_data();
  void clickFindsTheAtomOfTheHalfBondThere();
  void slabModesInThePicture_data();
  void slabModesInThePicture();
  void smallScenesHaveSmoothEdges();
  void renderingAgainGivesTheSamePicture();
  void keptPicturesOutliveLaterFrames_data();
  void keptPicturesOutliveLaterFrames();
  void largeScenesShowWhereTheDrawingPutsThem_data();
  void largeScenesShowWhereTheDrawingPutsThem();
  void largeScenesDrawAlikeOnOneThreadAndMany_data();
  void largeScenesDrawAlikeOnOneThreadAndMany();
  void dotsShowWhereTheDrawingPutsThem_data();
  void dotsShowWhereTheDrawingPutsThem();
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

void tst_ViewerRenderer::spheresAndLinesHideWhatIsBehind_data() {
  QTest::addColumn<double>("lineZ");
  QTest::addColumn<bool>("lineShows");
  QTest::newRow("line behind the sphere") << -4.0 << false;
  QTest::newRow("line through the sphere's middle") << 0.0 << false;
  QTest::newRow("line before the sphere") << 4.0 << true;
}

void tst_ViewerRenderer::spheresAndLinesHideWhatIsBehind() {
  QFETCH(double, lineZ);
  QFETCH(bool, lineShows);
  // A white bond across the window at the given depth and a blue sphere in the middle.
  Scene s = wires({{-8, 0, lineZ}, {8, 0, lineZ}, {0, 0, 0}}, {{0, 1}});
  s.styles[2].wireframe = 0;
  s.styles[2].spacefill = 2.0f;
  s.styles[2].colour = qRgb(0, 0, 255);
  const QImage image = renderScene(s, kWindow);
  const QRgb middle = image.pixel(100, 100);
  QCOMPARE(qRed(middle) > 100, lineShows);
  QVERIFY(qBlue(middle) > 100);
  QCOMPARE(atomAt(s, kWindow, QPointF(95, 100)), lineShows ? 0 : 2);
  // Beside the sphere the line shows whatever its depth.
  QVERIFY(qRed(image.pixel(30, 100)) > 50);
}

void tst_ViewerRenderer::clickFindsTheAtomOfTheHalfBondThere_data() {
  QTest::addColumn<QPointF>("point");
  QTest::addColumn<int>("atom");
  // The bond runs from x = 28 to x = 172 across the middle row; its halves meet at 100.
  QTest::newRow("on the left half") << QPointF(60, 100) << 0;
  QTest::newRow("on the right half") << QPointF(140, 100) << 1;
  QTest::newRow("a few pixels off the line") << QPointF(60, 103) << 0;
  QTest::newRow("too far off the line") << QPointF(60, 115) << -1;
  QTest::newRow("past its end") << QPointF(190, 100) << -1;
  QTest::newRow("on the lone atom's cross") << QPointF(100, 40) << 2;
}

void tst_ViewerRenderer::clickFindsTheAtomOfTheHalfBondThere() {
  QFETCH(QPointF, point);
  QFETCH(int, atom);
  const Scene s = wires({{-8, 0, 0}, {8, 0, 0}, {0, 6.67f, 0}}, {{0, 1}});
  Renderer renderer;
  renderer.render(s, kWindow);
  QCOMPARE(renderer.atomAt(point), atom);
  QCOMPARE(atomAt(s, kWindow, point), atom);
}

void tst_ViewerRenderer::slabModesInThePicture_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<double>("cutZ");     // depth of the sphere's centre; the plane is at 0
  QTest::addColumn<QString>("middle");  // what the sphere's middle pixel shows
  QTest::addColumn<QString>("rim");     // and a pixel near its outline
  QTest::newRow("reject, centre behind") << "reject" << -1.0 << "shaded"
                                         << "shaded";
  QTest::newRow("reject, centre in front") << "reject" << 1.0 << "background"
                                           << "background";
  QTest::newRow("solid, centre behind") << "solid" << -1.0 << "face"
                                        << "shaded";
  QTest::newRow("solid, centre in front") << "solid" << 1.0 << "face"
                                          << "background";
  QTest::newRow("hollow") << "hollow" << -1.0 << "background"
                          << "ring";
  QTest::newRow("half") << "half" << 1.0 << "dark"
                        << "dark";
}

void tst_ViewerRenderer::slabModesInThePicture() {
  QFETCH(QString, mode);
  QFETCH(double, cutZ);
  QFETCH(QString, middle);
  QFETCH(QString, rim);
  // A red sphere of radius 2 cut by the plane, between two far spheres that set the depth.
  Scene s = spheres({{{-7, 7, -6}, 0.5f}, {{0, 0, cutZ}, 2.0f}, {{7, -7, 6}, 0.5f}});
  s.styles[1].colour = qRgb(255, 0, 0);
  const QImage whole = renderScene(s, kWindow);
  s.options.slab = true;
  s.options.slabPercent = 50;
  s.options.slabMode = mode;
  const QImage cut = renderScene(s, kWindow);
  // The sphere's radius is 18 pixels; the plane cuts it in a circle of radius 15.6.
  const auto shows = [&](const QPoint& at, const QString& what) {
    const QRgb c = cut.pixel(at), usual = whole.pixel(at);
    if (what == QLatin1String("background")) return c == qRgb(0, 0, 0);
    if (what == QLatin1String("shaded")) return c == usual;
    if (what == QLatin1String("dark"))
      return qRed(c) > 0 && qRed(c) < qRed(usual) && qGreen(c) + qBlue(c) == 0;
    const bool red = qRed(c) > 100 && qGreen(c) + qBlue(c) == 0;
    if (what == QLatin1String("ring")) return red;
    // The flat face: the sphere's red, the same in every pixel of it.
    return red && c == cut.pixel(at + QPoint(3, 3)) && c == cut.pixel(at - QPoint(3, 3));
  };
  QVERIFY2(shows({100, 100}, middle), qPrintable(middle));
  const QPoint rimPoint = mode == QLatin1String("hollow") ? QPoint(100, 115) : QPoint(100, 117);
  QVERIFY2(shows(rimPoint, rim), qPrintable(rim));
}

void tst_ViewerRenderer::smallScenesHaveSmoothEdges() {
  // A slanted line and a sphere of a small scene: drawn larger and scaled down, so their edges
  // hold shades between the line's or sphere's colour and the background.
  const Scene s = wires({{-8, -3, 0}, {8, 3, 0}}, {{0, 1}});
  const QImage image = renderScene(s, kWindow);
  int between = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (const int g = qGray(image.pixel(x, y)); g > 20 && g < 200) ++between;
  QVERIFY(between > 50);
  const Scene ball = spheres({{{0, 0, 0}, 3.0f}});
  const QImage round = renderScene(ball, kWindow);
  const QRgb edge = round.pixel(100 + 27, 100);  // just inside the rim at radius 27
  QVERIFY(qGray(edge) > 0 && qGray(edge) < qGray(round.pixel(100, 100)));
}

void tst_ViewerRenderer::renderingAgainGivesTheSamePicture() {
  // A renderer keeps its buffers and caches from frame to frame: what it draws stays the same
  // when the scene changes in between and comes back, or the window changes size.
  Scene s = spheres({{{-3, 0, 0}, 2.0f}, {{3, 0, 1}, 1.5f}});
  s.styles[1].colour = qRgb(0, 200, 0);
  const QImage first = renderScene(s, kWindow);
  Renderer renderer;
  QCOMPARE(renderer.render(s, kWindow), first);
  Scene other = s;
  other.options.specular = true;
  other.styles[0].spacefill = 0.5f;
  QVERIFY(renderScene(other, kWindow) != first);
  const QSize elsewhere(300, 120);
  QCOMPARE(renderer.render(other, elsewhere), renderScene(other, elsewhere));
  QCOMPARE(renderer.render(s, kWindow), first);
  QVERIFY(renderer.bytes() > std::size_t(4 * kWindow.width() * kWindow.height()));
}

void tst_ViewerRenderer::keptPicturesOutliveLaterFrames_data() { latticeSides(); }

void tst_ViewerRenderer::keptPicturesOutliveLaterFrames() {
  // A copy of a frame keeps its own pixels through the next frames: one of another scene at
  // the same size, drawn over the same buffers, and one at another size, which makes them anew.
  QFETCH(int, side);
  const Scene s = lattice(side);
  Scene other = s;
  other.options.background = qRgb(0, 0, 90);
  const QSize window(400, 400);
  Renderer renderer;
  const QImage kept = renderer.render(s, window);
  const QImage expected = kept.copy();
  QVERIFY(renderer.render(other, window) != expected);
  QCOMPARE(kept, expected);
  QCOMPARE(renderer.render(other, QSize(300, 260)).size(), QSize(300, 260));
  QCOMPARE(kept, expected);
  QCOMPARE(renderer.render(s, window), expected);
}

void tst_ViewerRenderer::largeScenesShowWhereTheDrawingPutsThem_data() { latticeSides(); }

void tst_ViewerRenderer::largeScenesShowWhereTheDrawingPutsThem() {
  // Where the vector drawing puts a sphere, a line or a dot, the frame shows its atom; a dot
  // in its colour too. The lattice is flat, so nothing fades and each colour is its atom's.
  QFETCH(int, side);
  const Scene s = lattice(side);
  Renderer renderer;
  const QImage image = renderer.render(s, kLarge).copy();
  const Drawing d = drawScene(s, kLarge);
  // The atoms lie on whole multiples of 4 pixels. Half a line is its atom's nearest its
  // atom's end; a cross is its atom's at its middle; pieces of ribbon a pixel long are left out.
  const auto onLattice = [&](const QPointF& p) {
    return std::fmod(p.x() - kLarge.width() / 2 + 2 * side, 4) == 0 &&
           std::fmod(p.y() - kLarge.height() / 2 + 2 * side, 4) == 0;
  };
  std::map<Primitive::Kind, int> checked;
  for (const Primitive& p : d.primitives) {
    QPointF at = p.a();
    if (p.kind == Primitive::Line) {
      const QPointF along = p.b() - p.a();
      if (std::hypot(along.x(), along.y()) < 1.5) continue;
      at = onLattice(p.a())   ? p.a() + along / 4
           : onLattice(p.b()) ? p.b() - along / 4
                              : at + along / 2;
    } else if (p.kind != Primitive::Sphere && p.kind != Primitive::Dot) {
      continue;
    }
    ++checked[p.kind];
    const int atom = atomOfColour(p.colour);
    if (renderer.atomAt(at) != atom)
      QFAIL(qPrintable(QStringLiteral("kind %1 of atom %2 at %3, %4 picks %5")
                           .arg(int(p.kind))
                           .arg(atom)
                           .arg(at.x())
                           .arg(at.y())
                           .arg(renderer.atomAt(at))));
    if (p.kind == Primitive::Dot)
      QCOMPARE(image.pixel(at.toPoint()) & 0xffffff, p.colour & 0xffffff);
  }
  // Rows of each kind: the sides are multiples of 6. A bond or a piece of backbone is two
  // half lines, a cross two arms.
  const int each = side / 6;
  QCOMPARE(checked[Primitive::Sphere], each * side);
  QCOMPARE(checked[Primitive::Dot], each * side);
  QCOMPARE(checked[Primitive::Line], each * (side + side + 2 * (side - 1)));
}

void tst_ViewerRenderer::largeScenesDrawAlikeOnOneThreadAndMany_data() {
  QTest::addColumn<int>("side");
  QTest::addColumn<bool>("turned");
  QTest::newRow("above the supersampling limit") << 240 << false;
  QTest::newRow("supersampled, in several parts") << 180 << false;
  QTest::newRow("turned, the slab cutting solid spheres") << 240 << true;
  QTest::newRow("turned and supersampled") << 180 << true;
}

void tst_ViewerRenderer::largeScenesDrawAlikeOnOneThreadAndMany() {
  // The frame's rows, atoms, traces and dots are shared out among the threads there are: the
  // picture and what every pixel picks do not depend on how many.
  QFETCH(int, side);
  QFETCH(bool, turned);
  Scene s = lattice(side);
  if (turned) {
    const double c = std::cos(0.5), n = std::sin(0.5);
    s.view.rotation = {{{c, 0, n}, {n * n, c, -n * c}, {-n * c, n, c * c}}};
    s.options.slab = true;
    s.options.slabMode = QStringLiteral("solid");
    s.options.slabPercent = 60;
  }
  QThreadPool* pool = QThreadPool::globalInstance();
  const int cores = pool->maxThreadCount();
  const auto drawnWith = [&](int threads) {
    pool->setMaxThreadCount(threads);
    Renderer renderer;
    const QImage image = renderer.render(s, kLarge).copy();
    std::vector<int> picks;
    for (int y = 0; y < kLarge.height(); y += 3)
      for (int x = 0; x < kLarge.width(); x += 3) picks.push_back(renderer.atomAt(QPointF(x, y)));
    return std::pair(image, picks);
  };
  const auto one = drawnWith(1);
  const auto many = drawnWith(std::max(4, cores));
  pool->setMaxThreadCount(cores);
  QVERIFY(one.first == many.first);
  QVERIFY(one.second == many.second);
  QVERIFY(std::count(one.second.begin(), one.second.end(), -1) < int(one.second.size()) * 9 / 10);
}

void tst_ViewerRenderer::dotsShowWhereTheDrawingPutsThem_data() {
  QTest::addColumn<bool>("slab");
  QTest::newRow("every dot") << false;
  QTest::newRow("the slab cuts the front ones") << true;
}

void tst_ViewerRenderer::dotsShowWhereTheDrawingPutsThem() {
  // Rows of dots from the top of the window to the bottom, over every band of rows the frame
  // is shared out in and more dots than the renderer takes at a time; each row is its own atom
  // in its own colour. With the slab, every other dot lies in front of the plane.
  QFETCH(bool, slab);
  constexpr int kRows = 30, kColumns = 20;
  std::vector<Vec3> points;
  for (int row = 0; row < kRows; ++row) points.push_back({0, -9 + 0.6 * row, 0});
  Scene s = atoms(points, AtomStyle{});
  std::map<QRgb, int> atomOfColour;
  for (int row = 0; row < kRows; ++row) {
    s.styles[std::size_t(row)].dotColour = qRgb(40 + 7 * row, 255 - 5 * row, 128);
    atomOfColour[s.styles[std::size_t(row)].dotColour & 0xffffff] = row;
    for (int column = 0; column < kColumns; ++column) {
      const float z = !slab ? 0.0f : column % 2 ? 2.0f : -2.0f;
      s.dots.push_back({{float(-8 + 0.8 * column), float(points[std::size_t(row)].y), z}, row});
    }
  }
  s.options.slab = slab;
  Renderer renderer;
  const QImage image = renderer.render(s, kWindow).copy();
  int shown = 0;
  for (const Primitive& p : drawScene(s, kWindow).primitives) {
    if (p.kind != Primitive::Dot) continue;
    ++shown;
    const QPoint at(int(std::floor(p.ax)), int(std::floor(p.ay)));
    QCOMPARE(image.pixel(at) & 0xffffff, p.colour & 0xffffff);
    QCOMPARE(renderer.atomAt(at + QPointF(0.5, 0.5)), atomOfColour.at(p.colour & 0xffffff));
  }
  QCOMPARE(shown, slab ? kRows * kColumns / 2 : kRows * kColumns);
  for (const SurfaceDot& dot : s.dots) {
    if (dot.pos.z <= 0) continue;
    const Vec3 w = windowPosition(s.view, kWindow, dot.pos);
    QCOMPARE(image.pixel(int(std::floor(w.x)), int(std::floor(w.y))) & 0xffffff, 0u);
  }
}

}  // namespace viewertest

QTEST_MAIN(viewertest::tst_ViewerRenderer)
#include "tst_viewer_renderer.moc"
