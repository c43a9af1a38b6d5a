// SPDX-License-Identifier: BSD-3-Clause
#include "export/gifwriter.h"

#include "io/writers.h"

#include <gif_lib.h>

#include <vector>

namespace vorlix {

namespace {

// The output callback for giflib: UserData is the QByteArray given to EGifOpen, and returning the
// full length reports that every byte was taken.
int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
  return length;
}

// GifErrorString returns null for a code it does not know, hence the fallback to the number.
QString gifError(int code) {
  const char* text = GifErrorString(code);
  return text ? QString::fromLatin1(text) : QStringLiteral("error %1").arg(code);
}

}  // namespace

QString writeGif(const QImage& image, const QString& path) {
  // Format_RGB32 stores a pixel as one QRgb, which the cast on each scan line below depends on.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width(), h = rgb.height();
  // GIF keeps width and height in 16 bits each.
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535)
    return QStringLiteral("%1: a GIF holds 1 to 65535 pixels a side").arg(path);
  // Widened before multiplying, since 65535 by 65535 does not fit in an int.
  const std::size_t count = std::size_t(w) * h;
  std::vector<GifByteType> red(count), green(count), blue(count), indices(count);
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const std::size_t i = std::size_t(y) * w + x;
      red[i] = GifByteType(qRed(row[x]));
      green[i] = GifByteType(qGreen(row[x]));
      blue[i] = GifByteType(qBlue(row[x]));
    }
  }
  int colours = 256;
  std::vector<GifColorType> palette(256);
  if (GifQuantizeBuffer(unsigned(w), unsigned(h), &colours, red.data(), green.data(), blue.data(),
                        indices.data(), palette.data()) == GIF_ERROR)
    return QStringLiteral("%1: the colours cannot be reduced to 256").arg(path);

  // Written to memory first, so a failing disk gives one clear message.
  QByteArray bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, appendBytes, &error);
  if (!gif) return QStringLiteral("%1: %2").arg(path, gifError(error));
  // The full 256 entries are passed even if fewer colours were found, because giflib accepts only
  // powers of two here.
  ColorMapObject* map = GifMakeMapObject(256, palette.data());
  bool ok = map && EGifPutScreenDesc(gif, w, h, 8, 0, map) != GIF_ERROR &&
            EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < h; ++y)
    ok = EGifPutLine(gif, indices.data() + std::size_t(y) * w, w) != GIF_ERROR;
  // Read before closing, as EGifCloseFile frees gif.
  const int failure = gif->Error;
  GifFreeMapObject(map);
  // Closing runs even after a failure, to release the encoder. Its own error counts only if
  // everything before it went well; otherwise the earlier failure is reported.
  if (EGifCloseFile(gif, &error) == GIF_ERROR && ok) {
    ok = false;
  } else if (!ok) {
    error = failure;
  }
  if (!ok) return QStringLiteral("%1: %2").arg(path, gifError(error));
  return writeFile(path, bytes);
}

}  // namespace vorlix
