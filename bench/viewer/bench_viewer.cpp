// Loads a 100 000-atom PDB file, tiled from the bundled sample, and reports the viewer's load
// time beside a bare gemmi read of the same file, and the time of a select with its count.
//
//   bench_viewer [runs]

#include "commands/interpreter.h"
#include "platform/dbus/RemoteControlNames.h"
#include "tiled.h"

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

constexpr int kAtoms = 100000;

// The median time of `runs` calls, in milliseconds; `before` runs untimed ahead of each.
double median(int runs, const std::function<void()>& work,
              const std::function<void()>& before = {}) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    if (before) before();
    QElapsedTimer timer;
    timer.start();
    work();
    times.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tiled.pdb"));
  if (!dir.isValid() ||
      !benchviewer::writeTiled(QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb"), path, kAtoms)) {
    std::fprintf(stderr, "bench_viewer: cannot write the tiled molecule\n");
    return 1;
  }

  std::size_t gemmiAtoms = 0;
  const double bare = median(runs, [&] {
    const gemmi::Structure st = gemmi::read_pdb_file(path.toStdString());
    gemmiAtoms = 0;
    for (const gemmi::Chain& c : st.models.front().chains)
      for (const gemmi::Residue& r : c.residues) gemmiAtoms += r.atoms.size();
  });

  vorlix::Interpreter interpreter;
  bool loaded = true;
  const double load = median(runs, [&] {
    loaded = loaded &&
             interpreter.execute(QStringLiteral("[load pdb ") + path + QLatin1Char(']')).accepted;
  });
  if (!loaded) {
    std::fprintf(stderr, "bench_viewer: %s\n", qPrintable(interpreter.status()));
    return 1;
  }

  // The selection changes every time: it starts from none.
  QString count;
  const double select = median(
      runs * 3,
      [&] {
        interpreter.execute(QStringLiteral("[select selected or protein]"));
        count = *interpreter.item(platform::dbus::kItemCount);
      },
      [&] { interpreter.execute(QStringLiteral("[select none]")); });

  std::printf("atoms                          %zu (gemmi) %s (viewer)\n", gemmiAtoms,
              qPrintable(QString::number(interpreter.scene().molecule.atoms.size())));
  std::printf("bonds                          %zu\n", interpreter.scene().molecule.bonds.size());
  std::printf("bare gemmi read                %8.1f ms\n", bare);
  std::printf("viewer load                    %8.1f ms  (%.2fx the bare read; target <= 2x)\n",
              load, load / bare);
  std::printf("select selected or protein     %8.2f ms  (Count %s; target <= 10 ms)\n", select,
              qPrintable(count));
  std::printf("median of %d runs (%d for select)\n", runs, runs * 3);
  return 0;
}
