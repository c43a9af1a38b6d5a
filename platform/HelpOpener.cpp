// SPDX-License-Identifier: BSD-3-Clause
#include "HelpOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

// Hands the desktop a file URL built so that a '#' in the path stays part of the name.
bool DesktopHelpOpener::open(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace platform
