// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "scene/scene.h"

#include <QString>

namespace vorlix {

// A MolScript input file that draws the molecule as the view shows it: the same rotation,
// and each representation in force over the residues that show it.
QByteArray molScript(const Scene& scene);

// Returns an empty text on success, else why the file could not be written.
QString writeMolScript(const Scene& scene, const QString& path);

}  // namespace vorlix
