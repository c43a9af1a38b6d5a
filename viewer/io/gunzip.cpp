// SPDX-License-Identifier: BSD-3-Clause
#include "io/gunzip.h"

#include <zlib.h>

#include <algorithm>

namespace vorlix {

namespace {

// zlib counts in 32 bits; the input is handed over in pieces it can count.
constexpr qint64 kPiece = qint64(1) << 30;

class Inflater {
 public:
  Inflater() { ok_ = inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK; }
  ~Inflater() {
    if (ok_) inflateEnd(&stream_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  bool ok() const { return ok_; }
  z_stream& stream() { return stream_; }

 private:
  z_stream stream_{};
  bool ok_ = false;
};

QString damaged(const z_stream& stream) {
  return stream.msg ? QStringLiteral("the gzip data is damaged (%1)").arg(QLatin1String(stream.msg))
                    : QStringLiteral("the gzip data is damaged");
}

}  // namespace

Unpacked gunzip(QByteArrayView compressed, qint64 limit) {
  Inflater inflater;
  if (!inflater.ok()) return {{}, QStringLiteral("the gzip data cannot be unpacked here")};
  z_stream& z = inflater.stream();
  QByteArray out;
  // A guess that holds most archive files without growing: they pack about four to one.
  out.resize(std::min<qint64>(limit, std::max<qint64>(compressed.size() * 4, 4096)));
  qint64 written = 0;
  qint64 consumed = 0;
  bool ended = false;
  while (true) {
    if (z.avail_in == 0 && consumed < compressed.size()) {
      const qint64 piece = std::min(kPiece, compressed.size() - consumed);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data() + consumed));
      z.avail_in = uInt(piece);
      consumed += piece;
    }
    if (ended) {
      // Another member follows the one that ended, or nothing does.
      if (z.avail_in == 0) break;
      if (inflateReset(&z) != Z_OK) return {{}, damaged(z)};
      ended = false;
    }
    if (written == out.size()) {
      if (written == limit) {
        // One byte more than allowed tells a file that is exactly at the limit from a longer one.
        char probe;
        z.next_out = reinterpret_cast<Bytef*>(&probe);
        z.avail_out = 1;
        const int code = inflate(&z, Z_NO_FLUSH);
        if (z.avail_out == 0)
          return {{}, QStringLiteral("it unpacks to more than %1 bytes").arg(limit), true};
        if (code == Z_STREAM_END) {
          ended = true;
          continue;
        }
        if (code != Z_OK && code != Z_BUF_ERROR) return {{}, damaged(z)};
        if (z.avail_in == 0 && consumed == compressed.size()) break;
        continue;
      }
      out.resize(std::min(limit, std::max<qint64>(out.size() * 2, 4096)));
    }
    const qint64 room = std::min(kPiece, out.size() - written);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + written);
    z.avail_out = uInt(room);
    const int code = inflate(&z, Z_NO_FLUSH);
    written += room - z.avail_out;
    if (code == Z_STREAM_END) {
      ended = true;
      continue;
    }
    if (code == Z_BUF_ERROR && z.avail_in == 0 && consumed == compressed.size()) break;
    if (code != Z_OK && code != Z_BUF_ERROR) return {{}, damaged(z)};
  }
  if (!ended) return {{}, QStringLiteral("the gzip data is cut short")};
  out.resize(written);
  return {std::move(out), {}};
}

}  // namespace vorlix
