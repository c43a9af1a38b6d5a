// SPDX-License-Identifier: BSD-3-Clause
// The cost of giving the allocator's free memory back to the system, as both programs do every
// 10 s, with the viewer's interpreter holding a tiled molecule of 100 000 and of 1 000 000
// atoms. Each run loads the molecule afresh, draws it in several ways (which frees what the
// last way used) and then times one trim after that churn and one more with nothing left to
// give back; the baseline of the same run is the drawing of one 600 x 600 frame of it. Run on
// the offscreen platform:
//   QT_QPA_PLATFORM=offscreen bench_trim [runs]

#include "bench/BenchStats.h"
#include "bench/viewer/tiled.h"
#include "commands/interpreter.h"
#include "render/renderer.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double millisecondsOf(const std::function<void()>& work) { return bench::timed(1, work).min; }

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 5;
  QTemporaryDir dir;
  for (const int atoms : {100000, 1000000}) {
    const QString path = dir.filePath(QStringLiteral("tiled%1.pdb").arg(atoms));
    if (!dir.isValid() ||
        !benchviewer::writeTiled(QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb"), path, atoms)) {
      std::fprintf(stderr, "bench_trim: cannot write the tiled molecule\n");
      return 1;
    }
    std::vector<double> afterChurn, idle, frame, afterRatio, idleRatio;
    for (int run = 0; run < runs; ++run) {
      vorlix::Interpreter interpreter;
      if (!interpreter.execute(QStringLiteral("[load pdb ") + path + QLatin1Char(']')).accepted) {
        std::fprintf(stderr, "bench_trim: %s\n", qPrintable(interpreter.status()));
        return 1;
      }
      for (const char* command :
           {"[select all][spacefill on]", "[wireframe on][spacefill off]", "[backbone on]",
            "[select protein][ribbons on]", "[hbonds on]", "[ribbons off][backbone off]"})
        interpreter.execute(QString::fromLatin1(command));
      frame.push_back(
          millisecondsOf([&] { (void)vorlix::renderScene(interpreter.scene(), QSize(600, 600)); }));
      afterChurn.push_back(millisecondsOf([] { malloc_trim(0); }));
      idle.push_back(millisecondsOf([] { malloc_trim(0); }));
      afterRatio.push_back(afterChurn.back() / frame.back());
      idleRatio.push_back(idle.back() / frame.back());
    }
    std::printf("%d atoms, %d runs\n", atoms, runs);
    bench::report("one frame drawn (baseline)", frame, "ms");
    bench::report("trim after the churn", afterChurn, "ms");
    bench::report("trim with nothing to give back", idle, "ms");
    bench::report("ratio trim after the churn / frame", afterRatio, "");
    bench::report("ratio idle trim / frame", idleRatio, "");
  }
  return 0;
}
