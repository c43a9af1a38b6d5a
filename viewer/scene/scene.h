// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "model/bonds.h"
#include "model/dotsurface.h"
#include "model/hbonds.h"
#include "model/molecule.h"
#include "model/selection.h"

#include <QRgb>
#include <QString>

#include <array>
#include <vector>

namespace vorlix {

// Sizes in ångströms. kAuto is the size the representation chooses itself: thin lines for
// wireframe and backbone, the van der Waals radius for spheres, and the width from the
// secondary structure for ribbons and strands.
constexpr float kAuto = -1.0f;

// How one atom is drawn; a colour with zero alpha follows the atom's own colour.
struct AtomStyle {
  float wireframe = 0;
  float spacefill = 0;
  float backbone = 0;  // on alpha carbons and phosphates
  float ribbons = 0;
  float strands = 0;
  float dots = 0;  // density: dots per 100 square ångströms
  QRgb colour = 0xffffffff;
  QRgb bondColour = 0;
  QRgb backboneColour = 0;
  QRgb ribbonColour = 0;
  QRgb dotColour = 0;
  QRgb ssbondColour = 0;
  QRgb hbondColour = 0;

  bool operator==(const AtomStyle&) const = default;
};

using Matrix3 = std::array<std::array<double, 3>, 3>;

struct View {
  Matrix3 rotation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Vec3 centre;        // the point that rotation turns about, drawn at the middle
  double radius = 1;  // the molecule's extent about its centre, to fit it in the window
  double zoom = 1;
  double shiftX = 0, shiftY = 0;  // in hundredths of the window, -100 to 100
};

struct Options {
  QRgb background = qRgb(0, 0, 0);
  bool displaySelected = false;
  bool axes = false, boundBox = false, unitCell = false;
  bool specular = false;
  int specularPower = 8;
  int ambient = 40;  // percent of full light that faces turned away still get
  bool slab = false;
  int slabPercent = 50;  // the plane's depth, from the back (0) to the front (100)
  QString slabMode = QStringLiteral("reject");
  QString mouseMode = QStringLiteral("vormak");
  int strands = 5;
  bool ssbonds = false, hbonds = false;
  bool ssbondsAtBackbone = false, hbondsAtBackbone = false;
  bool hbondsByOffset = false;  // coloured by how far along the chain they reach
  bool vectorPostScript = false;
  bool hourglass = true;
};

// Everything that is drawn.
struct Scene {
  bool loaded = false;
  Molecule molecule;
  AtomMask selected;
  std::vector<AtomStyle> styles;
  std::vector<Bond> ssbonds;  // between SG atoms
  std::vector<HBond> hbonds;
  std::vector<SurfaceDot> dots;
  View view;
  Options options;
  int picked = -1;  // the atom marked in the drawing, or -1
  // The symmetry command that built the atoms shown from the file's ("symmetry cell"), empty
  // while they are the file's own: a written script repeats it after the load.
  QString packing;
};

}  // namespace vorlix
