// SPDX-License-Identifier: BSD-3-Clause
#include "model/molecule.h"

namespace vorlix {

// Finds the atoms a backbone trace passes through: for a protein residue its CA, for a nucleic one
// its P, the last such atom if the residue lists several. Neighbouring residues stay in one run
// while they share a chain and their atoms lie within reach; a residue without such an atom ends
// the run.
std::vector<std::vector<int>> traceRuns(const Molecule& m) {
  std::vector<std::vector<int>> runs;
  std::vector<int> run;
  int previous = -1;
  for (const Residue& r : m.residues) {
    // Compared a character at a time: a large molecule has hundreds of thousands of residues.
    const bool protein = r.classes & Protein, nucleic = !protein && (r.classes & Nucleic);
    int atom = -1;
    for (int i = r.firstAtom; (protein || nucleic) && i < r.firstAtom + r.atomCount; ++i) {
      const QString& name = m.atoms[i].name;
      if (protein ? name.size() == 2 && name[0] == u'C' && name[1] == u'A'
                  : name.size() == 1 && name[0] == u'P')
        atom = i;
    }
    const double reach = (r.classes & Protein) ? 4.2 : 7.5;
    const auto near = [&] {
      const Vec3 d = m.atoms[atom].pos - m.atoms[previous].pos;
      return d.dot(d) < reach * reach;
    };
    // The index tests come first: near() reads both atoms, and -1 is no index.
    const bool continues =
        atom >= 0 && previous >= 0 && near() && m.residueOf(previous).chain == r.chain;
    if (!continues && !run.empty()) {
      if (run.size() > 1) runs.push_back(run);
      run.clear();
    }
    if (atom >= 0) run.push_back(atom);
    previous = atom;
  }
  if (run.size() > 1) runs.push_back(run);
  return runs;
}

}  // namespace vorlix
