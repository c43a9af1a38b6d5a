// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QImage>
#include <QString>

namespace vorlix {

// A GIF of the image, its colours reduced to a palette of 256. Returns an empty text on
// success, else why the file could not be written.
QString writeGif(const QImage& image, const QString& path);

}  // namespace vorlix
