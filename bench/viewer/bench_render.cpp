// The viewer's drawing of a frame at 1000 x 800 against a bare QPainter replay of exactly the
// primitives it drew (same positions, sizes, colours, order and smoothing, each with the
// plainest painter call: a pen per line or point, a flat brush per sphere), for each representation
// at 1 000, 10 000 and 100 000 atoms; the frame rate while the view turns; and the time of [dots
// on].
//
//   bench_render [runs [representation | "dots on"]]
//
// Small frames take a millisecond or less, so they are run more often: 20 times the runs at
// 1 000 atoms, 4 times at 10 000.

#include "commands/interpreter.h"
#include "render/renderer.h"
#include "tiled.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QSize kFrame(1000, 800);

double millisecondsOf(const std::function<void()>& work) {
  QElapsedTimer timer;
  timer.start();
  work();
  return timer.nsecsElapsed() / 1e6;
}

void replay(QPainter& painter, const vorlix::Drawing& d) {
  using vorlix::Primitive;
  painter.fillRect(QRect(QPoint(0, 0), d.size), QColor::fromRgb(d.background));
  painter.setRenderHint(QPainter::Antialiasing, d.smooth);
  for (const Primitive& p : d.primitives) {
    switch (p.kind) {
      case Primitive::Sphere:
      case Primitive::Disc:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(p.colour));
        painter.drawEllipse(p.a(), p.size, p.size);
        break;
      case Primitive::Line:
      case Primitive::Dashed:
      case Primitive::Overlay:
        painter.setPen(QPen(QColor::fromRgb(p.colour), p.size,
                            p.kind == Primitive::Dashed ? Qt::DashLine : Qt::SolidLine,
                            Qt::RoundCap));
        painter.drawLine(p.a(), p.b());
        break;
      case Primitive::Dot:
        painter.setPen(QPen(QColor::fromRgb(p.colour), p.size));
        painter.drawPoint(p.a());
        break;
      case Primitive::Mark:
      case Primitive::Ring:
        painter.setPen(QPen(QColor::fromRgb(p.colour), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(p.a(), p.size, p.size);
        break;
    }
  }
}

struct Figures {
  double minRatio, medianRatio, medianMs, medianReplayMs, medianBuildMs;
  std::size_t primitives;
};

// Each run turns the view a little first, as a drag does, then draws the frame both ways.
Figures measure(vorlix::Interpreter& interpreter, int runs) {
  QImage frame(kFrame, QImage::Format_RGB32);
  std::vector<double> ratios, own, bare, build;
  std::size_t primitives = 0;
  for (int i = 0; i < runs; ++i) {
    interpreter.rotateBy(1.5, 2.5);
    vorlix::Drawing drawing;
    own.push_back(millisecondsOf([&] {
      QPainter painter(&frame);
      drawing = vorlix::drawScene(interpreter.scene(), kFrame);
      vorlix::paintDrawing(painter, drawing);
    }));
    bare.push_back(millisecondsOf([&] {
      QPainter painter(&frame);
      replay(painter, drawing);
    }));
    ratios.push_back(own.back() / bare.back());
    build.push_back(millisecondsOf([&] { vorlix::drawScene(interpreter.scene(), kFrame); }));
    primitives = drawing.primitives.size();
  }
  for (auto* v : {&ratios, &own, &bare, &build}) std::sort(v->begin(), v->end());
  return {ratios.front(),        ratios[ratios.size() / 2], own[own.size() / 2],
          bare[bare.size() / 2], build[build.size() / 2],   primitives};
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
  const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  QTemporaryDir dir;
  const QString plain = QStringLiteral(
      "[select all][spacefill off][ribbons off][strands off][backbone off][dots off]");
  const std::pair<const char*, QString> representations[] = {
      {"wireframe", plain + "[wireframe on]"},
      {"backbone", plain + "[wireframe off][backbone 80]"},
      {"ribbons", plain + "[wireframe off][ribbons on]"},
      {"strands", plain + "[wireframe off][strands on]"},
      {"spacefill", plain + "[wireframe off][spacefill on]"},
      {"ball and stick", plain + "[wireframe 40][spacefill 120]"},
      {"dots", plain + "[wireframe off][dots on]"},
  };
  std::printf("frame %dx%d, %d runs each; ratio = viewer / bare replay (target <= 1.3)\n",
              kFrame.width(), kFrame.height(), runs);
  std::printf("%-8s %-15s %10s %7s %7s %10s %9s %9s %8s\n", "atoms", "representation", "primitives",
              "min", "median", "viewer ms", "of which", "replay ms", "frames/s");
  std::printf("%-8s %-15s %10s %7s %7s %10s %9s\n", "", "", "", "ratio", "ratio", "", "building");
  for (int atoms : {1000, 10000, 100000}) {
    const QString path = dir.filePath(QStringLiteral("tiled%1.pdb").arg(atoms));
    if (!dir.isValid() ||
        !benchviewer::writeTiled(QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb"), path, atoms)) {
      std::fprintf(stderr, "bench_render: cannot write the tiled molecule\n");
      return 1;
    }
    vorlix::Interpreter interpreter;
    interpreter.setViewSize(kFrame);
    if (!interpreter.execute("[load pdb " + path + "]").accepted) {
      std::fprintf(stderr, "bench_render: %s\n", qPrintable(interpreter.status()));
      return 1;
    }
    for (const auto& [name, commands] : representations) {
      if (!only.isEmpty() && only != QLatin1String(name)) continue;
      interpreter.execute(commands);
      const Figures f = measure(interpreter, runs * (atoms == 1000 ? 20 : atoms == 10000 ? 4 : 1));
      std::printf("%-8d %-15s %10zu %7.2f %7.2f %10.1f %9.1f %9.1f %8.1f\n", atoms, name,
                  f.primitives, f.minRatio, f.medianRatio, f.medianMs, f.medianBuildMs,
                  f.medianReplayMs, 1000 / f.medianMs);
    }
    if (atoms == 100000 && (only.isEmpty() || only == QLatin1String("dots on"))) {
      // [dots on] as a user meets it: the surface made and the first frame drawn.
      std::vector<double> times;
      QImage frame(kFrame, QImage::Format_RGB32);
      for (int i = 0; i < runs; ++i) {
        interpreter.execute(plain + "[wireframe on]");
        times.push_back(millisecondsOf([&] {
          interpreter.execute(QStringLiteral("[dots on]"));
          QPainter painter(&frame);
          vorlix::paintDrawing(painter, vorlix::drawScene(interpreter.scene(), kFrame));
        }));
      }
      std::sort(times.begin(), times.end());
      std::printf(
          "[dots on] at 100000 atoms, with its first frame: min %.0f ms, median %.0f ms "
          "(target <= 500 ms)\n",
          times.front(), times[times.size() / 2]);
    }
  }
  return 0;
}
