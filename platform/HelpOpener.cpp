// SPDX-License-Identifier: BSD-3-Clause
#include "HelpOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

// Turns the local path into a file URL, the form the desktop service takes.
void DesktopHelpOpener::open(const QString& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace platform
