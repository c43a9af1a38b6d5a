// SPDX-License-Identifier: BSD-3-Clause
#include "export/molscript.h"

#include "io/writers.h"

#include <QStringList>

#include <functional>

namespace vorlix {

namespace {

// Chain A, number 12 gives "A12"; a blank chain leaves the number alone.
QString residueId(const Residue& r) { return r.chain.trimmed() + QString::number(r.number); }

// Runs of neighbouring residues of one chain for which `wanted` holds, as "from A1 to A9".
QStringList ranges(const Molecule& m, const std::function<bool(const Residue&)>& wanted) {
  QStringList out;
  const auto& rs = m.residues;
  // The loop header has no increment: the body steps over one unwanted residue or a whole run. A
  // run of one is written with the same residue at both ends, as "from A5 to A5".
  for (std::size_t i = 0; i < rs.size();) {
    if (!wanted(rs[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j + 1 < rs.size() && rs[j + 1].chain == rs[i].chain && wanted(rs[j + 1])) ++j;
    out << QStringLiteral("from %1 to %2").arg(residueId(rs[i]), residueId(rs[j]));
    i = j + 1;
  }
  return out;
}

// The pointer to member lets one function test any size field of AtomStyle. A residue's atoms must
// lie next to each other, since they are found by first index and count.
bool anyAtom(const Scene& s, const Residue& r, float AtomStyle::*field) {
  for (int i = r.firstAtom; i < r.firstAtom + r.atomCount; ++i)
    if (s.styles[i].*field != 0) return true;
  return false;
}

// Fixed notation with four decimals, so small values are never written with an exponent.
QString number(double v) { return QString::number(v, 'f', 4); }

}  // namespace

// The view comes first, as window and transform, then one group of commands per representation.
// These work on whole residues, so a single atom with a size brings in its residue.
QByteArray molScript(const Scene& scene) {
  QStringList lines;
  const Molecule& m = scene.molecule;
  const View& v = scene.view;
  // simplified() folds line breaks in the name, which would otherwise end the "!" comment early,
  // and quotes in the path are replaced so they cannot close the quoted name. The window shrinks
  // as the zoom grows: radius 20 at zoom 2 gives 20.0000.
  lines << QStringLiteral("! MolScript input written by vorlix: %1").arg(m.name.simplified())
        << QStringLiteral("plot")
        << QStringLiteral("  window %1;").arg(number(2 * v.radius / v.zoom))
        << QStringLiteral("  read mol \"%1\";").arg(QString(m.path).replace('"', QLatin1Char('_')))
        // Moved to the centre of the view, then turned as the view is: each row of the matrix
        // gives one of the new x, y and z.
        << QStringLiteral("  transform atom *")
        << QStringLiteral("    by translation %1 %2 %3")
               .arg(number(-v.centre.x), number(-v.centre.y), number(-v.centre.z))
        << QStringLiteral("    by rotation");
  // The three rows form one statement, so the semicolon follows the last row alone.
  for (int row = 0; row < 3; ++row)
    lines << QStringLiteral("      %1 %2 %3%4")
                 .arg(number(v.rotation[row][0]), number(v.rotation[row][1]),
                      number(v.rotation[row][2]), row == 2 ? QStringLiteral(";") : QString());
  const auto add = [&](const QString& command, const QString& prefix,
                       const std::function<bool(const Residue&)>& wanted) {
    for (const QString& range : ranges(m, wanted))
      lines << QStringLiteral("  %1 %2%3;").arg(command, prefix, range);
  };
  add(QStringLiteral("ball-and-stick"), QStringLiteral("in "),
      [&](const Residue& r) { return anyAtom(scene, r, &AtomStyle::wireframe); });
  add(QStringLiteral("cpk"), QStringLiteral("in "),
      [&](const Residue& r) { return anyAtom(scene, r, &AtomStyle::spacefill); });
  // A trace needs a polymer chain, so ligands and waters are left out even if their atoms carry a
  // backbone size.
  add(QStringLiteral("trace"), QString(), [&](const Residue& r) {
    return (r.classes & (Protein | Nucleic)) && anyAtom(scene, r, &AtomStyle::backbone);
  });
  // Ribbons and strands lead to the same commands. The three calls below split these residues by
  // structure, with coil taking whatever is neither helix nor sheet, turns included, so none is
  // drawn twice.
  const auto cartoon = [&](const Residue& r) {
    return (r.classes & Protein) &&
           (anyAtom(scene, r, &AtomStyle::ribbons) || anyAtom(scene, r, &AtomStyle::strands));
  };
  add(QStringLiteral("helix"), QString(),
      [&](const Residue& r) { return cartoon(r) && r.structure == Structure::Helix; });
  add(QStringLiteral("strand"), QString(),
      [&](const Residue& r) { return cartoon(r) && r.structure == Structure::Sheet; });
  add(QStringLiteral("coil"), QString(), [&](const Residue& r) {
    return cartoon(r) && r.structure != Structure::Helix && r.structure != Structure::Sheet;
  });
  lines << QStringLiteral("end_plot");
  return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// The text is complete before writeFile is called, and its answer is passed on unchanged.
QString writeMolScript(const Scene& scene, const QString& path) {
  return writeFile(path, molScript(scene));
}

}  // namespace vorlix
