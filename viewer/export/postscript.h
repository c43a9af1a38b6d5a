// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "render/renderer.h"

#include <QImage>
#include <QString>

namespace vorlix {

// Encapsulated PostScript of the image at one point a pixel, in colour or in grey.
QByteArray rasterPostScript(const QImage& image, bool colour, const QString& title);

// Encapsulated PostScript of the drawing itself, back to front: spheres as shaded discs, or
// as flat discs with outlines (the cartoon form), bonds and traces as lines.
QByteArray vectorPostScript(const Drawing& drawing, bool shaded, const QString& title);

}  // namespace vorlix
