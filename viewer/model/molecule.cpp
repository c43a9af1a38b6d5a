// SPDX-License-Identifier: BSD-3-Clause
#include "model/molecule.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vorlix {

// Supplies the element and residue lookups and the geometry that turns bare atoms into a bonded
// molecule. Residue names map to class bits and element numbers to radii and colours, with
// defaults for elements the tables leave out. AtomGrid sorts the atoms into cells once, and
// addDistanceBonds then walks its neighbouring pairs and compares each distance with the covalent
// radii. Those bonds are appended to the ones already present, so removeDuplicateBonds has to run
// after it to merge repeats. finishMolecule fills in the residue classes first and the traces
// second, because the traces are derived from the classes.
double Vec3::length() const { return std::sqrt(dot(*this)); }

namespace {

// Symbols by atomic number, index 0 unused.
constexpr std::array<const char*, 104> kSymbols = {
    "",   "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
    "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu",
    "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru",
    "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr",
    "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",
    "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No"};

// Covalent radii in ångströms up to radon; heavier elements use the fallback.
constexpr std::array<double, 87> kCovalent = {
    0.00, 0.31, 0.28, 1.28, 0.96, 0.84, 0.76, 0.71, 0.66, 0.57, 0.58, 1.66, 1.41, 1.21, 1.11,
    1.07, 1.05, 1.02, 1.06, 2.03, 1.76, 1.70, 1.60, 1.53, 1.39, 1.39, 1.32, 1.26, 1.24, 1.32,
    1.22, 1.22, 1.20, 1.19, 1.20, 1.20, 1.16, 2.20, 1.95, 1.90, 1.75, 1.64, 1.54, 1.47, 1.46,
    1.42, 1.39, 1.45, 1.44, 1.42, 1.39, 1.39, 1.38, 1.39, 1.40, 2.44, 2.15, 2.07, 2.04, 2.03,
    2.01, 1.99, 1.98, 1.98, 1.96, 1.94, 1.92, 1.92, 1.89, 1.90, 1.87, 1.87, 1.75, 1.70, 1.62,
    1.51, 1.44, 1.41, 1.36, 1.36, 1.32, 1.45, 1.46, 1.48, 1.40, 1.50, 1.50};

// Also decides bonding: two atoms of unknown element bond up to 1.5 + 1.5 + 0.4 = 3.4 Å apart.
constexpr double kFallbackCovalent = 1.5;
constexpr double kFallbackVanDerWaals = 2.0;
// Bonded atoms may lie this much further apart than their radii add up to.
constexpr double kBondTolerance = 0.4;
// Atoms this close or closer are taken as overlapping rather than bonded, for example two copies
// of one atom at the same spot.
constexpr double kShortestBond = 0.4;

// Keys must be in upper case, since residueClasses converts the name it looks up. A later insert
// under an existing key would replace its classes, not add to them.
QHash<QString, std::uint32_t> makeResidueTable() {
  constexpr std::uint32_t P = Protein;
  // Each amino acid with its chemistry and size; "buried" residues are the hydrophobic ones
  // that usually sit inside a folded protein, all others count as surface residues.
  QHash<QString, std::uint32_t> t = {
      {"ALA", P | Hydrophobic | Aliphatic | Small | Buried},
      {"ARG", P | Basic | Polar | Large},
      {"ASN", P | Polar | Medium},
      {"ASP", P | Acidic | Polar | Medium},
      {"CYS", P | Polar | Medium | Buried},
      {"GLN", P | Polar | Large},
      {"GLU", P | Acidic | Polar | Large},
      {"GLY", P | Hydrophobic | Aliphatic | Small},
      {"HIS", P | Basic | Polar | Aromatic | Cyclic | Large},
      {"ILE", P | Hydrophobic | Aliphatic | Large | Buried},
      {"LEU", P | Hydrophobic | Aliphatic | Large | Buried},
      {"LYS", P | Basic | Polar | Large},
      {"MET", P | Hydrophobic | Large | Buried},
      {"PHE", P | Hydrophobic | Aromatic | Cyclic | Large | Buried},
      {"PRO", P | Hydrophobic | Cyclic | Medium},
      {"SER", P | Polar | Small},
      {"THR", P | Polar | Medium},
      {"TRP", P | Hydrophobic | Aromatic | Cyclic | Large | Buried},
      {"TYR", P | Polar | Aromatic | Cyclic | Large},
      {"VAL", P | Hydrophobic | Aliphatic | Medium | Buried},
      {"MSE", P | Hydrophobic | Large | Buried},
      {"ASX", P | Polar | Medium},
      {"GLX", P | Polar | Large},
  };
  for (const char* name : {"A", "G", "DA", "DG", "I", "DI"})
    t.insert(QLatin1String(name), Nucleic | Purine);
  for (const char* name : {"C", "T", "U", "DC", "DT", "DU"})
    t.insert(QLatin1String(name), Nucleic | Pyrimidine);
  for (const char* name : {"HOH", "WAT", "H2O", "DOD", "TIP", "TIP3", "SOL"})
    t.insert(QLatin1String(name), Water);
  // These are residue names, so "CA" here is a calcium ion and not an alpha carbon, which is an
  // atom name.
  for (const char* name : {"SO4", "PO4", "CL", "NA", "K", "BR", "IOD", "NH4", "NO3", "MG", "CA"})
    t.insert(QLatin1String(name), Ion);
  return t;
}

}  // namespace

// The table is built on the first call and only read afterwards. Case is ignored but blanks around
// the name are not, and a name outside the table gives 0, which means no class at all.
std::uint32_t residueClasses(const QString& residueName) {
  static const QHash<QString, std::uint32_t> table = makeResidueTable();
  return table.value(residueName.toUpper(), 0);
}

bool Molecule::hasChains() const {
  return std::any_of(residues.begin(), residues.end(),
                     [](const Residue& r) { return !r.chain.trimmed().isEmpty(); });
}

QString Molecule::groupExpression(const Residue& residue) const {
  QString text = residue.name + QString::number(residue.number);
  if (hasChains() && !residue.chain.trimmed().isEmpty()) text += QLatin1Char(':') + residue.chain;
  return text;
}

// The index is not checked: it must lie within atoms, and that atom's residue index within
// residues.
QString Molecule::atomExpression(int atom) const {
  return groupExpression(residueOf(atom)) + QLatin1Char('.') + atoms[atom].name;
}

// Inverts kSymbols once, with upper-case keys, so that "FE", "Fe" and " fe" all give 26.
int elementNumber(const QString& symbol) {
  static const QHash<QString, int> numbers = [] {
    QHash<QString, int> h;
    for (int i = 1; i < int(kSymbols.size()); ++i)
      h.insert(QString::fromLatin1(kSymbols[i]).toUpper(), i);
    h.insert(QStringLiteral("D"), 1);  // deuterium draws and selects as hydrogen
    return h;
  }();
  return numbers.value(symbol.trimmed().toUpper(), 0);
}

QString elementSymbol(int element) {
  if (element <= 0 || element >= int(kSymbols.size())) return QStringLiteral("X");
  return QString::fromLatin1(kSymbols[element]);
}

// This table ends before the symbols do: element 87 has the symbol Fr but gets the fallback radius
// here.
double covalentRadius(int element) {
  if (element <= 0 || element >= int(kCovalent.size())) return kFallbackCovalent;
  return kCovalent[element];
}

double vanDerWaalsRadius(int element) {
  switch (element) {
    case 1:
      return 1.10;
    case 6:
      return 1.70;
    case 7:
      return 1.55;
    case 8:
      return 1.52;
    case 9:
      return 1.47;
    case 15:
      return 1.80;
    case 16:
      return 1.80;
    case 17:
      return 1.75;
    case 35:
      return 1.85;
    case 53:
      return 1.98;
    case 11:
      return 2.27;
    case 12:
      return 1.73;
    case 19:
      return 2.75;
    case 30:
      return 1.39;
    case 29:
      return 1.40;
    default:
      return kFallbackVanDerWaals;
  }
}

// Colours are not unique to an element: fluorine and chlorine share one green, phosphorus and iron
// one orange. Unlisted elements, 0 included, come out pink.
QRgb elementColour(int element) {
  switch (element) {
    case 1:
      return qRgb(255, 255, 255);
    case 6:
      return qRgb(200, 200, 200);
    case 7:
      return qRgb(143, 143, 255);
    case 8:
      return qRgb(240, 0, 0);
    case 16:
      return qRgb(255, 200, 50);
    case 15:
      return qRgb(255, 165, 0);
    case 9:
    case 17:
      return qRgb(0, 255, 0);
    case 35:
      return qRgb(165, 42, 42);
    case 53:
      return qRgb(160, 32, 240);
    case 11:
      return qRgb(0, 0, 255);
    case 12:
      return qRgb(34, 139, 34);
    case 20:
    case 22:
    case 24:
    case 25:
    case 13:
      return qRgb(128, 128, 144);
    case 26:
      return qRgb(255, 165, 0);
    case 29:
    case 30:
    case 28:
      return qRgb(165, 42, 42);
    default:
      return qRgb(255, 20, 147);
  }
}

// The steps depend on each other: cellOf needs the corner, cell size and cell counts, and the sort
// needs the keys made from them. Afterwards keys_, cells_ and begin_ run parallel by occupied
// cell, and order_ and sorted_ by atom.
AtomGrid::AtomGrid(const Molecule& molecule, double reach) {
  const auto& atoms = molecule.atoms;
  const int n = int(atoms.size());
  // The box of the finite positions; others fall into the cells at its faces.
  bool first = true;
  Vec3 hi;
  for (const Atom& a : atoms) {
    const Vec3& p = a.pos;
    // An infinite coordinate would stretch the box without limit, and a NaN in the first atom
    // would stay in lo_, as every comparison with it is false.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
    if (first) lo_ = hi = p;
    first = false;
    lo_ = {std::min(lo_.x, p.x), std::min(lo_.y, p.y), std::min(lo_.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  // The lower bound keeps a reach of zero from causing a division by zero below.
  cell_ = std::max(reach, 0.1);
  // Counted in doubles: an extent too large for an integer, or beyond a double at all,
  // only makes the cells larger. Keys must fit 32 bits.
  const auto cells = [this](double lo, double hi) {
    const double extent = hi - lo;
    return std::floor((std::isfinite(extent) ? extent : std::numeric_limits<double>::max()) /
                      cell_) +
           1;
  };
  while (cells(lo_.x, hi.x) * cells(lo_.y, hi.y) * cells(lo_.z, hi.z) > 4e9) cell_ *= 2;
  // Read only after the loop has settled cell_. The product is now at most 4e9, below 2^32 =
  // 4,294,967,296, so key() cannot wrap.
  nx_ = (long long)cells(lo_.x, hi.x);
  ny_ = (long long)cells(lo_.y, hi.y);
  nz_ = (long long)cells(lo_.z, hi.z);

  // A radix sort of the atoms by cell key, eleven bits at a time; each entry holds the
  // key in its upper half and the atom index in its lower.
  std::vector<std::uint64_t> entries(n), spare(n);
  for (int i = 0; i < n; ++i) {
    const Cell c = cellOf(atoms[i].pos);
    entries[i] = std::uint64_t(key(c.x, c.y, c.z)) << 32 | std::uint32_t(i);
  }
  // The cell count is one more than the highest key, so it bounds the digits worth sorting. With
  // 3000 cells, 3000 >> 11 is 1 and 3000 >> 22 is 0, which makes two passes.
  const std::uint64_t largest = std::uint64_t(nx_) * std::uint64_t(ny_) * std::uint64_t(nz_);
  constexpr int kBits = 11;
  constexpr std::uint64_t kDigit = (1u << kBits) - 1;
  for (int shift = 0; (largest >> shift) != 0; shift += kBits) {
    // Counts are stored one slot up, so the running sum leaves in count[d] the place where digit d
    // begins. Digits 1, 0, 1 give starts 0 and 1 for digits 0 and 1. Entries with equal digits
    // keep their order, which later passes rely on to preserve the earlier ones.
    std::array<int, (1 << kBits) + 1> count{};
    for (const std::uint64_t e : entries) ++count[((e >> (32 + shift)) & kDigit) + 1];
    for (std::size_t d = 1; d < count.size(); ++d) count[d] += count[d - 1];
    for (const std::uint64_t e : entries) spare[count[(e >> (32 + shift)) & kDigit]++] = e;
    entries.swap(spare);
  }
  order_.resize(n);
  sorted_.resize(n);
  for (int k = 0; k < n; ++k) {
    const std::uint32_t cellKey = std::uint32_t(entries[k] >> 32);
    const int atom = int(entries[k] & 0xffffffffu);
    // The test for k == 0 must come first, as keys_ is still empty then. Sorted keys 5, 5, 9 give
    // keys_ {5, 9} and, with the end added below, begin_ {0, 2, 3}.
    if (k == 0 || cellKey != keys_.back()) {
      keys_.push_back(cellKey);
      cells_.push_back(cellOf(atoms[atom].pos));
      begin_.push_back(k);
    }
    order_[k] = atom;
    sorted_[k] = atoms[atom].pos;
  }
  // Closes the last cell, so begin_[q + 1] exists for every occupied cell q. Without atoms this is
  // the sole entry.
  begin_.push_back(n);
}

void addDistanceBonds(Molecule& molecule) {
  const auto& atoms = molecule.atoms;
  std::vector<float> radius(atoms.size());
  double largest = 0;
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    radius[i] = float(covalentRadius(atoms[i].element));
    largest = std::max(largest, double(radius[i]));
  }
  // No pair can have a larger limit than two atoms of the largest radius present, so the grid
  // misses no possible bond.
  const double reach = 2 * largest + kBondTolerance;
  const AtomGrid grid(molecule, reach);
  std::vector<Bond> found;
  // Only a starting guess of 1.1 bonds per atom; the vector grows if there are more.
  found.reserve(atoms.size() * 11 / 10);
  grid.forPairs([&](int i, int j, double d2) {
    // Most pairs are too far apart for any bond; they are dropped before the radii
    // are looked up.
    if (d2 >= reach * reach) return;
    // For carbon and nitrogen this is 0.76 + 0.71 + 0.4 = 1.87 Å, so a pair 1.33 Å apart bonds and
    // one 2.4 Å apart does not.
    const double limit = radius[i] + radius[j] + kBondTolerance;
    if (d2 >= limit * limit || d2 <= kShortestBond * kShortestBond) return;
    // Hydrogens bond within their own residue only, so that close contacts between
    // residues are not drawn as bonds.
    if ((atoms[i].element == 1 || atoms[j].element == 1) && atoms[i].residue != atoms[j].residue)
      return;
    // The grid hands out pairs in cell order, so i may be the larger index.
    found.push_back({std::min(i, j), std::max(i, j)});
  });
  molecule.bonds.insert(molecule.bonds.end(), found.begin(), found.end());
}

void removeDuplicateBonds(Molecule& molecule) {
  auto& bonds = molecule.bonds;
  // Bonds have no direction: (7, 3) and (3, 7) must both become (3, 7) to compare equal below.
  for (Bond& b : bonds)
    if (b.a > b.b) std::swap(b.a, b.b);
  std::sort(bonds.begin(), bonds.end(),
            [](const Bond& l, const Bond& r) { return l.a != r.a ? l.a < r.a : l.b < r.b; });
  // std::unique drops only neighbouring repeats, hence the sort before it. The bonds stay sorted
  // by atom index, and the file's order is lost.
  bonds.erase(std::unique(bonds.begin(), bonds.end(),
                          [](const Bond& l, const Bond& r) { return l.a == r.a && l.b == r.b; }),
              bonds.end());
}

// Both results are replaced rather than added to, so calling this again after residues or atoms
// change brings them up to date.
void finishMolecule(Molecule& molecule) {
  for (Residue& r : molecule.residues) r.classes = residueClasses(r.name);
  molecule.traces = traceRuns(molecule);
}

}  // namespace vorlix
