// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace measure {

// x, y and z of an atom in viewer units (250 to the length unit shown).
using Coordinates = std::array<qint32, 3>;
// One atom's coordinates for each of the three slots.
using SlotCoordinates = std::array<Coordinates, 3>;

// The viewer's PickXYZ text: x, y and z joined by tab characters. A field is read from its
// leading number (blanks skipped, a field without one reads 0), taken to the nearest whole
// number. Text without two tabs holds no coordinates and gives nothing.
std::optional<Coordinates> readPickXYZ(const QString& text);

// A value with exactly two decimals and at least one digit before the point.
QString twoDecimals(double value);

// The distance between the atoms of slots a and b, in two decimals.
QString DistanceText(const SlotCoordinates& coords, int a, int b);
// The angle 1-2-3 at the atom of slot 1 in degrees, two decimals; "0.00" when atom 1 or atom 3
// lies on atom 2.
QString AngleText(const SlotCoordinates& coords);
// The arccosine of x in degrees. Rounding may put the cosine of nearly collinear atoms just
// outside -1..1; such a value counts as the nearer bound.
double ArcCosDegrees(double x);

}  // namespace measure
