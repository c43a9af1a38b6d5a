#pragma once

#include <QElapsedTimer>

#include <algorithm>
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

}  // namespace bench
