// SPDX-License-Identifier: BSD-3-Clause
#include "model/secondarystructure.h"

#include "model/hbonds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>

namespace vorlix {

namespace {

// What a residue is assigned. Strands replace lone bridges, alpha helices replace both, and
// the other helices and turns take only residues that nothing else took.
enum class Kind { Loop, Helix, Bridge, Strand, Helix310, HelixPi, Turn };

class Assignment {
 public:
  explicit Assignment(const std::vector<Backbone>& chain) : chain_(chain), kind_(chain.size()) {
    findSheets();
    findHelices();
  }
  Kind kind(std::size_t i) const { return kind_[i]; }

 private:
  enum Flag : std::uint8_t { None = 0, Start = 1, End = 2, Middle = 4 };
  enum class BridgeType { None, Parallel, Antiparallel };
  struct Ladder {
    BridgeType type;
    std::deque<int> i, j;  // partners on the two strands, i ascending
  };

  int size() const { return int(chain_.size()); }
  bool unbroken(int a, int b) const { return chain_[a].segment == chain_[b].segment; }
  // The N-H of `donor` bonds to the C=O of `acceptor`.
  bool bond(int donor, int acceptor) const {
    for (const Backbone::Partner& p : chain_[donor].acceptors)
      if (p.acceptor == acceptor && p.bonded()) return true;
    return false;
  }
  bool startsTurn(int i, int n) const { return (flags_[n - 3][i] & Start) != 0; }
  void set(int i, Kind k) { kind_[i] = k; }

  BridgeType bridge(int i, int j) const {
    const int a = i - 1, b = i, c = i + 1, d = j - 1, e = j, f = j + 1;
    if (!unbroken(a, c) || !unbroken(d, f)) return BridgeType::None;
    if ((bond(c, e) && bond(e, a)) || (bond(f, b) && bond(b, d))) return BridgeType::Parallel;
    if ((bond(c, d) && bond(f, a)) || (bond(e, b) && bond(b, e))) return BridgeType::Antiparallel;
    return BridgeType::None;
  }

  // Calls visit(i, j) for the residue pairs that can form a bridge, i ascending and then j, as
  // a scan of every i with every later j would meet them. A bridge needs two hydrogen bonds,
  // each between residues at most one away from the pair's two, so the bonds found name every
  // pair worth a look.
  template <typename Visit>
  void forBridgeCandidates(Visit&& visit) const {
    const std::size_t n = chain_.size();
    // The donors bonded to each acceptor, by counting: begin[a] to begin[a + 1] in donors.
    std::vector<int> begin(n + 1, 0), donors;
    for (const Backbone& b : chain_)
      for (const Backbone::Partner& p : b.acceptors)
        if (p.bonded()) ++begin[std::size_t(p.acceptor) + 1];
    for (std::size_t a = 0; a < n; ++a) begin[a + 1] += begin[a];
    donors.resize(std::size_t(begin[n]));
    std::vector<int> next(begin.begin(), begin.end() - 1);
    for (int d = 0; d < size(); ++d)
      for (const Backbone::Partner& p : chain_[d].acceptors)
        if (p.bonded()) donors[std::size_t(next[std::size_t(p.acceptor)]++)] = d;
    std::vector<int> partners;
    for (int i = 1; i + 4 < size(); ++i) {
      partners.clear();
      // Residue i or a neighbour bonds, as donor or as acceptor, to j or a neighbour of j.
      for (int p = i - 1; p <= i + 1; ++p) {
        for (const Backbone::Partner& q : chain_[p].acceptors)
          if (q.bonded())
            for (int dj = -1; dj <= 1; ++dj) partners.push_back(q.acceptor + dj);
        for (int k = begin[std::size_t(p)]; k < begin[std::size_t(p) + 1]; ++k)
          for (int dj = -1; dj <= 1; ++dj) partners.push_back(donors[std::size_t(k)] + dj);
      }
      std::sort(partners.begin(), partners.end());
      partners.erase(std::unique(partners.begin(), partners.end()), partners.end());
      for (int j : partners)
        if (j >= i + 3 && j + 1 < size()) visit(i, j);
    }
  }

  void findSheets() {
    std::vector<Ladder> ladders;
    // The bridge that would lengthen each ladder, by its type and residues: one lookup per
    // bridge instead of a look at every ladder.
    std::unordered_map<std::uint64_t, std::size_t> nextBridge;
    const auto keyOf = [](BridgeType type, int i, int j) {
      return (std::uint64_t(std::uint32_t(i)) << 32 | std::uint32_t(j)) << 1 |
             (type == BridgeType::Parallel ? 1u : 0u);
    };
    const auto expected = [&](const Ladder& l) {
      return l.type == BridgeType::Parallel ? keyOf(l.type, l.i.back() + 1, l.j.back() + 1)
                                            : keyOf(l.type, l.i.back() + 1, l.j.front() - 1);
    };
    forBridgeCandidates([&](int i, int j) {
      const BridgeType type = bridge(i, j);
      if (type == BridgeType::None) return;
      // A bridge next to one of a ladder lengthens the ladder.
      const auto found = nextBridge.find(keyOf(type, i, j));
      std::size_t index = ladders.size();
      if (found != nextBridge.end()) {
        index = found->second;
        nextBridge.erase(found);
        Ladder& l = ladders[index];
        l.i.push_back(i);
        if (type == BridgeType::Parallel)
          l.j.push_back(j);
        else
          l.j.push_front(j);
      } else {
        ladders.push_back({type, {i}, {j}});
      }
      nextBridge.emplace(expected(ladders[index]), index);
    });
    joinBulges(ladders);
    for (const Ladder& l : ladders) {
      const Kind k = l.i.size() > 1 ? Kind::Strand : Kind::Bridge;
      for (const std::deque<int>* strand : {&l.i, &l.j})
        for (int r = strand->front(); r <= strand->back(); ++r)
          if (kind_[r] != Kind::Strand) set(r, k);
    }
  }

  // Two ladders of one type with a short gap on one strand and a shorter on the other,
  // a bulge, make one strand pair.
  void joinBulges(std::vector<Ladder>& ladders) const {
    std::sort(ladders.begin(), ladders.end(),
              [](const Ladder& l, const Ladder& r) { return l.i.front() < r.i.front(); });
    // Gaps are counted forwards only: a ladder behind the other is never joined to it.
    const auto within = [](int from, int to, int limit) { return to >= from && to - from < limit; };
    constexpr int kLongestGap = 6;
    std::vector<char> taken(ladders.size(), 0);  // joined to an earlier ladder
    for (std::size_t x = 0; x < ladders.size(); ++x) {
      if (taken[x]) continue;
      Ladder& l = ladders[x];
      // Sorted by where they begin: past the longest gap no ladder can join this one.
      for (std::size_t y = x + 1;
           y < ladders.size() && ladders[y].i.front() < l.i.back() + kLongestGap; ++y) {
        if (taken[y]) continue;
        const Ladder& r = ladders[y];
        const int ibi = l.i.front(), iei = l.i.back(), jbi = l.j.front(), jei = l.j.back();
        const int ibj = r.i.front(), iej = r.i.back(), jbj = r.j.front(), jej = r.j.back();
        if (l.type != r.type || !unbroken(std::min(ibi, ibj), std::max(iei, iej)) ||
            !unbroken(std::min(jbi, jbj), std::max(jei, jej)) || !within(iei, ibj, kLongestGap) ||
            (iei >= ibj && ibi <= iej))
          continue;
        const bool bulge =
            l.type == BridgeType::Parallel
                ? (within(jei, jbj, kLongestGap) && within(iei, ibj, 3)) || within(jei, jbj, 3)
                : (within(jej, jbi, kLongestGap) && within(iei, ibj, 3)) || within(jej, jbi, 3);
        if (!bulge) continue;
        l.i.insert(l.i.end(), r.i.begin(), r.i.end());
        if (l.type == BridgeType::Parallel)
          l.j.insert(l.j.end(), r.j.begin(), r.j.end());
        else
          l.j.insert(l.j.begin(), r.j.begin(), r.j.end());
        taken[y] = 1;
      }
    }
    std::size_t kept = 0;
    for (std::size_t x = 0; x < ladders.size(); ++x) {
      if (taken[x]) continue;
      if (kept != x) ladders[kept] = std::move(ladders[x]);
      ++kept;
    }
    ladders.erase(ladders.begin() + std::ptrdiff_t(kept), ladders.end());
  }

  void findHelices() {
    // n-turns: the C=O of residue i bonds to the N-H of residue i + n.
    for (int n = 3; n <= 5; ++n) {
      auto& flags = flags_[n - 3];
      flags.assign(chain_.size(), None);
      for (int i = 0; i + n < size(); ++i) {
        if (!unbroken(i, i + n) || !bond(i + n, i)) continue;
        flags[i + n] |= End;
        for (int j = i + 1; j < i + n; ++j)
          if (flags[j] == None) flags[j] = Middle;
        flags[i] |= Start;
      }
    }
    // Two turns in a row make a minimal helix; alpha helices go first and take any residue.
    for (int i = 1; i + 4 < size(); ++i)
      if (startsTurn(i, 4) && startsTurn(i - 1, 4))
        for (int j = i; j < i + 4; ++j) set(j, Kind::Helix);
    const auto narrowOrWide = [this](int n, Kind k) {
      for (int i = 1; i + n < size(); ++i) {
        if (!startsTurn(i, n) || !startsTurn(i - 1, n)) continue;
        bool free = true;
        for (int j = i; j < i + n; ++j) free = free && (kind_[j] == Kind::Loop || kind_[j] == k);
        if (free)
          for (int j = i; j < i + n; ++j) set(j, k);
      }
    };
    narrowOrWide(3, Kind::Helix310);
    narrowOrWide(5, Kind::HelixPi);
    // Residues inside an n-turn that belong to nothing else form a turn.
    for (int i = 1; i + 1 < size(); ++i) {
      if (kind_[i] != Kind::Loop) continue;
      bool turn = false;
      for (int n = 3; n <= 5 && !turn; ++n)
        for (int k = 1; k < n && !turn; ++k) turn = i >= k && startsTurn(i - k, n);
      if (turn) set(i, Kind::Turn);
    }
  }

  const std::vector<Backbone>& chain_;
  std::vector<Kind> kind_;
  std::array<std::vector<std::uint8_t>, 3> flags_;  // for 3-, 4- and 5-turns
};

// The viewer draws alpha helices, strands and turns; narrower and wider helices and lone
// bridges are drawn as coil.
Structure drawnAs(Kind k) {
  switch (k) {
    case Kind::Helix:
      return Structure::Helix;
    case Kind::Strand:
      return Structure::Sheet;
    case Kind::Turn:
      return Structure::Turn;
    default:
      return Structure::None;
  }
}

}  // namespace

int assignStructure(Molecule& molecule) {
  const std::vector<Backbone> chain = bondedBackbones(molecule);
  if (chain.empty()) return 0;
  const Assignment assignment(chain);
  for (Residue& r : molecule.residues) r.structure = Structure::None;
  for (std::size_t i = 0; i < chain.size(); ++i)
    molecule.residues[chain[i].residue].structure = drawnAs(assignment.kind(i));
  return int(chain.size());
}

}  // namespace vorlix
