// SPDX-License-Identifier: BSD-3-Clause
// At 100 000 and 1 000 000 atoms tiled from the bundled sample, the times of [structure] and
// [dots on], the memory the dots take and the peak memory above the empty viewer.
//
//   bench_model [runs]

#include "bench/BenchStats.h"
#include "bench/ProcStatus.h"
#include "commands/interpreter.h"
#include "tiled.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <malloc.h>
#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

constexpr int kAtoms = 100000;

// A field of this process's /proc status in bytes, such as "VmRSS:" or "VmHWM:" (the peak).
double statusBytes(const char* field) {
  return 1024.0 * bench::statusKb(QCoreApplication::applicationPid(), field);
}

// From here on the peak is measured afresh.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct ModelFigures {
  int atoms = 0, residues = 0, structured = 0;  // residues in all, and those given structure
  bench::Times structure, dots;
  std::size_t dotCount = 0;
  double dotBytes = 0;     // what the dot list holds, per atom
  double dotsPeak = 0;     // the peak while dots are made, above the loaded molecule, per atom
  double overallPeak = 0;  // the same peak above the empty viewer, per atom
};

// [structure] and [dots on] on `atoms` atoms of an mmCIF file tiled from the sample, each copy
// in chains of its own ("A0", "B0", ... "B2347"), in a viewer of their own.
bool measureModel(const QString& path, int atoms, int runs, ModelFigures* f) {
  if (!benchviewer::writeTiledCif(QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb"), path, atoms))
    return false;
  vorlix::Interpreter interpreter;
  malloc_trim(0);  // what an earlier case freed is not counted as this one's
  const double empty = statusBytes("VmRSS:");
  if (!interpreter.execute(QStringLiteral("[load cif ") + path + QLatin1Char(']')).accepted)
    return false;
  const vorlix::Scene& scene = interpreter.scene();
  f->atoms = int(scene.molecule.atoms.size());
  bool assigned = true;
  f->structure = bench::timed(runs, [&] {
    assigned = assigned && interpreter.execute(QStringLiteral("[structure]")).accepted;
  });
  f->residues = int(scene.molecule.residues.size());
  f->structured = 0;
  for (const vorlix::Residue& r : scene.molecule.residues)
    f->structured += r.structure != vorlix::Structure::None;
  interpreter.execute(QStringLiteral("[select all]"));
  interpreter.execute(QStringLiteral("[dots off]"));
  const double loaded = statusBytes("VmRSS:");
  resetPeak();
  f->dots = bench::timed(
      runs, [&] { interpreter.execute(QStringLiteral("[dots on]")); },
      [&] { interpreter.execute(QStringLiteral("[dots off]")); });
  const double peak = statusBytes("VmHWM:");
  f->dotCount = scene.dots.size();
  f->dotBytes = double(scene.dots.capacity() * sizeof(vorlix::SurfaceDot)) / f->atoms;
  f->dotsPeak = (peak - loaded) / f->atoms;
  f->overallPeak = (peak - empty) / f->atoms;
  return assigned;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  QTemporaryDir dir;
  if (!dir.isValid()) {
    std::fprintf(stderr, "bench_model: no temporary folder\n");
    return 1;
  }

  ModelFigures figures[2];
  const int sizes[2] = {kAtoms, 10 * kAtoms};
  for (int k = 0; k < 2; ++k)
    if (!measureModel(dir.filePath(QStringLiteral("model.cif")), sizes[k], runs, &figures[k])) {
      std::fprintf(stderr, "bench_model: the %d-atom model case failed\n", sizes[k]);
      return 1;
    }
  for (const ModelFigures& f : figures) {
    std::printf("%d atoms, %d residues, %d with structure\n", f.atoms, f.residues, f.structured);
    std::printf("  structure                    %8.1f ms min %8.1f ms median  (%.3f us/residue)\n",
                f.structure.min, f.structure.median, 1e3 * f.structure.median / f.residues);
    std::printf("  dots on                      %8.1f ms min %8.1f ms median  (%zu dots)\n",
                f.dots.min, f.dots.median, f.dotCount);
    std::printf("  dot list                     %8.1f bytes/atom\n", f.dotBytes);
    std::printf("  peak making dots             %8.1f bytes/atom above the loaded molecule\n",
                f.dotsPeak);
    std::printf("  peak in all                  %8.1f bytes/atom above the empty viewer\n",
                f.overallPeak);
  }
  const double perResidue[2] = {figures[0].structure.median / figures[0].residues,
                                figures[1].structure.median / figures[1].residues};
  std::printf(
      "structure per residue at 1M / at 100k  %.2fx (target <= 1.2x); 1M median %.0f ms "
      "(target <= 500 ms)\n",
      perResidue[1] / perResidue[0], figures[1].structure.median);
  std::printf("dots on at 1M                  %.0f ms median (target <= 2000 ms)\n",
              figures[1].dots.median);
  return 0;
}
