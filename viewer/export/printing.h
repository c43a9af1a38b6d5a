// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "scene/scene.h"

#include <QSize>
#include <QString>

class QPrinter;

namespace vorlix {

// Sends the view of a window of the given size, fitted to the page and drawn at the printer's
// resolution, to the default printer.
// Returns an empty text once the page is handed over, else why nothing was printed.
QString printScene(const Scene& scene, const QSize& size);

// The same on a printer of the caller's choosing.
QString printOn(QPrinter& printer, const Scene& scene, const QSize& size);

}  // namespace vorlix
