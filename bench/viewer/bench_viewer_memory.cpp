// SPDX-License-Identifier: BSD-3-Clause
// The viewer's memory at one million atoms: the real viewer process, drawing off screen, is
// started empty and on a 1 000 000-atom mmCIF file tiled from the bundled sample; once it has
// joined the bus (after the load) its peak (VmHWM) and resident (VmRSS) memory are read from
// /proc and reported per atom above the empty viewer's.
//
//   dbus-run-session -- build/bin/bench_viewer_memory [runs] [atoms]

#include "bench/BenchStats.h"
#include "bench/BenchViewer.h"
#include "bench/ProcStatus.h"
#include "link/CommandChannel.h"
#include "platform/DBusTransport.h"
#include "tiled.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Memory {
  double peakKb = 0, residentKb = 0;
};

// The viewer's memory once it is ready, or a negative peak when it did not start.
Memory measure(const QStringList& arguments) {
  QProcess viewer;
  Memory m{-1, -1};
  if (!bench::startViewer(viewer, arguments)) return m;
  platform::DBusTransport transport(QDBusConnection::sessionBus(),
                                    [&viewer] { return viewer.processId(); });
  vlink::CommandChannel channel(transport);
  if (bench::openWhenReady(channel, viewer)) {
    m.peakKb = double(bench::statusKb(viewer.processId(), "VmHWM:"));
    m.residentKb = double(bench::statusKb(viewer.processId(), "VmRSS:"));
  }
  viewer.kill();
  viewer.waitForFinished();
  return m;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int atoms = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000000;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tiled.cif"));
  if (!dir.isValid() ||
      !benchviewer::writeTiledCif(QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb"), path, atoms)) {
    std::fprintf(stderr, "bench_viewer_memory: cannot write the tiled molecule\n");
    return 1;
  }
  std::vector<double> peak, resident;
  for (int i = 0; i < runs; ++i) {
    const Memory empty = measure({});
    const Memory loaded = measure({path});
    if (empty.peakKb < 0 || loaded.peakKb < 0) return 1;
    peak.push_back((loaded.peakKb - empty.peakKb) * 1024 / atoms);
    resident.push_back((loaded.residentKb - empty.residentKb) * 1024 / atoms);
  }
  std::printf("%d atoms of mmCIF, above the empty viewer, %d runs\n", atoms, runs);
  std::printf("  peak during the load   min %6.0f  median %6.0f bytes per atom (target <= 600)\n",
              bench::minimum(peak), bench::median(peak));
  std::printf("  resident after         min %6.0f  median %6.0f bytes per atom (target <= 300)\n",
              bench::minimum(resident), bench::median(resident));
  return 0;
}
