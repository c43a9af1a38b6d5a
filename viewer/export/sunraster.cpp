// SPDX-License-Identifier: BSD-3-Clause
#include "export/sunraster.h"

#include "io/writers.h"

#include <QtEndian>

namespace vorlix {

namespace {

constexpr quint32 kMagic = 0x59a66a95;
// Values of the type word in the header, chosen in sunRaster by its runLength argument.
constexpr quint32 kStandard = 1, kByteEncoded = 2;
constexpr char kEscape = char(0x80);

// Runs of three or more, and every 0x80, become escape, count - 1, value; the rest is copied.
QByteArray runLengthEncoded(const QByteArray& in) {
  QByteArray out;
  out.reserve(in.size());
  // Four bytes of 5 become 80 03 05, a single 0x80 becomes 80 00, and two become 80 01 80. Pairs
  // of other values are copied, since an escape would take three bytes for two. A run stops at 256
  // because count - 1 must fit in one byte.
  for (qsizetype i = 0; i < in.size();) {
    const char v = in[i];
    qsizetype n = 1;
    while (i + n < in.size() && n < 256 && in[i + n] == v) ++n;
    if (v == kEscape && n == 1) {
      out.append(kEscape).append(char(0));
    } else if (n >= 3 || v == kEscape) {
      out.append(kEscape).append(char(n - 1)).append(v);
    } else {
      out.append(in.mid(i, n));
    }
    i += n;
  }
  return out;
}

// Header words are big-endian whatever the byte order of the machine.
void appendWord(QByteArray& out, quint32 value) {
  const quint32 big = qToBigEndian(value);
  out.append(reinterpret_cast<const char*>(&big), 4);
}

}  // namespace

QByteArray sunRaster(const QImage& image, bool runLength) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int w = rgb.width(), h = rgb.height();
  // Rows are padded to a whole number of 16-bit words; pixels run blue, green, red.
  const int rowBytes = (3 * w + 1) & ~1;
  // Zero-filled, so the padding byte is already set: a row of 5 pixels has 15 bytes and takes 16.
  QByteArray pixels(qsizetype(rowBytes) * h, '\0');
  for (int y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    char* out = pixels.data() + qsizetype(rowBytes) * y;
    for (int x = 0; x < w; ++x) {
      out[3 * x] = char(qBlue(row[x]));
      out[3 * x + 1] = char(qGreen(row[x]));
      out[3 * x + 2] = char(qRed(row[x]));
    }
  }
  // Encoding comes before the header, which records the length of the data as stored.
  if (runLength) pixels = runLengthEncoded(pixels);
  QByteArray out;
  for (quint32 word : {kMagic, quint32(w), quint32(h), 24u, quint32(pixels.size()),
                       runLength ? kByteEncoded : kStandard, 0u, 0u})
    appendWord(out, word);
  return out + pixels;
}

QString writeSunRaster(const QImage& image, const QString& path, bool runLength) {
  return writeFile(path, sunRaster(image, runLength));
}

}  // namespace vorlix
