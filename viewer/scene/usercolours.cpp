// SPDX-License-Identifier: BSD-3-Clause
#include "scene/usercolours.h"

namespace vorlix {

namespace {

// The columns of an atom record that a mask covers, laid out as PDB files write them:
// names of four characters, or of a one-letter element, start in the second column.
struct AtomColumns {
  QByteArray atomName, residueName, chain, residueNumber;
};

QByteArray leftAligned(const QByteArray& text, int width) {
  return text.left(width).leftJustified(width, ' ');
}

AtomColumns columnsOf(const Molecule& m, int atom) {
  const Atom& a = m.atoms[atom];
  const Residue& r = m.residueOf(atom);
  const QByteArray name = a.name.toLatin1();
  const QByteArray symbol = elementSymbol(a.element).toUpper().toLatin1();
  const bool indented =
      symbol.size() == 1 && name.size() < 4 && !name.isEmpty() && name.toUpper()[0] == symbol[0];
  return {leftAligned((indented ? " " : "") + name, 4),
          r.name.toLatin1().left(3).rightJustified(3, ' '), leftAligned(r.chain.toLatin1(), 1),
          QByteArray::number(r.number).rightJustified(4, ' ')};
}

bool fits(const QByteArray& text, const QByteArray& mask) {
  for (int c = 0; c < mask.size(); ++c)
    if (mask[c] != '?' && (c >= text.size() || text[c] != mask[c])) return false;
  return true;
}

bool fits(const AtomColumns& a, const ColourRecord& record) {
  return fits(a.atomName, record.atomName) && fits(a.residueName, record.residueName) &&
         fits(a.chain, record.chain) && fits(a.residueNumber, record.residueNumber);
}

}  // namespace

bool applyUserColours(const Molecule& molecule, std::vector<QRgb>& colours) {
  if (molecule.colourRecords.empty()) return false;
  for (int atom = 0; atom < int(molecule.atoms.size()); ++atom) {
    const AtomColumns columns = columnsOf(molecule, atom);
    for (const ColourRecord& record : molecule.colourRecords)
      if (fits(columns, record)) {
        colours[atom] = record.colour;
        break;
      }
  }
  return true;
}

}  // namespace vorlix
