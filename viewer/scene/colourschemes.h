// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/molecule.h"

#include <QRgb>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorlix {

// The names of the colour schemes, in lower case: "cpk", "amino", "shapely", ...
const QStringList& colourSchemes();

// One colour per atom of the molecule by the named scheme (any case); empty when the name is
// none of colourSchemes().
std::vector<QRgb> schemeColours(const Molecule& molecule, const QString& scheme);

}  // namespace vorlix
