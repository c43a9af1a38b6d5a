// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QImage>
#include <QString>

namespace vorlix {

// A 24-bit Sun rasterfile of the image: plain, or run-length encoded (type 2).
QByteArray sunRaster(const QImage& image, bool runLength);

// Returns an empty text on success, else why the file could not be written.
QString writeSunRaster(const QImage& image, const QString& path, bool runLength);

}  // namespace vorlix
