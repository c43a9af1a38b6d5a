// SPDX-License-Identifier: BSD-3-Clause
#include "io/crystalsymmetry.h"
#include "io/gemmistructure.h"
#include "io/readhelpers.h"

// Debian's gemmi-dev leaves out its bundled sprintf, which the small-structure header takes
// in for writing; reading uses none of it.
#define USE_STD_SNPRINTF
#include <gemmi/smcif.hpp>

#include <algorithm>
#include <cmath>

namespace vorlix {

// Reads a small-molecule crystal structure from a CIF block whose sites are given as fractions of
// the unit cell. readSmallMoleculeCif() leaves the molecule untouched when the block has no such
// sites, and throws when they have no coordinates or no cell to place them in. Otherwise it takes
// name, cell and symmetry, then puts all sites into one residue.
bool holdsCrystalSites(gemmi::cif::Block& block) {
  return block.find_loop("_atom_site_fract_x") || block.find_value("_atom_site_fract_x");
}

void readSmallMoleculeCif(Molecule& m, gemmi::cif::Block& block) {
  if (!holdsCrystalSites(block)) return;
  const gemmi::SmallStructure st = gemmi::make_small_structure_from_block(block);
  if (st.sites.empty()) return;
  // Unknown coordinates ('?') read as NaN.
  if (std::all_of(st.sites.begin(), st.sites.end(), [](const gemmi::SmallStructure::Site& s) {
        return std::isnan(s.fract.x) && std::isnan(s.fract.y) && std::isnan(s.fract.z);
      }))
    throw ReadError{0, QStringLiteral("the file gives no coordinates for its atoms")};
  if (!st.cell.is_crystal())
    throw ReadError{0, QStringLiteral("the atoms are placed in a cell, but the file gives none")};
  // The tags are tried in this order until one gives a text; an unknown value ('?') reads as empty
  // and lets the next one try.
  for (const char* tag : {"_chemical_name_common", "_chemical_name_systematic",
                          "_chemical_formula_moiety", "_chemical_formula_sum"}) {
    if (const std::string* v = block.find_value(tag))
      m.name = QString::fromStdString(gemmi::cif::as_string(*v)).simplified();
    if (!m.name.isEmpty()) break;
  }
  if (m.name.isEmpty()) m.name = QString::fromStdString(block.name);
  takeCell(m, st.cell);
  takeCifSymmetry(m, block);
  m.crystalSites = true;
  m.atoms.reserve(st.sites.size());
  int serial = 0;
  for (const gemmi::SmallStructure::Site& site : st.sites) {
    // The limit applies to the position in ångströms, but the message quotes the fraction, which
    // is what the file holds.
    const gemmi::Position p = site.orth(st.cell);
    Atom atom;
    atom.serial = ++serial;
    atom.name = QString::fromStdString(site.label);
    atom.element = site.element.atomic_number();
    try {
      atom.pos = {coordinate(p.x, 0, QLatin1Char('x'), QString::number(site.fract.x)),
                  coordinate(p.y, 0, QLatin1Char('y'), QString::number(site.fract.y)),
                  coordinate(p.z, 0, QLatin1Char('z'), QString::number(site.fract.z))};
    } catch (ReadError& e) {
      e.what = QStringLiteral("atom %1: %2").arg(atom.name, e.what);
      // Throws on the same error, now with the atom's label, since it was caught by reference.
      throw;
    }
    // B is 8π² times U, so a U of 0.05 gives about 3.95.
    atom.bfactor = bFactor(site.u_iso * gemmi::u_to_b());
    atom.hetero = true;
    appendAtom(m, QStringLiteral("UNK"), 1, QString(), std::move(atom));
  }
  // readMoleculeData() adds distance bonds for other formats but not for CIF, so they are made
  // here.
  addDistanceBonds(m);
}

}  // namespace vorlix
