// SPDX-License-Identifier: BSD-3-Clause
#include "export/pngwriter.h"

#include "io/writers.h"

#include <QSaveFile>
#include <QtEndian>

#include "model/parallel.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <vector>

namespace vorlix {

namespace {

// The fastest zlib level, rows unfiltered: a molecule's picture is mostly runs of one colour,
// which this packs to about 1.5 times the size the defaults give, at four to five times the
// speed on one core (bench_picture).
constexpr int kCompression = 1;
constexpr int kRowsPerPiece = 32;  // rows that one core compresses at a time
constexpr double kInchesPerMetre = 1 / 0.0254;
// The start of the zlib stream: deflate with a 32 KB window, the fastest level.
const QByteArray kZlibHeader("\x78\x01", 2);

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

// Rows of the image as PNG holds them: each a filter byte (0, none), then R, G, B and, with
// alpha, A for every pixel.
QByteArray pngRows(const QImage& image, int first, int end, bool alpha) {
  const int w = image.width(), channels = alpha ? 4 : 3;
  const qsizetype rowBytes = 1 + qsizetype(w) * channels;
  QByteArray raw(rowBytes * (end - first), Qt::Uninitialized);
  for (int y = first; y < end; ++y) {
    uchar* out = reinterpret_cast<uchar*>(raw.data()) + rowBytes * (y - first);
    const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    *out++ = 0;
    for (int x = 0; x < w; ++x) {
      *out++ = uchar(qRed(in[x]));
      *out++ = uchar(qGreen(in[x]));
      *out++ = uchar(qBlue(in[x]));
      if (alpha) *out++ = uchar(qAlpha(in[x]));
    }
  }
  return raw;
}

// One piece of the stream: raw deflate that ends on a byte with an empty stored block, or,
// for the last piece of the picture, with the stream's final block. Empty when zlib fails.
QByteArray deflated(const QByteArray& raw, bool last) {
  z_stream z{};
  if (deflateInit2(&z, kCompression, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  QByteArray out(qsizetype(deflateBound(&z, uLong(raw.size()))) + 16, Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
  z.avail_in = uInt(raw.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  const bool whole = z.avail_in == 0 && (last ? result == Z_STREAM_END : result == Z_OK);
  out.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return whole ? out : QByteArray();
}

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
  alpha_ = alpha;
  png_set_write_fn(png_, &out_, writeBytes, flushBytes);
  png_set_IHDR(png_, info_, png_uint_32(width_), png_uint_32(rowsLeft_), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  const auto perMetre = png_uint_32(std::lround(dpi * kInchesPerMetre));
  png_set_pHYs(png_, info_, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_write_info(png_, info_);
  return true;
}

bool PngEncoder::writeChunk(const char* name, const QByteArray& data) {
  if (setjmp(png_jmpbuf(png_))) return false;
  png_write_chunk(png_, reinterpret_cast<png_const_bytep>(name),
                  reinterpret_cast<png_const_bytep>(data.constData()), std::size_t(data.size()));
  return true;
}

bool PngEncoder::write(const QImage& rows) {
  if (!started_ || rows.width() != width_ || rows.height() > rowsLeft_) {
    if (error_.isEmpty()) error_ = QStringLiteral("the rows do not fit the picture");
    return false;
  }
  const bool first = rowsLeft_ == int(png_get_image_height(png_, info_));
  rowsLeft_ -= rows.height();
  const int pieces = (rows.height() + kRowsPerPiece - 1) / kRowsPerPiece;
  struct Piece {
    QByteArray packed;
    unsigned long adler = 1;  // of its raw rows
    qsizetype length = 0;     // of its raw rows
  };
  std::vector<Piece> done(static_cast<std::size_t>(pieces));
  parallelFor(pieces, [&](int p) {
    const QByteArray raw =
        pngRows(rows, p * kRowsPerPiece, std::min(rows.height(), (p + 1) * kRowsPerPiece), alpha_);
    Piece& piece = done[std::size_t(p)];
    piece.packed = deflated(raw, rowsLeft_ == 0 && p == pieces - 1);
    piece.adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(raw.constData()),
                          uInt(raw.size()));
    piece.length = raw.size();
  });
  if (first && !writeChunk("IDAT", kZlibHeader)) return started_ = false;
  for (const Piece& piece : done) {
    if (piece.packed.isEmpty()) {
      error_ = QStringLiteral("the picture cannot be compressed");
      return started_ = false;
    }
    adler_ = adler32_combine(adler_, piece.adler, z_off_t(piece.length));
    if (!writeChunk("IDAT", piece.packed)) return started_ = false;
  }
  return true;
}

bool PngEncoder::finish() {
  if (!started_ || rowsLeft_ != 0) {
    if (error_.isEmpty()) error_ = QStringLiteral("the picture is not whole");
    return false;
  }
  QByteArray trailer(4, Qt::Uninitialized);
  qToBigEndian(quint32(adler_), trailer.data());
  return writeChunk("IDAT", trailer) && writeChunk("IEND", {});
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
