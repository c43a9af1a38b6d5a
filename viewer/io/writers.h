// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/molecule.h"

#include <QSaveFile>
#include <QString>

namespace vorlix {

// Each returns an empty text on success, else why the file could not be written.
QString writeFile(const QString& path, const QByteArray& bytes);
// Gives a file written beside its target the target's name, once every byte has reached it;
// otherwise leaves the target as it was and removes the new file.
QString commitFile(QSaveFile& file);
QString writePdb(const Molecule& molecule, const QString& path);
QString writeAlchemy(const Molecule& molecule, const QString& path);

}  // namespace vorlix
