// SPDX-License-Identifier: BSD-3-Clause
#include "model/parallel.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <exception>
#include <latch>
#include <mutex>

namespace vorlix {

int workerCount() { return std::max(1, QThreadPool::globalInstance()->maxThreadCount()); }

void parallelFor(int count, const std::function<void(int)>& work) {
  std::atomic<int> next{0};
  std::mutex failing;
  std::exception_ptr failure;
  const auto fail = [&] {
    next.store(count);
    const std::lock_guard lock(failing);
    if (!failure) failure = std::current_exception();
  };
  const auto run = [&] {
    try {
      for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) work(i);
    } catch (...) {
      fail();
    }
  };
  // The calling thread takes its share too, so the pool's threads are helpers only.
  const int helpers = std::max(0, std::min(count, workerCount()) - 1);
  std::latch done(helpers);
  int started = 0;
  try {
    for (; started < helpers; ++started)
      QThreadPool::globalInstance()->start([&] {
        run();
        done.count_down();
      });
  } catch (...) {
    // The helpers that did not start are not waited for; those that did still use this frame.
    fail();
    done.count_down(helpers - started);
  }
  run();
  done.wait();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vorlix
