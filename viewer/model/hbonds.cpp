// SPDX-License-Identifier: BSD-3-Clause
#include "model/hbonds.h"

#include <algorithm>
#include <cmath>

namespace vorlix {

namespace {

// The energy of a hydrogen bond between the N-H of a donor and the C=O of an acceptor,
// point charges of 0.42 e and 0.20 e: 0.084 * 332 kcal/mol over distances in ångströms.
constexpr double kCoupling = 0.084 * 332;
constexpr double kBondEnergy = -0.5;     // kcal/mol: a bond when below this
constexpr double kLowestEnergy = -9.9;   // atoms closer than kClosest count as this
constexpr double kClosest = 0.5;         // Å
constexpr double kFarthestAlpha = 9.0;   // alpha carbons further apart bond no groups
constexpr double kLongestPeptide = 2.5;  // Å from C to the next N, else the chain breaks
constexpr double kNH = 1.0;              // Å, the N-H bond

double distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }

double bondEnergy(const Backbone& donor, const Backbone& acceptor) {
  if (!donor.donor) return 0;
  const double ho = distance(donor.h, acceptor.o), hc = distance(donor.h, acceptor.c);
  const double nc = distance(donor.n, acceptor.c), no = distance(donor.n, acceptor.o);
  if (std::min({ho, hc, nc, no}) < kClosest) return kLowestEnergy;
  const double e = kCoupling * (1 / no + 1 / hc - 1 / ho - 1 / nc);
  // Rounded as the published tables are, so that ties break the same way.
  return std::max(kLowestEnergy, std::round(e * 1000) / 1000);
}

void keepBond(Backbone& donor, int acceptor, double energy) {
  auto& a = donor.acceptors;
  if (energy < a[0].energy) {
    a[1] = a[0];
    a[0] = {acceptor, energy};
  } else if (energy < a[1].energy) {
    a[1] = {acceptor, energy};
  }
}

std::vector<Backbone> backbones(const Molecule& m) {
  std::vector<Backbone> chain;
  for (int r = 0; r < int(m.residues.size()); ++r) {
    const Residue& res = m.residues[r];
    int found[4] = {-1, -1, -1, -1};
    static const char* const kNames[4] = {"N", "CA", "C", "O"};
    for (int a = res.firstAtom; a < res.firstAtom + res.atomCount; ++a)
      for (int k = 0; k < 4; ++k)
        if (found[k] < 0 && m.atoms[a].name == QLatin1String(kNames[k])) found[k] = a;
    if (*std::min_element(std::begin(found), std::end(found)) < 0) continue;
    const Vec3& n = m.atoms[found[0]].pos;
    Backbone b{r,
               found[0],
               found[3],
               n,
               m.atoms[found[1]].pos,
               m.atoms[found[2]].pos,
               m.atoms[found[3]].pos,
               n,
               res.name.compare(QLatin1String("PRO"), Qt::CaseInsensitive) != 0,
               0,
               {}};
    if (!chain.empty()) {
      const Backbone& prev = chain.back();
      const bool joined =
          m.residues[prev.residue].chain == res.chain && distance(prev.c, b.n) <= kLongestPeptide;
      b.segment = prev.segment + (joined ? 0 : 1);
      // The hydrogen lies opposite the previous residue's carbonyl oxygen.
      if (joined) {
        const Vec3 co = prev.c - prev.o;
        const double length = co.length();
        if (length > 0) b.h = b.n + co * (kNH / length);
      }
    }
    chain.push_back(b);
  }
  return chain;
}

}  // namespace

bool Backbone::Partner::bonded() const { return acceptor >= 0 && energy < kBondEnergy; }

std::vector<Backbone> bondedBackbones(const Molecule& m) {
  std::vector<Backbone> chain = backbones(m);
  // Alpha carbons sorted into a grid: only close residues are paired.
  Molecule alphas;
  alphas.atoms.reserve(chain.size());
  for (const Backbone& b : chain) {
    Atom a;
    a.pos = b.ca;
    alphas.atoms.push_back(a);
  }
  const AtomGrid grid(alphas, kFarthestAlpha);
  grid.forPairs([&chain](int p, int q, double d2) {
    if (d2 >= kFarthestAlpha * kFarthestAlpha) return;
    const int i = std::min(p, q), j = std::max(p, q);
    keepBond(chain[i], j, bondEnergy(chain[i], chain[j]));
    // A residue's N-H does not bond to the carbonyl right before it.
    if (j != i + 1) keepBond(chain[j], i, bondEnergy(chain[j], chain[i]));
  });
  return chain;
}

std::vector<HBond> findHBonds(const Molecule& m) {
  const std::vector<Backbone> chain = bondedBackbones(m);
  std::vector<HBond> out;
  for (const Backbone& donor : chain)
    for (const Backbone::Partner& p : donor.acceptors) {
      if (!p.bonded()) continue;
      const Backbone& acceptor = chain[std::size_t(p.acceptor)];
      const bool sameChain = m.residues[acceptor.residue].chain == m.residues[donor.residue].chain;
      out.push_back(
          {donor.nAtom, acceptor.oAtom, sameChain ? acceptor.residue - donor.residue : 0});
    }
  return out;
}

}  // namespace vorlix
