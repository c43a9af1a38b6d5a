// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Files that a test writes for the viewer to read.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace viewertest {

// Writes `content` as `name` in `dir`, replacing any file there: its path, or an empty text
// when it cannot be written.
inline QString writeTestFile(const QTemporaryDir& dir, const QString& name,
                             const QByteArray& content) {
  QFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(content) != content.size())
    return {};
  return file.fileName();
}

// Commands that load `pdb` and show it as spheres, lines and dots, so that every kind of
// primitive is in a picture or file drawn of it.
inline QString mixedScene(const QString& pdb) {
  return "[load pdb " + pdb +
         "][select all][spacefill off][wireframe on][select resno<=10][spacefill on]"
         "[select resno>=30 and resno<=32][dots 20][select all]";
}

}  // namespace viewertest
