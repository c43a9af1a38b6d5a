// SPDX-License-Identifier: BSD-3-Clause
#include "render/framebuffer.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>
#include <limits>

namespace vorlix::raster {

void FrameBuffer::resize(const QSize& size) {
  width_ = std::max(0, size.width());
  height_ = std::max(0, size.height());
  const std::size_t n = std::size_t(width_) * height_;
  // A frame much smaller than the last, as when smoothing stops, gives the memory back.
  if (n < colour_.capacity() / 2) {
    colour_ = {};
    depth_ = {};
    atom_ = {};
  }
  colour_.resize(n);
  depth_.resize(n);
  atom_.resize(n);
}

void FrameBuffer::clearRows(int top, int bottom, QRgb background) {
  const std::size_t from = std::size_t(top) * width_, to = std::size_t(bottom) * width_;
  std::fill(colour_.begin() + from, colour_.begin() + to, background | 0xff000000);
  std::fill(depth_.begin() + from, depth_.begin() + to, -std::numeric_limits<float>::infinity());
  std::fill(atom_.begin() + from, atom_.begin() + to, -1);
}

void FrameBuffer::release() { *this = FrameBuffer(); }

std::size_t FrameBuffer::bytes() const {
  return colour_.capacity() * sizeof(QRgb) + depth_.capacity() * sizeof(float) +
         atom_.capacity() * sizeof(std::int32_t);
}

int workerCount() { return std::max(1, QThread::idealThreadCount()); }

void parallelFor(int count, const std::function<void(int)>& work) {
  std::atomic<int> next{0};
  const auto run = [&] {
    for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) work(i);
  };
  // The calling thread takes its share too, so the pool's threads are helpers only.
  const int helpers = std::min(count, workerCount()) - 1;
  if (helpers <= 0) {
    run();
    return;
  }
  std::latch done(helpers);
  for (int h = 0; h < helpers; ++h)
    QThreadPool::globalInstance()->start([&] {
      run();
      done.count_down();
    });
  run();
  done.wait();
}

}  // namespace vorlix::raster
