// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/FileDialog.h"

#include <QString>
#include <QStringList>

namespace mainwindow {

// The load command for a file whose format its name tells (platform/FileFormats.h); a name
// that tells none is tried as pdb.
QString loadCommandFor(const QString& fileName);

// A command that names a file, for the File and Export menus: the dialog that chooses the
// file, then the command built from the choice.
struct FileChoice {
  platform::FileDialogRequest request;
  // The start of the command by filter entry, from 1; any other entry takes the last one,
  // which is what the lists of two entries ask for. A null prefix loads the file in the
  // format its name tells.
  QStringList prefixes;
  QString ending = QStringLiteral("]");

  QString commandFor(const platform::FileDialogResult& chosen) const;
};

}  // namespace mainwindow
