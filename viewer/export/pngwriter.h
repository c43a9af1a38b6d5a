// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "render/picture.h"
#include "scene/scene.h"

#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;
struct png_struct_def;
struct png_info_def;

namespace vorlix {

// A PNG file written strip by strip as the rows come, so that a picture larger than memory can
// be written: 8 bits a channel, RGB, or RGBA for a picture with a clear background, and the
// resolution in dots per inch. libpng writes the file's chunks; the image data, one zlib
// stream, is compressed on all cores in pieces of rows that each end on a byte (as a sync
// flush ends them), so that the pieces join into one stream.
class PngEncoder {
 public:
  PngEncoder(QIODevice& out, const QSize& size, bool alpha, int dpi);
  ~PngEncoder();
  PngEncoder(const PngEncoder&) = delete;
  PngEncoder& operator=(const PngEncoder&) = delete;

  // The next rows, as wide as the picture, of an ARGB32 image (RGB32 for one without alpha).
  bool write(const QImage& rows);
  // Ends the file once every row is written.
  bool finish();
  // Why the last step failed.
  QString error() const { return error_; }

 private:
  bool begin(const QSize& size, bool alpha, int dpi);
  bool writeChunk(const char* name, const QByteArray& data);

  QIODevice& out_;
  png_struct_def* png_ = nullptr;
  png_info_def* info_ = nullptr;
  int width_ = 0, rowsLeft_ = 0;
  bool alpha_ = false;
  unsigned long adler_ = 1;  // of the image data so far, as zlib's stream ends with it
  bool started_ = false;
  QString error_;
};

// The picture the scene's options ask for, of the view in a window of the given size, as a
// PNG file; the file appears only once it is whole. Returns an empty text on success, else
// why the file could not be written.
QString writePng(const Scene& scene, const QSize& window, const QString& path,
                 const Tiling& tiling = {});

}  // namespace vorlix
