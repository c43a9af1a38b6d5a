// SPDX-License-Identifier: BSD-3-Clause
#include "commands/interpreter.h"

#include "model/crystal.h"

namespace vorlix {

namespace {

// Replaces the molecule shown by a crystal packed from it, and brings the original back on
// "symmetry off". The command is parsed completely before the scene is consulted. The first
// packing moves the loaded molecule into asymmetricUnit_, which later packings build from and
// whose presence means that a crystal is on show.
const QString kSymmetryUsage = QStringLiteral(
    "write symmetry cell, symmetry cells followed by three whole numbers, symmetry molecules or "
    "symmetry off");

}  // namespace

CommandResult Interpreter::symmetry(const Command& c) {
  const QString how = c.words.value(1).toLower();
  const QString name = QStringLiteral("symmetry %1").arg(how).trimmed();
  Packing packing = Packing::Cells;
  // Stays at one cell each way unless "cells" gives numbers: "symmetry cells 2 2 1" has five words
  // and fills in 2, 2 and 1.
  std::array<int, 3> cells = {1, 1, 1};
  if (how == QLatin1String("cells")) {
    if (c.words.size() != 5) return refuse(name, kSymmetryUsage);
    for (int k = 0; k < 3; ++k) {
      bool ok = false;
      cells[k] = c.words[2 + k].toInt(&ok);
      if (!ok || cells[k] < 1)
        return refuse(
            name,
            QStringLiteral("\"%1\" is not a whole number of cells, 1 or more").arg(c.words[2 + k]));
    }
  } else if (how == QLatin1String("molecules")) {
    packing = Packing::Molecules;
  } else if (how != QLatin1String("cell") && how != QLatin1String("off")) {
    return refuse(name, kSymmetryUsage);
  }
  if (how != QLatin1String("cells") && c.words.size() != 2) return refuse(name, kSymmetryUsage);
  if (!scene_.loaded) return refuse(name, QStringLiteral("no molecule is loaded"));

  if (how == QLatin1String("off")) {
    if (!asymmetricUnit_)
      return done(QStringLiteral("%1 is shown as loaded").arg(scene_.molecule.name));
    present(std::move(*asymmetricUnit_));
    // Moving from an optional does not empty it; without the reset, the next command would take
    // the spent molecule for the original.
    asymmetricUnit_.reset();
    return done(QStringLiteral("Back to the asymmetric unit of %1: %2 atoms")
                    .arg(scene_.molecule.name)
                    .arg(scene_.molecule.atoms.size()));
  }
  // A crystal is always built from the molecule as loaded, never from another crystal.
  PackResult packed =
      packCrystal(asymmetricUnit_ ? *asymmetricUnit_ : scene_.molecule, packing, cells);
  if (!packed.molecule) return refuse(name, packed.error);
  // Done only after packing succeeds, so a failure leaves the scene intact. It empties the scene's
  // molecule, which present must then refill.
  if (!asymmetricUnit_) asymmetricUnit_ = std::move(scene_.molecule);
  present(std::move(*packed.molecule));
  scene_.packing =
      how == QLatin1String("cells")
          ? QStringLiteral("symmetry cells %1 %2 %3").arg(cells[0]).arg(cells[1]).arg(cells[2])
          : name;
  const QString what =
      packing == Packing::Molecules ? QStringLiteral("the molecules of the unit cell")
      : how == QLatin1String("cell")
          ? QStringLiteral("the unit cell")
          : QStringLiteral("%1 by %2 by %3 unit cells").arg(cells[0]).arg(cells[1]).arg(cells[2]);
  return done(QStringLiteral("Packed %1 of %2: %3 atoms")
                  .arg(what, scene_.molecule.name)
                  .arg(scene_.molecule.atoms.size()));
}

}  // namespace vorlix
