// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QFileInfo>
#include <QHash>
#include <QString>

// For both programs: the viewer's load and the front end's Open, All Files and drops name the
// same format for the same file. Header-only and QtCore only.
namespace platform {

// The format word of "[load <format> <file>]" that a molecule file's extension tells, in any
// letter case, a trailing ".gz" put aside; empty when the name tells none.
inline QString formatForFile(const QString& path) {
  static const QHash<QString, QString> byExtension{
      {"pdb", "pdb"},     {"ent", "pdb"},   {"cif", "cif"},  {"mmcif", "cif"},
      {"alc", "alchemy"}, {"mol2", "mol2"}, {"syb", "mol2"}, {"mdl", "mdl"},
      {"mol", "mdl"},     {"sdf", "mdl"},   {"xyz", "xyz"}};
  QString name = QFileInfo(path).fileName();
  if (name.endsWith(QLatin1String(".gz"), Qt::CaseInsensitive)) name.chop(3);
  return byExtension.value(QFileInfo(name).suffix().toLower());
}

}  // namespace platform
