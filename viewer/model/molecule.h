// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorlix {

struct Vec3 {
  double x = 0, y = 0, z = 0;

  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
  double dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  double length() const;
};

enum class Structure : std::uint8_t { None, Helix, Sheet, Turn };

// What a residue is, by its name; a residue can be several of these at once.
enum ResidueClass : std::uint32_t {
  Protein = 1u << 0,
  Nucleic = 1u << 1,
  Water = 1u << 2,
  Ion = 1u << 3,
  Acidic = 1u << 4,
  Basic = 1u << 5,
  Polar = 1u << 6,
  Hydrophobic = 1u << 7,
  Aliphatic = 1u << 8,
  Aromatic = 1u << 9,
  Cyclic = 1u << 10,
  Small = 1u << 11,
  Medium = 1u << 12,
  Large = 1u << 13,
  Buried = 1u << 14,
  Purine = 1u << 15,
  Pyrimidine = 1u << 16,
};

std::uint32_t residueClasses(const QString& residueName);

struct Residue {
  QString name;
  int number = 0;
  QString chain;
  Structure structure = Structure::None;
  std::uint32_t classes = 0;
  int firstAtom = 0;
  int atomCount = 0;
};

// The members are ordered by their size, so that a million atoms waste no padding.
struct Atom {
  QString name;
  Vec3 pos;
  int serial = 0;
  int element = 0;  // atomic number; 0 when unknown
  float bfactor = 0;
  int residue = 0;  // index into Molecule::residues
  bool hetero = false;
};

struct Bond {
  int a = 0, b = 0;
};

// A COLOR record of a PDB file: an atom mask in the columns of an atom record, where '?'
// stands for any character, and the colour of the atoms it matches.
struct ColourRecord {
  QByteArray atomName;       // 4 columns
  QByteArray residueName;    // 3
  QByteArray chain;          // 1
  QByteArray residueNumber;  // 4
  QRgb colour = 0;
};

struct UnitCell {
  double a = 0, b = 0, c = 0, alpha = 90, beta = 90, gamma = 90;
};

// A symmetry operator of the crystal on fractional coordinates: the rotation times the point,
// plus the shift.
struct SymmetryOperator {
  std::array<std::array<double, 3>, 3> rotation{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  Vec3 shift;
};

struct Molecule {
  QString name;
  QString path;
  QString format;  // the format word it was loaded with
  std::vector<Atom> atoms;
  std::vector<Residue> residues;  // atoms of a residue are consecutive
  std::vector<Bond> bonds;
  std::optional<UnitCell> cell;
  // The crystal's symmetry operators, the identity among them; empty where the file gives none.
  std::vector<SymmetryOperator> symmetry;
  // The atoms are the sites of a small-molecule crystal's asymmetric unit, each placed by the
  // operators on its own; otherwise they form a model that the operators copy whole.
  bool crystalSites = false;
  std::vector<ColourRecord> colourRecords;  // in the file's order
  // The atoms that backbones and ribbons run through (see traceRuns), set by finishMolecule.
  std::vector<std::vector<int>> traces;

  bool hasChains() const;
  const Residue& residueOf(int atom) const { return residues[atoms[atom].residue]; }
  // The atom as the selection language writes it, for example "GLY12:A.CA" or "HOH301.O".
  QString atomExpression(int atom) const;
  // The residue as the selection language writes it, for example "GLY12:A".
  QString groupExpression(const Residue& residue) const;
};

// Element data by atomic number; symbols are matched without regard to case.
int elementNumber(const QString& symbol);
QString elementSymbol(int element);
double covalentRadius(int element);
double vanDerWaalsRadius(int element);
QRgb elementColour(int element);

// Atoms sorted into cubic cells, to find neighbours quickly. Only cells that hold atoms are
// kept, in the order of their keys, so empty space costs nothing.
class AtomGrid {
 public:
  // Cells are no smaller than `reach`, so neighbours within it lie in the 27 cells around.
  AtomGrid(const Molecule& molecule, double reach);

  // Calls visit(atom index) for every atom in the cells around p: a superset of the
  // atoms within `reach` of p.
  template <typename Visit>
  void forNear(const Vec3& p, Visit&& visit) const {
    constexpr long long span = 1;
    const Cell c = cellOf(p);
    for (long long z = std::max(0LL, c.z - span); z <= std::min(nz_ - 1, c.z + span); ++z)
      for (long long y = std::max(0LL, c.y - span); y <= std::min(ny_ - 1, c.y + span); ++y) {
        const auto first =
            std::lower_bound(keys_.begin(), keys_.end(), key(std::max(0LL, c.x - span), y, z));
        const std::uint32_t last = key(std::min(nx_ - 1, c.x + span), y, z);
        for (auto it = first; it != keys_.end() && *it <= last; ++it) {
          const std::size_t q = std::size_t(it - keys_.begin());
          for (int k = begin_[q]; k < begin_[q + 1]; ++k) visit(order_[k]);
        }
      }
  }

  // Calls visit(i, j, squared distance) once for every pair of atoms in the same or in
  // neighbouring cells: a superset of the pairs closer than `reach`.
  template <typename Visit>
  void forPairs(Visit&& visit) const {
    // Besides the cell itself and the next one along x, the rows of three cells that
    // come after it: the other half of the 26 neighbours finds this cell in turn.
    static constexpr int kRows[4][2] = {{1, 0}, {-1, 1}, {0, 1}, {1, 1}};  // y, z offsets
    std::size_t row[4] = {0, 0, 0, 0};  // moves forward only, as the keys grow
    const std::size_t cells = keys_.size();
    const auto pairsBetween = [&](std::size_t a, std::size_t b) {
      for (int k = begin_[a]; k < begin_[a + 1]; ++k)
        for (int l = (a == b ? k + 1 : begin_[b]); l < begin_[b + 1]; ++l)
          visit(order_[k], order_[l], distance2(k, l));
    };
    for (std::size_t c = 0; c < cells; ++c) {
      const std::uint32_t own = keys_[c];
      const auto [x, y, z] = cells_[c];
      pairsBetween(c, c);
      if (c + 1 < cells && keys_[c + 1] == own + 1 && x + 1 < nx_) pairsBetween(c, c + 1);
      for (int r = 0; r < 4; ++r) {
        const long long ny = y + kRows[r][0], nz = z + kRows[r][1];
        if (ny < 0 || ny >= ny_ || nz >= nz_) continue;
        const std::uint32_t lo = key(std::max(0LL, x - 1), ny, nz);
        const std::uint32_t hi = key(std::min(nx_ - 1, x + 1), ny, nz);
        while (row[r] < cells && keys_[row[r]] < lo) ++row[r];
        for (std::size_t q = row[r]; q < cells && keys_[q] <= hi; ++q) pairsBetween(c, q);
      }
    }
  }

 private:
  struct Cell {
    long long x, y, z;
  };
  // Clamped while still a double, so that no position, however far or not a number at all,
  // converts out of range.
  static long long along(double offset, double cell, long long n) {
    const double c = offset / cell;
    return c >= 0 ? (long long)std::min(c, double(n - 1)) : 0;
  }
  Cell cellOf(const Vec3& p) const {
    return {along(p.x - lo_.x, cell_, nx_), along(p.y - lo_.y, cell_, ny_),
            along(p.z - lo_.z, cell_, nz_)};
  }
  std::uint32_t key(long long x, long long y, long long z) const {
    return std::uint32_t((z * ny_ + y) * nx_ + x);
  }
  double distance2(int k, int l) const {
    const Vec3 d = sorted_[k] - sorted_[l];
    return d.dot(d);
  }

  Vec3 lo_;
  double cell_ = 1;
  long long nx_ = 1, ny_ = 1, nz_ = 1;
  std::vector<std::uint32_t> keys_;  // the occupied cells' keys, ascending
  std::vector<Cell> cells_;          // and where they lie
  std::vector<int> begin_;           // where each occupied cell begins in order_, plus the end
  std::vector<int> order_;           // atom indices, cell by cell
  std::vector<Vec3> sorted_;         // their positions, in the same order
};

// Drops repeated bonds, such as a double bond that a file lists twice.
void removeDuplicateBonds(Molecule& molecule);

// Adds the bonds that covalent radii imply to those the file gave; a pair the file gave too is
// then listed twice, which removeDuplicateBonds drops.
void addDistanceBonds(Molecule& molecule);

// The atoms a backbone or ribbon runs through: alpha carbons of amino acids, phosphates of
// nucleotides, each run broken where the chain breaks. Reads the residue classes.
std::vector<std::vector<int>> traceRuns(const Molecule& molecule);

// Sets the residue classes and the traces; every reader calls it last.
void finishMolecule(Molecule& molecule);

}  // namespace vorlix
