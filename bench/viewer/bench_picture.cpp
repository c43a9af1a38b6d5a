// SPDX-License-Identifier: BSD-3-Clause
// Pictures written as PNG, for the tiled molecules of 100 000 and 1 000 000 atoms (or the counts
// given), in spacefill and ribbons, with a view of 1000 x 800:
//
//   - [write png] at 4000 x 3200, supersampling 3, and [write png] of the window's size at
//     supersampling 1 against [write bmp] of the window, run in turns (A B A B ...) so that the
//     load of a shared machine falls on both alike;
//   - the memory a picture takes above what the viewer held before it: the peak resident size
//     during the command (reset first through /proc/self/clear_refs) less the resident size
//     before, at 4000 x 3200 x 3 and at 16384 x 16384 (supersampling 4 at 100 000 atoms, 2 at
//     1 000 000, where 4 takes minutes);
//   - once, the PNG encoder against Qt's image writer on the same 8000 x 6400 picture, run in
//     turns too.
//
//   bench_picture [runs [atoms,atoms,...]]
//
// Run it on 2 cores with taskset -c 0,1 for the figures there.

#include "bench/BenchStats.h"
#include "bench/ProcStatus.h"
#include "commands/interpreter.h"
#include "export/pngwriter.h"
#include "render/picture.h"
#include "render/renderer.h"
#include "tiled.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

const QSize kWindow(1000, 800);

double millisecondsOf(const std::function<void()>& work) { return bench::timed(1, work).min; }

long residentKb() { return bench::statusKb(QCoreApplication::applicationPid(), "VmRSS:"); }
long peakKb() { return bench::statusKb(QCoreApplication::applicationPid(), "VmHWM:"); }
void resetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

bool run(vorlix::Interpreter& interpreter, const QString& commands) {
  const vorlix::CommandResult r = interpreter.execute(commands);
  if (!r.accepted) std::fprintf(stderr, "bench_picture: %s\n", qPrintable(r.message));
  return r.accepted;
}

const QString kPlain = QStringLiteral(
    "[select all][spacefill off][ribbons off][strands off][backbone off][dots off]"
    "[wireframe off]");

QString styleCommands(const QString& style) { return kPlain + "[" + style + " on]"; }

// In a process of its own, so that no memory freed by earlier pictures hides what this one
// takes: the molecule loaded and drawn once in the window, as the viewer holds it, then the
// megabytes of resident memory above that level at the peak of the command.
int memoryChild(const QStringList& args) {
  const QString& path = args[0];
  vorlix::Interpreter interpreter;
  interpreter.setViewSize(kWindow);
  if (!run(interpreter, "[load cif " + path + "]") || !run(interpreter, styleCommands(args[1])))
    return 1;
  vorlix::Renderer window;
  window.render(interpreter.scene(), kWindow);
  resetPeak();
  const long before = residentKb();
  if (!run(interpreter, QStringLiteral("[set picture %1 %2][set supersample %3][write png %4]")
                            .arg(args[2], args[3], args[4], args[5])))
    return 1;
  std::printf("%.0f\n", (peakKb() - before) / 1024.0);
  return 0;
}

double peakAboveMb(const QString& path, const char* style, int w, int h, int samples,
                   const QString& out) {
  QProcess child;
  child.start(QCoreApplication::applicationFilePath(),
              {"memory", path, QString::fromLatin1(style), QString::number(w), QString::number(h),
               QString::number(samples), out});
  if (!child.waitForFinished(-1) || child.exitCode() != 0) return -1;
  return child.readAllStandardOutput().trimmed().toDouble();
}

void compareEncoders(const vorlix::Scene& scene, const QString& folder, int runs) {
  vorlix::Viewport picture = vorlix::pictureViewport(scene.options, kWindow);
  picture.picture = QSize(8000, 6400);
  picture.samples = 1;
  const QImage image = vorlix::renderPicture(scene, picture);
  std::vector<double> qt, ours;
  qint64 qtBytes = 0, ourBytes = 0;
  for (int i = 0; i < runs; ++i) {
    qt.push_back(millisecondsOf([&] {
      QImageWriter writer(folder + "/qt.png", "png");
      writer.write(image);
    }));
    ours.push_back(millisecondsOf([&] {
      QFile file(folder + "/ours.png");
      if (!file.open(QIODevice::WriteOnly)) return;
      vorlix::PngEncoder png(file, image.size(), false, 300);
      png.write(image);
      png.finish();
    }));
  }
  qtBytes = QFile(folder + "/qt.png").size();
  ourBytes = QFile(folder + "/ours.png").size();
  std::printf(
      "encoder, 8000 x 6400 RGB: Qt's writer min %.0f / median %.0f ms, %.1f MB; the viewer's "
      "(libpng chunks, zlib on all cores) min %.0f / median %.0f ms, %.1f MB\n",
      bench::minimum(qt), bench::median(qt), qtBytes / 1e6, bench::minimum(ours),
      bench::median(ours), ourBytes / 1e6);
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  if (argc == 8 && QLatin1String(argv[1]) == QLatin1String("memory"))
    return memoryChild(QCoreApplication::arguments().mid(2));
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::vector<int> sizes{100000, 1000000};
  if (argc > 2) {
    sizes.clear();
    for (const QString& n : QString::fromLocal8Bit(argv[2]).split(QLatin1Char(',')))
      sizes.push_back(n.toInt());
  }
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  const QString out = dir.filePath(QStringLiteral("picture"));
  const char* const representations[] = {"spacefill", "ribbons"};
  std::printf("window %dx%d, %d runs each, %d cores; times in ms as min / median\n",
              kWindow.width(), kWindow.height(), runs, QThread::idealThreadCount());
  std::printf("%-8s %-10s %17s %17s %17s %10s %10s\n", "atoms", "style", "png 4000x3200x3",
              "bmp window", "png window x1", "MB 4000x3", "MB 16384^2");
  bool encodersCompared = false;
  for (int atoms : sizes) {
    const QString path = dir.filePath(QStringLiteral("tiled%1.cif").arg(atoms));
    if (!benchviewer::writeTiledCif(QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb"), path, atoms))
      return 1;
    vorlix::Interpreter interpreter;
    interpreter.setViewSize(kWindow);
    if (!run(interpreter, "[load cif " + path + "]")) return 1;
    for (const char* name : representations) {
      if (!run(interpreter, styleCommands(QString::fromLatin1(name)))) return 1;
      std::vector<double> large, bmp, window;
      for (int i = 0; i < runs; ++i) {
        large.push_back(millisecondsOf([&] {
          run(interpreter, "[set picture 4000 3200][set supersample 3][write png " + out + "]");
        }));
        bmp.push_back(millisecondsOf([&] { run(interpreter, "[write bmp " + out + ".bmp]"); }));
        window.push_back(millisecondsOf([&] {
          run(interpreter, "[set picture window][set supersample 1][write png " + out + "]");
        }));
      }
      const double mbLarge = peakAboveMb(path, name, 4000, 3200, 3, out);
      const int samples = atoms <= 100000 ? 4 : 2;
      const double mbHuge = peakAboveMb(path, name, 16384, 16384, samples, out);
      std::printf("%-8d %-10s %8.0f / %6.0f %8.1f / %6.1f %8.1f / %6.1f %10.0f %7.0f x%d\n", atoms,
                  name, bench::minimum(large), bench::median(large), bench::minimum(bmp),
                  bench::median(bmp), bench::minimum(window), bench::median(window), mbLarge,
                  mbHuge, samples);
      std::fflush(stdout);
      if (!encodersCompared) {
        encodersCompared = true;
        compareEncoders(interpreter.scene(), dir.path(), runs);
      }
    }
  }
  return 0;
}
