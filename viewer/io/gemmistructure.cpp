// SPDX-License-Identifier: BSD-3-Clause
#include "io/gemmistructure.h"

#include "io/readhelpers.h"

#include <QHash>

namespace vorlix {

// Carries the unit cell and the secondary structure that gemmi parsed over to the viewer's
// molecule. markStructure builds one StructureMarker, which indexes the residues by chain and
// number, so they must be in place before it runs. Helices are marked first, then strands, then
// turns, and where ranges overlap the later mark replaces the earlier one.
StructureMarker::StructureMarker(Molecule& m) : m_(m) {
  // Residues that share a chain and number, as with insertion codes, leave only the last one's
  // index here.
  for (int i = 0; i < int(m.residues.size()); ++i)
    byResidue_[m.residues[i].chain].insert(m.residues[i].number, i);
}

void StructureMarker::mark(const QString& chain, int first, int last, Structure s) {
  const QHash<int, int> numbers = byResidue_.value(chain);
  const int from = numbers.value(first, -1), to = numbers.value(last, -1);
  // An unknown last number gives to = -1, which the second test catches. The run follows residue
  // indices, so numbers missing from the chain do no harm.
  if (from < 0 || to < from) return;
  for (int r = from; r <= to; ++r) m_.residues[r].structure = s;
}

void takeCell(Molecule& m, const gemmi::UnitCell& cell) {
  if (cell.is_crystal())
    m.cell = UnitCell{cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma};
}

void markStructure(Molecule& m, const std::vector<gemmi::Helix>& helices,
                   const std::vector<gemmi::Sheet>& sheets, const std::vector<PdbTurn>& turns) {
  if (helices.empty() && sheets.empty() && turns.empty()) return;
  StructureMarker marker(m);
  auto num = [](const gemmi::AtomAddress& a) {
    return a.res_id.seqid.num.has_value() ? a.res_id.seqid.num.value : 0;
  };
  for (const gemmi::Helix& h : helices)
    marker.mark(QString::fromStdString(h.start.chain_name), num(h.start), num(h.end),
                Structure::Helix);
  for (const gemmi::Sheet& sheet : sheets)
    for (const gemmi::Sheet::Strand& s : sheet.strands)
      marker.mark(QString::fromStdString(s.start.chain_name), num(s.start), num(s.end),
                  Structure::Sheet);
  for (const PdbTurn& t : turns) marker.mark(t.chain, t.first, t.last, Structure::Turn);
}

}  // namespace vorlix
