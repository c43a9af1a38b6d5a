// SPDX-License-Identifier: BSD-3-Clause
#include "export/printing.h"

#include "render/renderer.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vorlix {

// Finds the default printer and leaves the drawing to printOn. The application check comes first,
// since printing needs a QGuiApplication and a console program has none.
QString printScene(const Scene& scene, const QSize& size) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return QStringLiteral("there is no desktop here to print from");
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull())
    return QStringLiteral("no printer is set up on this computer; nothing was printed");
  QPrinter printer(info, QPrinter::HighResolution);
  return printOn(printer, scene, size);
}

QString printOn(QPrinter& printer, const Scene& scene, const QSize& size) {
  printer.setDocName(scene.loaded ? scene.molecule.name : QStringLiteral("vorlix"));
  QPainter painter;
  if (!painter.begin(&printer))
    return QStringLiteral("the printer %1 cannot be opened; nothing was printed")
        .arg(printer.printerName());
  const QRect page = painter.viewport();
  // The smaller ratio keeps the whole view on the page in its own proportions: 800 by 600 on a
  // page of 4800 by 6600 gives min(6, 11) = 6, so the picture fills 4800 by 3600 from the top left
  // corner.
  const double scale =
      std::min(page.width() / double(size.width()), page.height() / double(size.height()));
  // The window's pixels, drawn at the window's size and enlarged to the page.
  const QImage image = renderScene(scene, size);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(scale, scale);
  painter.drawImage(0, 0, image);
  // Closing the painter ends the print job, so a failure to hand the page over can still show up
  // here.
  if (!painter.end()) return QStringLiteral("the page could not be sent to the printer");
  return {};
}

}  // namespace vorlix
