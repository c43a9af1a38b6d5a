// SPDX-License-Identifier: BSD-3-Clause
#include "render/frame.h"

#include "render/framesinks.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>

namespace vorlix::raster {

namespace {

constexpr double kPickTolerance = 5.0;  // window pixels around a small atom that still pick it
constexpr int kBandsPerWorker = 3;      // more bands than cores evens out busy and empty rows

}  // namespace

const QImage& Frame::draw(const Scene& scene, const QSize& window) {
  window_ = window;
  const bool loaded = scene.loaded && !window.isEmpty();
  supersampling_ =
      loaded && scene.molecule.atoms.size() + scene.dots.size() <= kSupersampleLimit ? 2 : 1;
  buffer_.resize(window * supersampling_);
  banding_.height = buffer_.height();
  banding_.bands = std::max(1, std::min(banding_.height, kBandsPerWorker * workerCount()));
  shades_.begin(scene.options);
  used_ = 0;
  if (loaded) {
    project(scene);
    findBonded(scene);
    classify(scene);
    binBonds(scene);
    addTraces(scene);
    addDots(scene);
    addDashed(scene);
  } else {
    releaseAtoms();
  }
  const std::vector<int> order = busiestBandsFirst();
  parallelFor(banding_.bands, [&](int i) {
    const int b = order[std::size_t(i)];
    buffer_.clearRows(banding_.top(b), banding_.top(b + 1), scene.options.background);
    if (loaded) drawBand(scene, b);
  });
  finish(scene);
  // Memory kept for the next frame is what this one needed, not what a larger one did.
  parts_.resize(used_);
  for (Part& part : parts_) part.trim();
  return picture();
}

// The cores take the bands in this order, so that none is left with a busy band when the others
// are done: where a molecule is thick a band can hold many times the work of one at its edge.
std::vector<int> Frame::busiestBandsFirst() const {
  std::vector<std::size_t> work(std::size_t(banding_.bands), 0);
  for (int b = 0; b < banding_.bands; ++b) {
    std::size_t& w = work[std::size_t(b)];
    for (std::size_t p = 0; p < used_; ++p)
      w += parts_[p].segmentBins.inBand(b) + parts_[p].sphereBins.inBand(b) +
           parts_[p].bondBins.inBand(b);
    w += dotRuns_.inBand(b);
  }
  std::vector<int> order(work.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return work[std::size_t(a)] > work[std::size_t(b)]; });
  return order;
}

void Frame::drawBand(const Scene& scene, int b) {
  const Band band{buffer_, banding_.top(b), banding_.top(b + 1)};
  BandSink sink(*this, band);
  for (std::size_t p = 0; p < used_; ++p) {
    const Part& part = parts_[p];
    part.sphereBins.forBand(banding_, b,
                            [&](std::uint32_t i) { drawSphere(band, part.spheres[i]); });
    part.bondBins.forBand(banding_, b, [&](std::uint32_t i) {
      look::Walk::bond(scene.molecule.bonds[part.bondFirst + i], sink);
    });
    part.segmentBins.forBand(banding_, b,
                             [&](std::uint32_t i) { drawSegment(band, part.segments[i]); });
    for (const Part::Ring& r : part.rings)
      if (!band.misses(r.y - r.radius - 2 * supersampling_, r.y + r.radius + 2 * supersampling_))
        drawRing(band, r.x, r.y, r.z, r.radius, look::kRingWidth * supersampling_, r.colour,
                 r.atom);
  }
  drawDots(scene, band, b);
}

void Frame::finish(const Scene& scene) {
  const int w = window_.width(), h = window_.height();
  if (supersampling_ == 1) {
    image_ = QImage();
  } else {
    // A picture a caller still shares is left to the caller, as with the frame buffer's.
    if (image_.size() != window_ || !image_.isDetached())
      image_ = QImage(window_, QImage::Format_RGB32);
    if (image_.isNull() && !window_.isEmpty()) throw std::bad_alloc();
    // Each window pixel is the mean of the four it was drawn as. The image is made its own
    // here, on this thread, before the rows are shared out.
    uchar* const bits = image_.bits();
    const qsizetype rowBytes = image_.bytesPerLine();
    const int bands = std::max(1, std::min(h, kBandsPerWorker * workerCount()));
    parallelFor(bands, [&](int b) {
      for (int y = h * b / bands; y < h * (b + 1) / bands; ++y) {
        const QRgb* up = buffer_.colour(2 * y);
        const QRgb* down = buffer_.colour(2 * y + 1);
        QRgb* out = reinterpret_cast<QRgb*>(bits + rowBytes * y);
        for (int x = 0; x < w; ++x) {
          const QRgb p[4] = {up[2 * x], up[2 * x + 1], down[2 * x], down[2 * x + 1]};
          const auto mean = [&](int (*channel)(QRgb)) {
            return (channel(p[0]) + channel(p[1]) + channel(p[2]) + channel(p[3]) + 2) / 4;
          };
          out[x] = qRgb(mean(qRed), mean(qGreen), mean(qBlue));
        }
      }
    });
  }
  QImage& image = picture();
  if (!scene.loaded || image.isNull()) return;
  // The pick mark, the axes, boxes and their letters lie over everything.
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, supersampling_ > 1);
  const look::Projector projector(scene.view, window_);
  const QRgb ink = look::overlayInk(scene.options);
  const look::Overlays overlays = look::overlays(scene);
  painter.setPen(QPen(QColor::fromRgb(ink), 0));
  for (const auto& [a, b] : overlays.lines) {
    const look::Projected pa = projector(a), pb = projector(b);
    painter.drawLine(QPointF(pa.x, pa.y), QPointF(pb.x, pb.y));
  }
  for (const auto& [at, letter] : overlays.letters) {
    const look::Projected p = projector(at);
    painter.drawText(look::letterPosition(p.x, p.y), QString(letter));
  }
  const int atom = scene.picked;
  if (atom >= 0 && atom < int(at_.size()) && (!clipped(atom) || (flags_[atom] & CutDrawn))) {
    const double r = scene.styles[atom].spacefill != 0
                         ? look::sphereRadius(scene, atom, projector.scale())
                         : 0.0;
    const double ring = look::markRadius(r);
    painter.setPen(QPen(QColor::fromRgb(look::kMarkColour), look::kRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(at_[atom].x / supersampling_, at_[atom].y / supersampling_), ring,
                        ring);
  }
}

int Frame::atomAt(const QPointF& point) const {
  const int w = buffer_.width(), h = buffer_.height();
  const int px = int(std::floor(point.x() * supersampling_)),
            py = int(std::floor(point.y() * supersampling_));
  if (px >= 0 && py >= 0 && px < w && py < h && buffer_.atom(py)[px] >= 0)
    return buffer_.atom(py)[px];
  // Off every atom: the nearest within reach, and of those as near, the front-most.
  const int reach = int(std::ceil(kPickTolerance * supersampling_));
  int best = -1;
  double bestDistance = 0;
  float bestDepth = 0;
  for (int y = std::max(0, py - reach); y <= std::min(h - 1, py + reach); ++y) {
    for (int x = std::max(0, px - reach); x <= std::min(w - 1, px + reach); ++x) {
      const std::int32_t atom = buffer_.atom(y)[x];
      if (atom < 0) continue;
      const double d = std::hypot(x - px, y - py);
      const float z = buffer_.depth(y)[x];
      if (d > reach || (best >= 0 && (d > bestDistance || (d == bestDistance && z <= bestDepth))))
        continue;
      best = atom;
      bestDistance = d;
      bestDepth = z;
    }
  }
  return best;
}

std::size_t Frame::bytes() const {
  std::size_t n = buffer_.bytes() + shades_.bytes();
  n += std::size_t(image_.sizeInBytes());
  n += at_.capacity() * sizeof(Placed) + lineWidth_.capacity() * sizeof(float) + flags_.capacity();
  for (const Part& p : parts_)
    n += p.segments.capacity() * sizeof(Segment) + p.spheres.capacity() * sizeof(Sphere) +
         p.rings.capacity() * sizeof(Part::Ring) + p.segmentBins.bytes() + p.sphereBins.bytes() +
         p.bondBins.bytes();
  n += dotRuns_.bytes();
  return n;
}

}  // namespace vorlix::raster
