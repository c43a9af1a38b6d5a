// SPDX-License-Identifier: BSD-3-Clause
// The packing of crystals: the unit cell of a 100 000-atom protein crystal (25 000 atoms tiled
// from the bundled sample in a P 21 21 21 cell, four copies) against loading a PDB file of the
// packed atoms, the two runs taking turns so that the machine's load falls on both alike; and
// a 3 x 3 x 3 block of small-molecule cells.
//
//   bench_crystal [runs]

#include "bench/BenchStats.h"
#include "commands/interpreter.h"
#include "tiled.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kUnitAtoms = 25000;

// The time of one execute, in milliseconds; negative when it is refused.
double timedExecute(vorlix::Interpreter& interpreter, const QString& command) {
  QElapsedTimer timer;
  timer.start();
  const bool accepted = interpreter.execute(command).accepted;
  const double ms = timer.nsecsElapsed() / 1e6;
  if (!accepted) std::fprintf(stderr, "bench_crystal: %s\n", qPrintable(interpreter.status()));
  return accepted ? ms : -1;
}

// The tiled sample's atoms with a P 21 21 21 cell of four times their volume.
bool writeProteinCrystal(const QString& path) {
  if (!benchviewer::writeTiled(QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb"), path, kUnitAtoms))
    return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray atoms = file.readAll();
  file.close();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray cell =
      "CRYST1  480.000  480.000  240.000  90.00  90.00  90.00 P 21 21 21    4\n";
  return file.write(cell + atoms) == cell.size() + atoms.size();
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
  QTemporaryDir dir;
  const QString unitPath = dir.filePath(QStringLiteral("unit.pdb"));
  const QString packedPath = dir.filePath(QStringLiteral("packed.pdb"));
  vorlix::Interpreter interpreter;
  if (!dir.isValid() || !writeProteinCrystal(unitPath) ||
      !interpreter.execute(QStringLiteral("[load pdb %1]").arg(unitPath)).accepted ||
      !interpreter.execute(QStringLiteral("[symmetry cell]")).accepted ||
      !interpreter.execute(QStringLiteral("[save pdb %1]").arg(packedPath)).accepted) {
    std::fprintf(stderr, "bench_crystal: cannot set up: %s\n", qPrintable(interpreter.status()));
    return 1;
  }
  const std::size_t packedAtoms = interpreter.scene().molecule.atoms.size();

  // Each round loads the packed file, then loads the unit and packs it; only the load of the
  // packed file and the packing are timed.
  std::vector<double> load, pack;
  for (int i = 0; i < runs; ++i) {
    load.push_back(timedExecute(interpreter, QStringLiteral("[load pdb %1]").arg(packedPath)));
    interpreter.execute(QStringLiteral("[load pdb %1]").arg(unitPath));
    pack.push_back(timedExecute(interpreter, QStringLiteral("[symmetry cell]")));
  }
  std::printf("protein crystal: %d atoms in the unit, %zu packed, %zu bonds\n", kUnitAtoms,
              packedAtoms, interpreter.scene().molecule.bonds.size());
  bench::report("load pdb of the packed atoms", load, "ms");
  bench::report("symmetry cell", pack, "ms");
  std::printf("  packing / loading: %.2fx (min), %.2fx (median); target <= 1.5x\n",
              bench::minimum(pack) / bench::minimum(load),
              bench::median(pack) / bench::median(load));

  for (const char* crystal : {"urea", "quartz"}) {
    interpreter.execute(
        QStringLiteral("[load cif " VORLIX_TEST_DATA "/%1.cif]").arg(QLatin1String(crystal)));
    std::vector<double> block;
    for (int i = 0; i < runs; ++i)
      block.push_back(timedExecute(interpreter, QStringLiteral("[symmetry cells 3 3 3]")));
    std::printf("%s: %zu atoms in 3 x 3 x 3 cells\n", crystal,
                interpreter.scene().molecule.atoms.size());
    bench::report("symmetry cells 3 3 3", block, "ms  (target <= 50 ms)");
  }
  std::printf("%d runs each\n", runs);
  return 0;
}
