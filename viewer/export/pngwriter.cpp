// SPDX-License-Identifier: BSD-3-Clause
#include "export/pngwriter.h"

#include "io/writers.h"

#include <QSaveFile>
#include <QtEndian>

#include <png.h>

#include <cmath>
#include <csetjmp>

namespace vorlix {

namespace {

// The fastest zlib level, rows unfiltered: a molecule's picture is mostly runs of one colour,
// which this packs to about 1.5 times the size the defaults give, at four to five times the
// speed (bench_picture).
constexpr int kCompression = 1;
constexpr double kInchesPerMetre = 1 / 0.0254;

void writeBytes(png_structp png, png_bytep data, std::size_t size) {
  auto* out = static_cast<QIODevice*>(png_get_io_ptr(png));
  if (out->write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
    png_error(png, "the file cannot be written");
}

void flushBytes(png_structp) {}

// libpng reports a fault by a jump back to the step that called it; the message is kept for
// that step to give.
void fault(png_structp png, png_const_charp message) {
  *static_cast<QString*>(png_get_error_ptr(png)) = QString::fromUtf8(message);
  png_longjmp(png, 1);
}

void warning(png_structp, png_const_charp) {}

}  // namespace

PngEncoder::PngEncoder(QIODevice& out, const QSize& size, bool alpha, int dpi) : out_(out) {
  png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error_, fault, warning);
  if (png_) info_ = png_create_info_struct(png_);
  if (!png_ || !info_) {
    error_ = QStringLiteral("out of memory");
    return;
  }
  started_ = begin(size, alpha, dpi);
}

PngEncoder::~PngEncoder() {
  if (png_) png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
}

// The steps that call libpng hold nothing that must be destroyed, as a fault jumps past them.
bool PngEncoder::begin(const QSize& size, bool alpha, int dpi) {
  if (setjmp(png_jmpbuf(png_))) return false;
  width_ = size.width();
  rowsLeft_ = size.height();
  png_set_write_fn(png_, &out_, writeBytes, flushBytes);
  png_set_IHDR(png_, info_, png_uint_32(width_), png_uint_32(rowsLeft_), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const auto perMetre = png_uint_32(std::lround(dpi * kInchesPerMetre));
  png_set_pHYs(png_, info_, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_set_compression_level(png_, kCompression);
  png_set_filter(png_, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png_, info_);
  // The rows come as Qt keeps them, 0xAARRGGBB words, which are B, G, R, A bytes on a
  // little-endian machine and A, R, G, B on a big-endian one.
  if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
    png_set_bgr(png_);
    if (!alpha) png_set_filler(png_, 0, PNG_FILLER_AFTER);
  } else {
    if (alpha)
      png_set_swap_alpha(png_);
    else
      png_set_filler(png_, 0, PNG_FILLER_BEFORE);
  }
  return true;
}

bool PngEncoder::write(const QImage& rows) {
  if (!started_ || rows.width() != width_ || rows.height() > rowsLeft_) {
    if (error_.isEmpty()) error_ = QStringLiteral("the rows do not fit the picture");
    return false;
  }
  if (setjmp(png_jmpbuf(png_))) return started_ = false;
  for (int y = 0; y < rows.height(); ++y)
    png_write_row(png_, const_cast<png_bytep>(rows.constScanLine(y)));
  rowsLeft_ -= rows.height();
  return true;
}

bool PngEncoder::finish() {
  if (!started_ || rowsLeft_ != 0) {
    if (error_.isEmpty()) error_ = QStringLiteral("the picture is not whole");
    return false;
  }
  if (setjmp(png_jmpbuf(png_))) return started_ = false;
  png_write_end(png_, nullptr);
  return true;
}

QString writePng(const Scene& scene, const QSize& window, const QString& path,
                 const Tiling& tiling) {
  const Viewport picture = pictureViewport(scene.options, window);
  const QSize size = picture.picture;
  if (size.width() < 1 || size.height() < 1 || size.width() > kLargestPicture ||
      size.height() > kLargestPicture)
    return QStringLiteral("a picture of %1 x %2 pixels cannot be made; it may be 1 to %3 a side")
        .arg(size.width())
        .arg(size.height())
        .arg(kLargestPicture);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString());
  PngEncoder png(file, size, picture.transparent, scene.options.dpi);
  const bool whole =
      drawPicture(
          scene, picture, [&](const QImage& strip) { return png.write(strip); }, tiling) &&
      png.finish();
  if (!whole) {
    const QString error = file.error() != QFileDevice::NoError ? file.errorString() : png.error();
    file.cancelWriting();
    return QStringLiteral("%1: cannot be written: %2").arg(path, error);
  }
  return commitFile(file);
}

}  // namespace vorlix
