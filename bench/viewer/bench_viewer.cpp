// SPDX-License-Identifier: BSD-3-Clause
// Loads a 100 000-atom PDB file and a 1 000 000-atom mmCIF file, tiled from the bundled
// sample, and reports the viewer's load time beside a bare gemmi read of the same file, and
// the time of a select with its count.
//
//   bench_viewer [runs] [pdb|cif]    (both formats without the second argument)

#include "bench/BenchStats.h"
#include "commands/interpreter.h"
#include "platform/dbus/RemoteControlNames.h"
#include "tiled.h"

#include <gemmi/cif.hpp>
#include <gemmi/mmcif.hpp>
#include <gemmi/pdb.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kPdbAtoms = 100000;
constexpr int kCifAtoms = 1000000;

std::size_t atomsOf(const gemmi::Structure& st) {
  std::size_t n = 0;
  for (const gemmi::Chain& c : st.models.front().chains)
    for (const gemmi::Residue& r : c.residues) n += r.atoms.size();
  return n;
}

// The viewer's load against gemmi's read of the same file, in the same run.
bool compareLoad(vorlix::Interpreter& interpreter, int runs, const char* format,
                 const QString& path, const std::function<gemmi::Structure()>& bareRead) {
  std::size_t gemmiAtoms = 0;
  const bench::Times bare = bench::timed(runs, [&] { gemmiAtoms = atomsOf(bareRead()); });
  bool loaded = true;
  const QString command = QStringLiteral("[load %1 %2]").arg(QLatin1String(format), path);
  const bench::Times load = bench::timed(
      runs, [&] { loaded = loaded && interpreter.execute(command).accepted; },
      [&] { interpreter.execute(QStringLiteral("[zap]")); });
  if (!loaded) {
    std::fprintf(stderr, "bench_viewer: %s\n", qPrintable(interpreter.status()));
    return false;
  }
  std::printf("%s: atoms %zu (gemmi) %zu (viewer), bonds %zu\n", format, gemmiAtoms,
              interpreter.scene().molecule.atoms.size(), interpreter.scene().molecule.bonds.size());
  std::printf("  bare gemmi read   min %8.1f ms  median %8.1f ms\n", bare.min, bare.median);
  std::printf(
      "  viewer load       min %8.1f ms  median %8.1f ms  (%.2fx / %.2fx the bare read; "
      "target <= 1.3x)\n",
      load.min, load.median, load.min / bare.min, load.median / bare.median);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  QTemporaryDir dir;
  const QString sample = QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb");
  const QString pdbPath = dir.filePath(QStringLiteral("tiled.pdb"));
  const QString cifPath = dir.filePath(QStringLiteral("tiled.cif"));
  if (!dir.isValid() || !benchviewer::writeTiled(sample, pdbPath, kPdbAtoms) ||
      !benchviewer::writeTiledCif(sample, cifPath, kCifAtoms)) {
    std::fprintf(stderr, "bench_viewer: cannot write the tiled molecules\n");
    return 1;
  }

  vorlix::Interpreter interpreter;
  if (only != QLatin1String("pdb") && !compareLoad(interpreter, runs, "cif", cifPath, [&] {
        return gemmi::make_structure(gemmi::cif::read_file(cifPath.toStdString()));
      }))
    return 1;
  if (only != QLatin1String("cif") && !compareLoad(interpreter, runs, "pdb", pdbPath, [&] {
        return gemmi::read_pdb_file(pdbPath.toStdString());
      }))
    return 1;

  // The selection changes every time: it starts from none.
  QString count;
  const bench::Times select = bench::timed(
      runs * 3,
      [&] {
        interpreter.execute(QStringLiteral("[select selected or protein]"));
        count = *interpreter.item(platform::dbus::kItemCount);
      },
      [&] { interpreter.execute(QStringLiteral("[select none]")); });
  std::printf(
      "select selected or protein (pdb)  min %.2f ms  median %.2f ms  (Count %s; "
      "target <= 10 ms)\n",
      select.min, select.median, qPrintable(count));
  std::printf("%d runs each (%d for select)\n", runs, runs * 3);
  return 0;
}
