#include "io/gemmistructure.h"

#include "io/readhelpers.h"

#include <QHash>

namespace vorlix {

StructureMarker::StructureMarker(Molecule& m) : m_(m) {
  for (int i = 0; i < int(m.residues.size()); ++i)
    byResidue_[m.residues[i].chain].insert(m.residues[i].number, i);
}

void StructureMarker::mark(const QString& chain, int first, int last, Structure s) {
  const QHash<int, int> numbers = byResidue_.value(chain);
  const int from = numbers.value(first, -1), to = numbers.value(last, -1);
  if (from < 0 || to < from) return;
  for (int r = from; r <= to; ++r) m_.residues[r].structure = s;
}

void takeStructure(Molecule& m, const gemmi::Structure& st, const std::vector<PdbTurn>& turns) {
  if (st.models.empty()) return;
  takeCell(m, st.cell);

  SharedNames shared;
  const gemmi::Model& model = st.models.front();
  std::size_t atomCount = 0, residueCount = 0;
  for (const gemmi::Chain& chain : model.chains) {
    residueCount += chain.residues.size();
    for (const gemmi::Residue& res : chain.residues) atomCount += res.atoms.size();
  }
  m.atoms.reserve(atomCount);
  m.residues.reserve(residueCount);
  // Only the first model, and at every residue position one conformer.
  std::vector<PositionAtom> position;
  std::vector<char> keep;
  for (const gemmi::Chain& chain : model.chains) {
    const QString chainName = shared(chain.name);
    for (auto first = chain.residues.begin(); first != chain.residues.end();) {
      // The residues of one position: gemmi parts them by residue name.
      auto last = first + 1;
      while (last != chain.residues.end() && last->seqid == first->seqid) ++last;
      position.clear();
      for (auto res = first; res != last; ++res)
        for (const gemmi::Atom& a : res->atoms) position.push_back({a.altloc, res->name, a.name});
      const bool oneResidue = chooseConformer(position, keep);
      std::size_t k = 0;
      for (auto res = first; res != last; ++res) {
        if (!oneResidue || res == first) {
          Residue& r = m.residues.emplace_back();
          r.number = res->seqid.num.has_value() ? res->seqid.num.value : 0;
          r.chain = chainName;
          r.firstAtom = int(m.atoms.size());
        }
        Residue& r = m.residues.back();
        for (const gemmi::Atom& a : res->atoms) {
          if (!keep[k++]) continue;
          if (r.atomCount++ == 0) r.name = shared(res->name);
          Atom& atom = m.atoms.emplace_back();
          atom.serial = a.serial;
          atom.name = shared(a.name);
          atom.element = a.element.atomic_number();
          atom.pos = {a.pos.x, a.pos.y, a.pos.z};
          atom.bfactor = a.b_iso;
          atom.hetero = res->het_flag == 'H';
          atom.residue = int(m.residues.size()) - 1;
        }
        // A residue whose atoms all belong to other conformers is none.
        if ((!oneResidue || res + 1 == last) && r.atomCount == 0) m.residues.pop_back();
      }
      first = last;
    }
  }

  markStructure(m, st.helices, st.sheets, turns);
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
