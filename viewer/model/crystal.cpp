// SPDX-License-Identifier: BSD-3-Clause
#include "model/crystal.h"

#include <gemmi/unitcell.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace vorlix {

CellFrame::CellFrame(const UnitCell& cell) {
  gemmi::UnitCell u;
  u.set(cell.a, cell.b, cell.c, cell.alpha, cell.beta, cell.gamma);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      orth_[i][j] = u.orth.mat[i][j];
      frac_[i][j] = u.frac.mat[i][j];
    }
}

namespace {

// An atom this near a face of the cell lies on it, and is repeated on the opposite face.
constexpr double kOnFace = 0.02;  // ångströms

using Shift = std::array<int, 3>;

Vec3 plus(const Vec3& f, const Shift& s) { return {f.x + s[0], f.y + s[1], f.z + s[2]}; }

Vec3 transformed(const SymmetryOperator& op, const Vec3& f) {
  const auto& r = op.rotation;
  return {r[0][0] * f.x + r[0][1] * f.y + r[0][2] * f.z + op.shift.x,
          r[1][0] * f.x + r[1][1] * f.y + r[1][2] * f.z + op.shift.y,
          r[2][0] * f.x + r[2][1] * f.y + r[2][2] * f.z + op.shift.z};
}

// One atom of the cell: a copy of a site of the unit, its fractional coordinates in [0, 1).
struct CellSite {
  int source;
  Vec3 fractional;
};

class Crystal {
 public:
  explicit Crystal(const Molecule& unit) : unit_(unit), frame_(*unit.cell) {
    const double lengths[3] = {unit.cell->a, unit.cell->b, unit.cell->c};
    for (int k = 0; k < 3; ++k) onFace_[k] = kOnFace / lengths[k];
  }

  // Every copy of every site that the operators give, in the cell; copies of a site closer
  // than kSamePlace (also across a face) are one.
  std::vector<CellSite> cellSites() const {
    std::vector<CellSite> sites;
    for (int s = 0; s < int(unit_.atoms.size()); ++s) {
      const Vec3 f = frame_.fractional(unit_.atoms[s].pos);
      const std::size_t first = sites.size();
      for (const SymmetryOperator& op : unit_.symmetry) {
        const Vec3 g = wrapped(transformed(op, f));
        const bool seen = std::any_of(sites.begin() + first, sites.end(), [&](const CellSite& c) {
          Vec3 d = g - c.fractional;
          d = {d.x - std::round(d.x), d.y - std::round(d.y), d.z - std::round(d.z)};
          return frame_.cartesian(d).length() < kSamePlace;
        });
        if (!seen) sites.push_back({s, g});
      }
    }
    return sites;
  }

  // How many times a cell atom appears in a block of `cells`: once in every cell, and once
  // more along every axis on whose face it lies.
  static double copiesInBlock(const Vec3& f, const std::array<int, 3>& cells) {
    return double(cells[0] + (f.x == 0)) * (cells[1] + (f.y == 0)) * (cells[2] + (f.z == 0));
  }

  template <typename Add>
  static void forBlock(const Vec3& f, const std::array<int, 3>& cells, Add&& add) {
    for (int i = 0; i < cells[0] + (f.x == 0); ++i)
      for (int j = 0; j < cells[1] + (f.y == 0); ++j)
        for (int k = 0; k < cells[2] + (f.z == 0); ++k) add(plus(f, {i, j, k}));
  }

  const CellFrame& frame() const { return frame_; }

 private:
  // Into [0, 1) along every axis; a coordinate on a face becomes 0 exactly.
  Vec3 wrapped(const Vec3& f) const {
    double v[3] = {f.x, f.y, f.z};
    for (int k = 0; k < 3; ++k) {
      v[k] -= std::floor(v[k]);
      if (v[k] < onFace_[k] || v[k] > 1 - onFace_[k]) v[k] = 0;
    }
    return {v[0], v[1], v[2]};
  }

  const Molecule& unit_;
  CellFrame frame_;
  double onFace_[3];
};

// The packed molecule, atom by atom: residues and atoms copied from the unit, each residue
// opened anew when the group (a copy, a molecule) or the unit's residue changes.
class Builder {
 public:
  Builder(const Molecule& unit, std::size_t atoms, bool numberGroups)
      : unit_(unit), numberGroups_(numberGroups) {
    out_.name = unit.name;
    out_.path = unit.path;
    out_.format = unit.format;
    out_.cell = unit.cell;
    out_.symmetry = unit.symmetry;
    out_.crystalSites = unit.crystalSites;
    out_.colourRecords = unit.colourRecords;
    out_.atoms.reserve(atoms);
  }

  void add(int source, const Vec3& pos, int group) {
    const Atom& from = unit_.atoms[source];
    if (out_.residues.empty() || group != group_ || from.residue != residue_) {
      Residue r = unit_.residues[from.residue];
      r.firstAtom = int(out_.atoms.size());
      r.atomCount = 0;
      if (numberGroups_) r.number = group + 1;
      out_.residues.push_back(std::move(r));
      group_ = group;
      residue_ = from.residue;
    }
    Atom& atom = out_.atoms.emplace_back(from);
    atom.pos = pos;
    atom.serial = int(out_.atoms.size());
    atom.residue = int(out_.residues.size()) - 1;
    ++out_.residues.back().atomCount;
  }

  // The unit's own bonds, for the copy of the whole unit that begins at `first`.
  void copyBonds(int first) {
    for (const Bond& b : unit_.bonds) out_.bonds.push_back({b.a + first, b.b + first});
  }

  int size() const { return int(out_.atoms.size()); }

  Molecule finish() {
    addDistanceBonds(out_);
    removeDuplicateBonds(out_);
    finishMolecule(out_);
    return std::move(out_);
  }

 private:
  const Molecule& unit_;
  const bool numberGroups_;
  Molecule out_;
  int group_ = -1, residue_ = -1;
};

QString tooMany(double atoms) {
  return QStringLiteral("the crystal would hold %1 atoms, more than the %2 this viewer builds")
      .arg(atoms, 0, 'f', 0)
      .arg(kMostPackedAtoms);
}

// A model copied whole for every operator and every cell of the block.
PackResult packModel(const Molecule& unit, const std::array<int, 3>& cells) {
  const double count =
      double(unit.symmetry.size()) * double(unit.atoms.size()) * cells[0] * cells[1] * cells[2];
  if (count > kMostPackedAtoms) return {std::nullopt, tooMany(count)};
  const CellFrame frame(*unit.cell);
  std::vector<Vec3> fractional(unit.atoms.size());
  Vec3 centre;
  for (std::size_t i = 0; i < unit.atoms.size(); ++i) {
    fractional[i] = frame.fractional(unit.atoms[i].pos);
    centre = centre + fractional[i];
  }
  centre = centre * (1.0 / double(unit.atoms.size()));
  Builder out(unit, std::size_t(count), false);
  int group = 0;
  for (const SymmetryOperator& op : unit.symmetry) {
    const Vec3 c = transformed(op, centre);
    const Shift home = {-int(std::floor(c.x)), -int(std::floor(c.y)), -int(std::floor(c.z))};
    for (int i = 0; i < cells[0]; ++i)
      for (int j = 0; j < cells[1]; ++j)
        for (int k = 0; k < cells[2]; ++k) {
          const Shift s = {home[0] + i, home[1] + j, home[2] + k};
          out.copyBonds(out.size());
          for (int a = 0; a < int(fractional.size()); ++a)
            out.add(a, frame.cartesian(plus(transformed(op, fractional[a]), s)), group);
          ++group;
        }
  }
  return {out.finish(), {}};
}

// A block of cells of a small-molecule crystal, site by site.
PackResult packCells(const Molecule& unit, const std::array<int, 3>& cells) {
  const Crystal crystal(unit);
  const std::vector<CellSite> sites = crystal.cellSites();
  double count = 0;
  for (const CellSite& s : sites) count += Crystal::copiesInBlock(s.fractional, cells);
  if (count > kMostPackedAtoms) return {std::nullopt, tooMany(count)};
  Builder out(unit, std::size_t(count), false);
  for (const CellSite& s : sites)
    Crystal::forBlock(s.fractional, cells,
                      [&](const Vec3& f) { out.add(s.source, crystal.frame().cartesian(f), 0); });
  return {out.finish(), {}};
}

// The bonded groups of the crystal's atoms, each a list of cell atoms with the cell it lies
// in; a group that bonds to a copy of itself in another cell runs on without end (a chain, a
// layer, a framework) and is `endless`.
struct Group {
  std::vector<std::pair<int, Shift>> members;
  bool endless = false;
};

std::vector<Group> bondedGroups(const std::vector<CellSite>& sites, const Molecule& unit,
                                const CellFrame& frame) {
  // The cell and the 26 around it, whose bonds give every neighbour of a cell atom, and the
  // cell it lies in.
  const int n = int(sites.size());
  constexpr int kMiddle = 13;
  const auto shiftOf = [](int copy) { return Shift{copy % 3 - 1, copy / 3 % 3 - 1, copy / 9 - 1}; };
  Molecule lattice;
  lattice.residues.push_back(Residue{});
  lattice.atoms.reserve(std::size_t(27 * n));
  for (int copy = 0; copy < 27; ++copy)
    for (const CellSite& s : sites) {
      Atom& a = lattice.atoms.emplace_back();
      a.element = unit.atoms[s.source].element;
      a.pos = frame.cartesian(plus(s.fractional, shiftOf(copy)));
    }
  addDistanceBonds(lattice);
  const std::size_t cellAtoms = sites.size();
  std::vector<std::vector<std::pair<int, Shift>>> neighbours(cellAtoms);
  for (const Bond& b : lattice.bonds) {
    const int p = b.a / n, q = b.b / n;
    if (p != kMiddle && q != kMiddle) continue;
    const Shift sp = shiftOf(p), sq = shiftOf(q);
    const Shift d = {sq[0] - sp[0], sq[1] - sp[1], sq[2] - sp[2]};
    neighbours[std::size_t(b.a % n)].push_back({b.b % n, d});
    neighbours[std::size_t(b.b % n)].push_back({b.a % n, {-d[0], -d[1], -d[2]}});
  }
  std::vector<Group> groups;
  std::vector<int> groupOf(cellAtoms, -1);
  std::vector<Shift> cellOf(cellAtoms);
  for (int start = 0; start < n; ++start) {
    if (groupOf[start] >= 0) continue;
    Group& g = groups.emplace_back();
    groupOf[start] = int(groups.size()) - 1;
    cellOf[start] = {0, 0, 0};
    std::vector<int> open = {start};
    while (!open.empty()) {
      const int at = open.back();
      open.pop_back();
      g.members.push_back({at, cellOf[at]});
      for (const auto& [next, d] : neighbours[std::size_t(at)]) {
        const Shift s = {cellOf[at][0] + d[0], cellOf[at][1] + d[1], cellOf[at][2] + d[2]};
        if (groupOf[next] < 0) {
          groupOf[next] = groupOf[start];
          cellOf[next] = s;
          open.push_back(next);
        } else if (cellOf[next] != s) {
          g.endless = true;
        }
      }
    }
  }
  return groups;
}

// The whole molecules whose centres lie in the cell; what runs on without end is shown as in
// one cell.
PackResult packMolecules(const Molecule& unit) {
  const Crystal crystal(unit);
  const std::vector<CellSite> sites = crystal.cellSites();
  if (27.0 * double(sites.size()) > kMostPackedAtoms)
    return {std::nullopt, tooMany(27.0 * double(sites.size()))};
  const std::vector<Group> groups = bondedGroups(sites, unit, crystal.frame());
  double count = 0;
  for (const Group& g : groups)
    for (const auto& [site, cell] : g.members)
      count += g.endless ? Crystal::copiesInBlock(sites[site].fractional, {1, 1, 1}) : 1;
  Builder out(unit, std::size_t(count), true);
  for (int index = 0; index < int(groups.size()); ++index) {
    const Group& g = groups[index];
    const auto add = [&](int site, const Vec3& f) {
      out.add(sites[site].source, crystal.frame().cartesian(f), index);
    };
    if (g.endless) {
      for (const auto& member : g.members) {
        const int site = member.first;
        Crystal::forBlock(sites[site].fractional, {1, 1, 1}, [&](const Vec3& f) { add(site, f); });
      }
      continue;
    }
    Vec3 centre;
    for (const auto& [site, cell] : g.members) centre = centre + plus(sites[site].fractional, cell);
    centre = centre * (1.0 / double(g.members.size()));
    // A centre a rounding error short of a face counts as on it.
    constexpr double kSlack = 1e-9;
    const Shift home = {-int(std::floor(centre.x + kSlack)), -int(std::floor(centre.y + kSlack)),
                        -int(std::floor(centre.z + kSlack))};
    for (const auto& [site, cell] : g.members)
      add(site, plus(plus(sites[site].fractional, cell), home));
  }
  return {out.finish(), {}};
}

}  // namespace

PackResult packCrystal(const Molecule& unit, Packing packing, const std::array<int, 3>& cells) {
  if (!unit.cell) return {std::nullopt, QStringLiteral("the file gives no unit cell")};
  if (unit.symmetry.empty())
    return {std::nullopt,
            QStringLiteral("the file gives no symmetry operators and no space group")};
  if (unit.atoms.empty()) return {std::nullopt, QStringLiteral("the molecule has no atoms")};
  if (!unit.crystalSites)
    return packModel(unit, packing == Packing::Cells ? cells : Shift{1, 1, 1});
  return packing == Packing::Cells ? packCells(unit, cells) : packMolecules(unit);
}

}  // namespace vorlix
