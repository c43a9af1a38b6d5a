// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/molecule.h"
#include "platform/FileFormats.h"

#include <QString>

#include <optional>

namespace vorlix {

struct LoadResult {
  std::optional<Molecule> molecule;
  QString error;            // names the file, and the line where there is one
  int moleculesInFile = 1;  // files of several molecules give the first
};

// The formats "load" knows, by their format word.
bool isLoadFormat(const QString& format);

// The format word for a file name's extension, or an empty text when it has none known; the
// front end's Open and drops take the same table.
using platform::formatForFile;

LoadResult readMolecule(const QString& format, const QString& path);
// The same for a file's contents already in memory, unpacked; `path` names it in messages and,
// where the file gives no name, names the molecule.
LoadResult readMoleculeData(const QString& format, QByteArray data, const QString& path);

}  // namespace vorlix
