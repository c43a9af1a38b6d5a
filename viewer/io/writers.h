// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/molecule.h"

#include <QString>

namespace vorlix {

// Each returns an empty text on success, else why the file could not be written.
QString writeFile(const QString& path, const QByteArray& bytes);
QString writePdb(const Molecule& molecule, const QString& path);
QString writeAlchemy(const Molecule& molecule, const QString& path);

}  // namespace vorlix
