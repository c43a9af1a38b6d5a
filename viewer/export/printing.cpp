// SPDX-License-Identifier: BSD-3-Clause
#include "export/printing.h"

#include "render/picture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vorlix {

// Prints a scene by drawing it again at a size fitted to the page and painting the strips one
// below another. The default-printer route first checks for a desktop application and a printer,
// then hands over to the routine that works on any given printer; failures come back as text.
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
  // The view drawn afresh at the printer's resolution over the part of the page it fills,
  // strip by strip, rather than the window's pixels enlarged.
  const QRect page = painter.viewport();
  // The smaller ratio keeps the whole view on the page: a 600 by 600 window on a 4800 by 6600 page
  // gives 8, so 4800 by 4800.
  const double scale =
      std::min(page.width() / double(size.width()), page.height() / double(size.height()));
  Viewport picture = Viewport::ofWindow(size, 1);
  picture.picture = QSize(int(size.width() * scale), int(size.height() * scale));
  picture.picture = picture.picture.boundedTo(QSize(kLargestPicture, kLargestPicture));
  int top = 0;
  // Strips must arrive from the top down, since each is placed where the heights so far end.
  drawPicture(scene, picture, [&](const QImage& strip) {
    painter.drawImage(QPoint(0, top), strip);
    top += strip.height();
    return true;
  });
  if (!painter.end()) return QStringLiteral("the page could not be sent to the printer");
  return {};
}

}  // namespace vorlix
