// SPDX-License-Identifier: BSD-3-Clause
#include "export/scriptwriter.h"

#include "io/writers.h"

#include <QMap>
#include <QStringList>

#include <algorithm>

namespace vorlix {

namespace {

// Turns the present scene into a list of viewer commands and writes them as one text file. With a
// molecule loaded, the script loads it again, styles its atoms group by group through selections,
// then restores the view and the selection; the general options follow in either case. The order
// matters, because styling commands act on the atoms selected just before them.
QString sizeWord(float size) {
  if (size == 0) return QStringLiteral("off");
  if (size == kAuto) return QStringLiteral("on");
  return QString::number(size, 'f', 3);  // a decimal is read as ångströms
}

QString colourWord(QRgb c) {
  return QStringLiteral("[%1,%2,%3]").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// The atoms as serial-number ranges: "(atomno>=1 and atomno<=40) or (atomno=52)".
QString atomsExpression(const Molecule& m, const std::vector<int>& atoms) {
  // Sorting brings neighbouring serials together, and the <= test below also takes repeats into a
  // run: 1, 2, 2, 3, 7 gives (atomno>=1 and atomno<=3) or (atomno=7). No atoms at all gives none.
  std::vector<int> serials;
  serials.reserve(atoms.size());
  for (int i : atoms) serials.push_back(m.atoms[i].serial);
  std::sort(serials.begin(), serials.end());
  QStringList parts;
  for (std::size_t i = 0; i < serials.size();) {
    std::size_t j = i;
    while (j + 1 < serials.size() && serials[j + 1] <= serials[j] + 1) ++j;
    parts.append(
        serials[i] == serials[j]
            ? QStringLiteral("(atomno=%1)").arg(serials[i])
            : QStringLiteral("(atomno>=%1 and atomno<=%2)").arg(serials[i]).arg(serials[j]));
    i = j + 1;
  }
  return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1String(" or "));
}

QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

}  // namespace

QString writeScript(const Scene& scene, const QString& path) {
  QStringList lines;
  lines << QStringLiteral("# Written by vorlix; run it with \"script <file>\".");
  const Options& o = scene.options;
  if (scene.loaded) {
    const Molecule& m = scene.molecule;
    // The two-argument form of arg fills both places in one pass, so a percent sign and digit
    // within the format or path is not taken for a place marker.
    lines << QStringLiteral("zap") << QStringLiteral("load %1 %2").arg(m.format, m.path);
    if (!scene.packing.isEmpty()) lines << scene.packing;
    // Atoms that look alike are set in one go.
    QMap<int, std::vector<int>> groups;
    // Holds the first atom of each distinct style, and its index here is the group's key. Styles
    // A, B, A give representatives 0 and 1, with atoms 0 and 2 in group 0 and atom 1 in group 1.
    std::vector<int> representative;
    for (int i = 0; i < int(scene.styles.size()); ++i) {
      int g = 0;
      while (g < int(representative.size()) &&
             !(scene.styles[representative[g]] == scene.styles[i]))
        ++g;
      if (g == int(representative.size())) representative.push_back(i);
      groups[g].push_back(i);
    }
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
      const AtomStyle& s = scene.styles[representative[it.key()]];
      lines << QStringLiteral("select %1").arg(atomsExpression(m, it.value()))
            << QStringLiteral("wireframe %1").arg(sizeWord(s.wireframe))
            << QStringLiteral("spacefill %1").arg(sizeWord(s.spacefill))
            << QStringLiteral("backbone %1").arg(sizeWord(s.backbone))
            << QStringLiteral("ribbons %1").arg(sizeWord(s.ribbons))
            << QStringLiteral("strands %1").arg(sizeWord(s.strands))
            << QStringLiteral("colour atoms %1").arg(colourWord(s.colour));
      // A colour with zero alpha counts as not set and gets no line; colourWord drops the alpha of
      // the others.
      const std::pair<const char*, QRgb> classes[] = {
          {"bonds", s.bondColour}, {"backbone", s.backboneColour}, {"ribbons", s.ribbonColour},
          {"dots", s.dotColour},   {"ssbonds", s.ssbondColour},    {"hbonds", s.hbondColour}};
      for (const auto& [name, colour] : classes)
        if (qAlpha(colour))
          lines << QStringLiteral("colour %1 %2").arg(QLatin1String(name), colourWord(colour));
      // Dots last: they are made for the atoms selected now.
      if (s.dots != 0) lines << QStringLiteral("dots %1").arg(int(s.dots));
    }
    const View& v = scene.view;
    const Matrix3& r = v.rotation;
    // The rotation as turns about x, then y, then z.
    const double deg = 180 / M_PI;
    // These formulas take the matrix as Rz * Ry * Rx, so they must match the order of the rotate
    // lines below. The clamp keeps a rounding error such as 1.0000001 from making asin return NaN.
    // A quarter turn about z has r[1][0] = 1 and r[0][0] = 0, which gives rz = 90 degrees and no
    // other turn.
    const double ry = std::asin(std::clamp(-r[2][0], -1.0, 1.0));
    const double rx = std::atan2(r[2][1], r[2][2]);
    const double rz = std::atan2(r[1][0], r[0][0]);
    // The angles are measured from the unturned view, so reset comes before them. Zoom is held as
    // a factor and written as a percentage: 1.5 becomes 150.0.
    lines << QStringLiteral("reset")
          << QStringLiteral("centre [%1,%2,%3]")
                 .arg(v.centre.x, 0, 'f', 3)
                 .arg(v.centre.y, 0, 'f', 3)
                 .arg(v.centre.z, 0, 'f', 3)
          << QStringLiteral("rotate x %1").arg(rx * deg, 0, 'f', 3)
          << QStringLiteral("rotate y %1").arg(ry * deg, 0, 'f', 3)
          << QStringLiteral("rotate z %1").arg(rz * deg, 0, 'f', 3)
          << QStringLiteral("translate x %1").arg(v.shiftX)
          << QStringLiteral("translate y %1").arg(v.shiftY)
          << QStringLiteral("zoom %1").arg(v.zoom * 100, 0, 'f', 1)
          << QStringLiteral("ssbonds %1").arg(onOff(o.ssbonds))
          << QStringLiteral("hbonds %1").arg(onOff(o.hbonds));
    // Restored after the styling, whose select lines have replaced the selection.
    std::vector<int> selected;
    for (int i = 0; i < int(scene.selected.size()); ++i)
      if (scene.selected[i]) selected.push_back(i);
    lines << QStringLiteral("select %1").arg(atomsExpression(m, selected));
  }
  // The slab percentage goes before slab on or off, so that the switch has the last word.
  lines << QStringLiteral("background %1").arg(colourWord(o.background))
        << QStringLiteral("set axes %1").arg(onOff(o.axes))
        << QStringLiteral("set boundbox %1").arg(onOff(o.boundBox))
        << QStringLiteral("set unitcell %1").arg(onOff(o.unitCell))
        << QStringLiteral("set specular %1").arg(onOff(o.specular))
        << QStringLiteral("set specpower %1").arg(o.specularPower)
        << QStringLiteral("set ambient %1").arg(o.ambient)
        << QStringLiteral("set slabmode %1").arg(o.slabMode)
        << QStringLiteral("slab %1").arg(o.slabPercent)
        << QStringLiteral("slab %1").arg(onOff(o.slab))
        << QStringLiteral("set strands %1").arg(o.strands)
        << QStringLiteral("set ssbonds %1").arg(o.ssbondsAtBackbone ? "backbone" : "sidechain")
        << QStringLiteral("set hbonds %1").arg(o.hbondsAtBackbone ? "backbone" : "sidechain")
        << QStringLiteral("set mouse %1").arg(o.mouseMode)
        << QStringLiteral("set display %1").arg(o.displaySelected ? "selected" : "normal");
  // The text that writeFile returns is passed straight to the caller.
  return writeFile(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

}  // namespace vorlix
