// SPDX-License-Identifier: BSD-3-Clause
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace measure {

namespace {

// Viewer units per length unit shown.
constexpr double kUnitsPerLength = 250.0;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The number a field begins with, after blanks; 0 when it begins with none.
qint32 leadingNumber(QStringView field) {
  qsizetype at = 0;
  while (at < field.size() && field[at] == QLatin1Char(' ')) ++at;
  const qsizetype start = at;
  if (at < field.size() && (field[at] == QLatin1Char('-') || field[at] == QLatin1Char('+'))) ++at;
  const qsizetype digitsStart = at;
  while (at < field.size() && isDigit(field[at])) ++at;
  qsizetype digits = at - digitsStart;
  if (at < field.size() && field[at] == QLatin1Char('.')) {
    const qsizetype point = ++at;
    while (at < field.size() && isDigit(field[at])) ++at;
    digits += at - point;
  }
  if (digits == 0) return 0;
  // Nearest whole number, halves to the even one; a value beyond 32 bits stops at the limit.
  const double value = std::nearbyint(field.sliced(start, at - start).toDouble());
  constexpr double lowest = std::numeric_limits<qint32>::min();
  constexpr double highest = std::numeric_limits<qint32>::max();
  return qint32(std::clamp(value, lowest, highest));
}

// The difference of one axis in length units. Taken in 64 bits: coordinates far apart
// would overflow a 32-bit difference.
double axisDifference(const Coordinates& from, const Coordinates& to, int axis) {
  return double(qint64(from[axis]) - qint64(to[axis])) / kUnitsPerLength;
}

}  // namespace

std::optional<Coordinates> readPickXYZ(const QString& text) {
  const qsizetype first = text.indexOf(QLatin1Char('\t'));
  if (first < 0) return std::nullopt;
  const qsizetype second = text.indexOf(QLatin1Char('\t'), first + 1);
  if (second < 0) return std::nullopt;
  const QStringView view(text);
  return Coordinates{leadingNumber(view.first(first)),
                     leadingNumber(view.sliced(first + 1, second - first - 1)),
                     leadingNumber(view.sliced(second + 1))};
}

QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

QString DistanceText(const SlotCoordinates& coords, int a, int b) {
  double sum = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const double d = axisDifference(coords[a], coords[b], axis);
    sum += d * d;
  }
  return twoDecimals(std::sqrt(sum));
}

QString AngleText(const SlotCoordinates& coords) {
  double dot = 0.0, uu = 0.0, vv = 0.0;
  for (int axis = 0; axis < 3; ++axis) {
    const double u = axisDifference(coords[0], coords[1], axis);
    const double v = axisDifference(coords[2], coords[1], axis);
    dot += u * v;
    uu += u * u;
    vv += v * v;
  }
  if (uu == 0.0 || vv == 0.0) return twoDecimals(0.0);
  return twoDecimals(ArcCosDegrees(dot / std::sqrt(uu * vv)));
}

double ArcCosDegrees(double x) {
  if (x >= 1.0) return 0.0;
  if (x <= -1.0) return 180.0;
  return 90.0 + 180.0 * std::atan(-x / std::sqrt(1.0 - x * x)) / std::numbers::pi;
}

}  // namespace measure
