// SPDX-License-Identifier: BSD-3-Clause
// Fetching a 100 000-atom entry from a server on 127.0.0.1 against the transfer alone plus a
// load of the same file from disk, and how long the viewer keeps other work waiting meanwhile:
// the longest execute and the longest gap between the ticks of a 10 ms timer (what a frame
// waits for).
// Run by hand: bench_fetch [runs]

#include "../BenchStats.h"
#include "commands/interpreter.h"
#include "support/LocalHttpServer.h"
#include "tiled.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Handles events on the calling thread and checks done() again after each slice of about 5 ms, so
// a condition that depends on time alone is noticed too. There is no time limit: the condition has
// to become true on failure as well.
void waitUntil(const std::function<bool()>& done) {
  while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// The manager is new for each call, so no connection kept open by an earlier run shortens this
// one.
double transferAlone(const QString& url) {
  QNetworkAccessManager network;
  QNetworkRequest request{QUrl(url)};
  // Setting this header by hand also turns off Qt's own decompression, so the time covers moving
  // the bytes and not unpacking them.
  request.setRawHeader("Accept-Encoding", "identity");
  QElapsedTimer timer;
  timer.start();
  QNetworkReply* reply = network.get(request);
  QByteArray body;
  QObject::connect(reply, &QNetworkReply::readyRead, [&] { body += reply->readAll(); });
  waitUntil([&] { return reply->isFinished(); });
  // Takes whatever is still buffered once the reply has finished.
  body += reply->readAll();
  const double ms = timer.nsecsElapsed() / 1e6;
  reply->deleteLater();
  return ms;
}

// The viewer is built before the clock starts, so only the load counts, unpacking of the .gz file
// included.
double loadFromDisk(const QString& path) {
  vorlix::Interpreter viewer;
  QElapsedTimer timer;
  timer.start();
  if (!viewer.execute(QStringLiteral("load cif ") + path).accepted) std::puts("load failed");
  return timer.nsecsElapsed() / 1e6;
}

// In milliseconds; total stays 0 when nothing arrives.
struct FetchRun {
  double total = 0, longestExecute = 0, longestPause = 0;
};

FetchRun fetch(const QString& url) {
  vorlix::Interpreter viewer;
  FetchRun run;
  QElapsedTimer sinceTick;
  QTimer ticks;  // other work: an execute every 10 ms
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    // The gap runs from the end of one tick's work to the start of the next: if the rotation takes
    // 3 ms, an idle loop gives about 7 ms, and a longer gap means something held the loop.
    run.longestPause = std::max(run.longestPause, sinceTick.nsecsElapsed() / 1e6);
    QElapsedTimer took;
    took.start();
    viewer.execute(QStringLiteral("[rotate y 1]"));
    run.longestExecute = std::max(run.longestExecute, took.nsecsElapsed() / 1e6);
    sinceTick.start();
  });
  ticks.setTimerType(Qt::PreciseTimer);
  bool arrived = false;
  QElapsedTimer timer;
  // Connected before the command runs, so a change signalled from within execute is not missed.
  QObject::connect(&viewer, &vorlix::Interpreter::itemChanged, [&](const QString& item) {
    if (item == QLatin1String("Name")) {
      run.total = timer.nsecsElapsed() / 1e6;
      arrived = true;
    }
  });
  timer.start();
  viewer.execute(QStringLiteral("fetch ") + url);
  // Must be running before the first tick reads it.
  sinceTick.start();
  ticks.start(10);
  // A status starting with "fetch " ends the wait without an arrival, and is printed below.
  waitUntil([&] { return arrived || viewer.status().startsWith(QLatin1String("fetch ")); });
  // The ticks after the arrival show the pause its showing of the molecule made.
  QElapsedTimer after;
  after.start();
  waitUntil([&] { return after.elapsed() > 40; });
  if (!arrived) std::printf("fetch failed: %s\n", qPrintable(viewer.status()));
  return run;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 5;
  QTemporaryDir dir;
  const QString plain = dir.filePath(QStringLiteral("tiled.cif"));
  if (!benchviewer::writeTiledCif(QStringLiteral(VORLIX_SAMPLES_DIR "/sample.pdb"), plain, 100000))
    return 1;
  QFile in(plain);
  if (!in.open(QIODevice::ReadOnly)) return 1;
  const QByteArray packed = testing::gzipped(in.readAll());
  const QString path = dir.filePath(QStringLiteral("TILE.cif.gz"));
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(packed) != packed.size()) return 1;
  // Flushes the buffered bytes, without which the load could read a truncated file.
  out.close();

  testing::LocalHttpServer server;
  server.answers.insert("/TILE.cif.gz", testing::HttpAnswer(200, packed));
  if (!server.listen()) return 1;
  const QString url = server.address(QStringLiteral("/TILE.cif.gz"));
  std::printf("100 000 atoms, %.1f MB packed, %d runs, interleaved\n", packed.size() / 1e6, runs);

  std::vector<double> transfer, load, sum, fetched, ratio, executes, pauses;
  for (int i = 0; i < runs; ++i) {
    const double t = transferAlone(url);
    const double l = loadFromDisk(path);
    const FetchRun f = fetch(url);
    transfer.push_back(t);
    load.push_back(l);
    sum.push_back(t + l);
    fetched.push_back(f.total);
    // Taken within each round: 40 ms of transfer, 160 ms of load and a fetch of 220 ms give 1.1.
    ratio.push_back(f.total / (t + l));
    executes.push_back(f.longestExecute);
    pauses.push_back(f.longestPause);
  }
  bench::report("transfer alone", transfer, "ms");
  bench::report("load from disk", load, "ms");
  bench::report("transfer + load", sum, "ms");
  bench::report("fetch", fetched, "ms");
  bench::report("fetch / (transfer + load), target <= 1.2", ratio, "");
  bench::report("longest execute meanwhile (<= 50)", executes, "ms");
  bench::report("longest gap between 10 ms ticks (<= 50)", pauses, "ms");
  return 0;
}
