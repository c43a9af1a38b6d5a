// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// The figures the benchmarks report over their runs.
namespace bench {

inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

inline double minimum(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

// The fastest and the middle time of a piece of work, in milliseconds.
struct Times {
  double min = 0, median = 0;
};

// The times of `runs` calls of work; `before` runs untimed ahead of each.
inline Times timed(int runs, const std::function<void()>& work,
                   const std::function<void()>& before = {}) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    if (before) before();
    QElapsedTimer timer;
    timer.start();
    work();
    times.push_back(timer.nsecsElapsed() / 1e6);
  }
  return {minimum(times), median(times)};
}

// One line of a report: what was measured, with the minimum and the median of its runs.
inline void report(const char* what, const std::vector<double>& values, const char* unit) {
  std::printf("%-40s min %8.2f  median %8.2f %s\n", what, minimum(values), median(values), unit);
}

}  // namespace bench
