// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// What the tests of crystals count and measure in a molecule.

#include "model/molecule.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <map>

namespace viewertest {

using vorlix::Atom;
using vorlix::Molecule;
using vorlix::UnitCell;
using vorlix::Vec3;

// The elements of a molecule, as "C1 H2 N1": symbol and count, in alphabetical order.
inline QString elementCounts(const Molecule& m) {
  std::map<QString, int> counts;
  for (const Atom& a : m.atoms) ++counts[vorlix::elementSymbol(a.element)];
  QStringList parts;
  for (const auto& [symbol, n] : counts) parts << symbol + QString::number(n);
  return parts.join(QLatin1Char(' '));
}

// The distance between two sites from their fractional coordinates, through the cell's
// metric tensor.
inline double fractionalDistance(const UnitCell& c, const Vec3& f1, const Vec3& f2) {
  const double rad = M_PI / 180;
  const double ca = std::cos(c.alpha * rad), cb = std::cos(c.beta * rad),
               cg = std::cos(c.gamma * rad);
  const double d[3] = {f2.x - f1.x, f2.y - f1.y, f2.z - f1.z};
  const double g[3][3] = {{c.a * c.a, c.a * c.b * cg, c.a * c.c * cb},
                          {c.a * c.b * cg, c.b * c.b, c.b * c.c * ca},
                          {c.a * c.c * cb, c.b * c.c * ca, c.c * c.c}};
  double sum = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) sum += d[i] * g[i][j] * d[j];
  return std::sqrt(sum);
}

}  // namespace viewertest
