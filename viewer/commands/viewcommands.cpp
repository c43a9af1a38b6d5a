// SPDX-License-Identifier: BSD-3-Clause
#include "commands/interpreter.h"

#include <cmath>

namespace vorlix {

namespace {

// The braces set c to zero, which the += below relies on. With points as columns, the product
// applies b first and then a.
Matrix3 multiply(const Matrix3& a, const Matrix3& b) {
  Matrix3 c{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}

}  // namespace

// axis is 0, 1 or 2 for x, y or z. Taking i and j as the next two axes in cyclic order gives the
// same sense of turning about each: for y they are 2 and 0, so 90 degrees puts 1 in turn[0][2] and
// -1 in turn[2][0].
void Interpreter::applyRotation(int axis, double degrees) {
  const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
  Matrix3 turn{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  const int i = (axis + 1) % 3, j = (axis + 2) % 3;
  turn[i][i] = c;
  turn[i][j] = -s;
  turn[j][i] = s;
  turn[j][j] = c;
  // The new turn stands on the left, so it acts after the rotation so far: it goes about the axes
  // of the screen, not those of the turned molecule.
  scene_.view.rotation = multiply(turn, scene_.view.rotation);
}
// Angles add up: two "rotate x 45" commands equal one of 90. An unknown axis gives index -1, which
// is refused before applyRotation could use it.
CommandResult Interpreter::rotate(const Command& c) {
  const QStringList& words = c.words;
  const QString axis = words.value(1).toLower();
  bool ok = false;
  const double degrees = words.value(2).toDouble(&ok);
  const int index = axis == QLatin1String("x")   ? 0
                    : axis == QLatin1String("y") ? 1
                    : axis == QLatin1String("z") ? 2
                                                 : -1;
  if (index < 0 || !ok || words.size() != 3)
    return refuse(QStringLiteral("rotate"),
                  QStringLiteral("write rotate x, y or z and an angle in degrees"));
  applyRotation(index, degrees);
  return done();
}
CommandResult Interpreter::translate(const Command& c) {
  const QStringList& words = c.words;
  const QString axis = words.value(1).toLower();
  bool ok = false;
  const double value = words.value(2).toDouble(&ok);
  if ((axis != QLatin1String("x") && axis != QLatin1String("y")) || !ok || words.size() != 3)
    return refuse(QStringLiteral("translate"),
                  QStringLiteral("write translate x or y and -100 to 100"));
  // An ill-formed command was refused above, so this message is kept for a good number out of
  // range. The shift is then replaced, not added to: "translate x 10" twice leaves 10.
  if (value < -100 || value > 100)
    return refuse(QStringLiteral("translate %1").arg(axis),
                  QStringLiteral("%1 is outside -100 to 100").arg(words[2]));
  (axis == QLatin1String("x") ? scene_.view.shiftX : scene_.view.shiftY) = value;
  return done();
}
// The percentage is stored as a factor, so 10 to 2000 becomes 0.1 to 20, the same limits zoomBy
// keeps.
CommandResult Interpreter::zoom(const Command& c) {
  const QStringList& words = c.words;
  bool ok = false;
  const double percent = words.value(1).toDouble(&ok);
  if (!ok || percent < 10 || percent > 2000 || words.size() != 2)
    return refuse(QStringLiteral("zoom"),
                  QStringLiteral("write zoom and a percentage from 10 to 2000"));
  scene_.view.zoom = percent / 100.0;
  return done();
}
// Rotation comes from a default View, and the centre from all atoms, for which centroid takes a
// null mask. Selection, styles and options are not touched.
CommandResult Interpreter::reset(const Command&) {
  View& v = scene_.view;
  v.rotation = View{}.rotation;
  v.zoom = 1;
  v.shiftX = v.shiftY = 0;
  v.centre = centroid(scene_.molecule, nullptr);
  return done();
}
CommandResult Interpreter::centre(const Command& c) {
  const QString argument = c.rest(1);
  if (argument.isEmpty() || is(argument, "all")) {
    scene_.view.centre = centroid(scene_.molecule, nullptr);
    return done();
  }
  if (argument.startsWith(QLatin1Char('['))) {
    // The first and last characters are cut off unseen, and the closing bracket is checked
    // afterwards. value() gives empty text for a missing part, which fails to convert, so "[1,2]"
    // is refused without reading past the list.
    const QStringList parts = argument.mid(1, argument.size() - 2).split(QLatin1Char(','));
    bool ok[3] = {false, false, false};
    const Vec3 p{parts.value(0).toDouble(&ok[0]), parts.value(1).toDouble(&ok[1]),
                 parts.value(2).toDouble(&ok[2])};
    if (parts.size() != 3 || !argument.endsWith(QLatin1Char(']')) || !ok[0] || !ok[1] || !ok[2])
      return refuse(QStringLiteral("centre"),
                    QStringLiteral("a point is written [x,y,z] in \u00e5ngstr\u00f6ms"));
    scene_.view.centre = p;
    return done();
  }
  QString error;
  const Selection selection = Selection::parse(argument, &error);
  if (!selection.isValid()) return refuse(QStringLiteral("centre %1").arg(argument), error);
  const AtomMask atoms = selection.evaluate(scene_.molecule, scene_.selected);
  // An expression may be valid yet match nothing; refusing here keeps the old centre, as there
  // would be no atoms to average.
  if (std::find(atoms.begin(), atoms.end(), 1) == atoms.end())
    return refuse(QStringLiteral("centre %1").arg(argument), QStringLiteral("no atom matches"));
  scene_.view.centre = centroid(scene_.molecule, &atoms);
  return done(QStringLiteral("Centred on %1").arg(argument));
}
// Mouse moves do not pass through execute, so this and the two methods below announce the change
// themselves.
void Interpreter::rotateBy(double degreesX, double degreesY) {
  applyRotation(0, degreesX);
  applyRotation(1, degreesY);
  emit sceneChanged();
}
void Interpreter::zoomBy(double factor) {
  scene_.view.zoom = std::clamp(scene_.view.zoom * factor, 0.1, 20.0);
  emit sceneChanged();
}
// The sum is rounded and then held to 0 to 100: 95 moved by 10 gives 100. A move under half a
// percent rounds to nothing. Whether the slab is on is left as it is.
void Interpreter::moveSlabBy(double percent) {
  int& depth = scene_.options.slabPercent;
  depth = std::clamp(depth + int(std::lround(percent)), 0, 100);
  emit sceneChanged();
}

}  // namespace vorlix
