// SPDX-License-Identifier: BSD-3-Clause
// parallelFor: every index once, and work that throws leaves no helper running past the call.

#include "model/parallel.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace vorlix;

namespace viewertest {

class tst_ViewerParallel : public QObject {
  Q_OBJECT

 private slots:
  void runsEveryIndexOnce();
  void throwsOnceEveryHelperIsDone();
};

void tst_ViewerParallel::runsEveryIndexOnce() {
  for (const int count : {0, 1, 3, 1000}) {
    const std::size_t n = std::size_t(count);
    std::vector<std::atomic<int>> runs(n);
    parallelFor(count, [&](int i) { runs[std::size_t(i)].fetch_add(1); });
    for (const std::atomic<int>& r : runs) QCOMPARE(r.load(), 1);
  }
}

void tst_ViewerParallel::throwsOnceEveryHelperIsDone() {
  // Thrown on the calling thread, then on a helper (with one core there is none). Each index
  // takes a while, so the other threads are inside work when one of them throws.
  for (const bool onHelper : {false, true}) {
    if (onHelper && workerCount() < 2) continue;
    constexpr int kCount = 4000;
    const QThread* const caller = QThread::currentThread();
    std::atomic<int> started{0}, running{0};
    const auto work = [&](int) {
      started.fetch_add(1);
      running.fetch_add(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      running.fetch_sub(1);
      if ((QThread::currentThread() == caller) != onHelper) throw std::runtime_error("stopped");
    };
    QString caught;
    try {
      parallelFor(kCount, work);
    } catch (const std::runtime_error& e) {
      caught = QString::fromLatin1(e.what());
    }
    QCOMPARE(caught, QStringLiteral("stopped"));
    QCOMPARE(running.load(), 0);
    const int whenThrown = started.load();
    QVERIFY(whenThrown < kCount);  // no more indices were handed out
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QCOMPARE(started.load(), whenThrown);
    // The pool is whole again: a later call runs every index.
    std::atomic<int> after{0};
    parallelFor(100, [&](int) { after.fetch_add(1); });
    QCOMPARE(after.load(), 100);
  }
}

}  // namespace viewertest

QTEST_MAIN(viewertest::tst_ViewerParallel)
#include "tst_viewer_parallel.moc"
