// SPDX-License-Identifier: BSD-3-Clause
// The viewer's drawing of a frame at 1000 x 800 (its own rasteriser, into its own buffers, on all
// cores) against a bare QPainter replay of the same scene's primitives, sorted back to front
// (same positions, sizes, colours and smoothing, each with the plainest painter call: a pen per
// line or point, a flat brush per sphere), for each representation at 1 000, 10 000 and
// 100 000 atoms, or the counts given; the frame rate while the view turns, both for frames
// between replays and for frames drawn one after another; the memory the renderer holds; and
// the time of [dots on].
//
//   bench_render [runs [representation | "dots on" | all [atoms,atoms,...]]]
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
#include <QThread>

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
  double minRatio, medianRatio, minMs, medianMs, medianReplayMs;
  double minTurningMs, medianTurningMs;
  std::size_t primitives, bytes;
};

// Frames drawn one after another, each turned a little, as while the user drags: what a frame
// costs on cores kept busy. (A frame after the replay's second or more of one busy core finds
// the others idle and, on a virtual machine, slower to get going.)
std::pair<double, double> turning(vorlix::Interpreter& interpreter, vorlix::Renderer& renderer,
                                  int runs) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    interpreter.rotateBy(1.5, 2.5);
    ms.push_back(millisecondsOf([&] { renderer.render(interpreter.scene(), kFrame); }));
  }
  std::sort(ms.begin(), ms.end());
  return {ms.front(), ms[ms.size() / 2]};
}

// Each run turns the view a little first, as a drag does, then draws the frame both ways.
Figures measure(vorlix::Interpreter& interpreter, vorlix::Renderer& renderer, int runs) {
  QImage frame(kFrame, QImage::Format_RGB32);
  std::vector<double> ratios, own, bare;
  std::size_t primitives = 0;
  for (int i = 0; i < runs; ++i) {
    interpreter.rotateBy(1.5, 2.5);
    own.push_back(millisecondsOf([&] { renderer.render(interpreter.scene(), kFrame); }));
    const vorlix::Drawing drawing = vorlix::drawScene(interpreter.scene(), kFrame);
    bare.push_back(millisecondsOf([&] {
      QPainter painter(&frame);
      replay(painter, drawing);
    }));
    ratios.push_back(own.back() / bare.back());
    primitives = drawing.primitives.size();
  }
  for (auto* v : {&ratios, &own, &bare}) std::sort(v->begin(), v->end());
  const auto [minTurning, medianTurning] = turning(interpreter, renderer, std::max(runs, 10));
  return {ratios.front(),        ratios[ratios.size() / 2],
          own.front(),           own[own.size() / 2],
          bare[bare.size() / 2], minTurning,
          medianTurning,         primitives,
          renderer.bytes()};
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
  QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  if (only == QLatin1String("all")) only.clear();
  std::vector<int> sizes = {1000, 10000, 100000};
  if (argc > 3) {
    sizes.clear();
    for (const QString& n : QString::fromLocal8Bit(argv[3]).split(QLatin1Char(',')))
      sizes.push_back(n.toInt());
  }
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
  std::printf("frame %dx%d, %d runs each, %d cores; ratio = viewer / bare replay\n", kFrame.width(),
              kFrame.height(), runs, QThread::idealThreadCount());
  std::printf("%-8s %-15s %10s %7s %7s %9s %9s %9s %8s %8s %8s %8s %9s\n", "atoms",
              "representation", "primitives", "min", "median", "viewer ms", "viewer ms",
              "replay ms", "frames/s", "frames/s", "turning", "turning", "renderer");
  std::printf("%-8s %-15s %10s %7s %7s %9s %9s %9s %8s %8s %8s %8s %9s\n", "", "", "", "ratio",
              "ratio", "min", "median", "median", "max", "median", "max f/s", "med f/s",
              "bytes/atom");
  for (int atoms : sizes) {
    const QString path = dir.filePath(QStringLiteral("tiled%1.cif").arg(atoms));
    if (!dir.isValid() || !benchviewer::writeTiledCif(
                              QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb"), path, atoms)) {
      std::fprintf(stderr, "bench_render: cannot write the tiled molecule\n");
      return 1;
    }
    vorlix::Interpreter interpreter;
    interpreter.setViewSize(kFrame);
    if (!interpreter.execute("[load cif " + path + "]").accepted) {
      std::fprintf(stderr, "bench_render: %s\n", qPrintable(interpreter.status()));
      return 1;
    }
    for (const auto& [name, commands] : representations) {
      if (!only.isEmpty() && only != QLatin1String(name)) continue;
      interpreter.execute(commands);
      vorlix::Renderer renderer;
      const Figures f = measure(interpreter, renderer,
                                runs * (atoms <= 1000    ? 20
                                        : atoms <= 10000 ? 4
                                                         : 1));
      std::printf("%-8d %-15s %10zu %7.2f %7.2f %9.1f %9.1f %9.1f %8.1f %8.1f %8.1f %8.1f %9.1f\n",
                  atoms, name, f.primitives, f.minRatio, f.medianRatio, f.minMs, f.medianMs,
                  f.medianReplayMs, 1000 / f.minMs, 1000 / f.medianMs, 1000 / f.minTurningMs,
                  1000 / f.medianTurningMs, double(f.bytes) / atoms);
    }
    if (atoms == 100000 && (only.isEmpty() || only == QLatin1String("dots on"))) {
      vorlix::Renderer renderer;
      // [dots on] as a user meets it: the surface made and the first frame drawn.
      std::vector<double> times;
      for (int i = 0; i < runs; ++i) {
        interpreter.execute(plain + "[wireframe on]");
        times.push_back(millisecondsOf([&] {
          interpreter.execute(QStringLiteral("[dots on]"));
          renderer.render(interpreter.scene(), kFrame);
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
