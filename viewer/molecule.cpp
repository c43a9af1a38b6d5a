/*
 * Supplies the element and residue tables, the text forms of residues and atoms, and the search
 * that joins atoms by distance. The element number links the element functions: elementNumber
 * derives it from a symbol, and radii and colours are looked up by it, with fallbacks for elements
 * they do not list. addDistanceBonds sorts the atoms into an AtomGrid, so that each is compared
 * with nearby ones only, and appends the pairs it finds to the bonds. finishMolecule must run
 * after that: it sets the residue classes and leaves the bonds sorted, without duplicates.
 */
#include "molecule.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

namespace vorlix {

double Vec3::length() const
{
    return std::sqrt(dot(*this));
}

namespace {

// Symbols by atomic number, index 0 unused.
constexpr std::array<const char *, 104> kSymbols = {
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

// Also used for 0 and negative numbers, which belong to no element.
constexpr double kFallbackCovalent = 1.5;
constexpr double kFallbackVanDerWaals = 2.0;
// Bonded atoms may lie this much further apart than their radii add up to.
constexpr double kBondTolerance = 0.4;
// Two atoms closer than this, for instance at the same place, are not joined.
constexpr double kShortestBond = 0.4;

// Maps upper-case residue names to their class bits, combined in one number. The names are those
// of residues, not atoms: "CA" is the calcium ion and "C" a nucleotide. Inserting a name twice
// would replace its bits, not add to them.
QHash<QString, std::uint32_t> makeResidueTable()
{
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
    for (const char *name : {"A", "G", "DA", "DG", "I", "DI"})
        t.insert(QLatin1String(name), Nucleic | Purine);
    for (const char *name : {"C", "T", "U", "DC", "DT", "DU"})
        t.insert(QLatin1String(name), Nucleic | Pyrimidine);
    for (const char *name : {"HOH", "WAT", "H2O", "DOD", "TIP", "TIP3", "SOL"})
        t.insert(QLatin1String(name), Water);
    for (const char *name : {"SO4", "PO4", "CL", "NA", "K", "BR", "IOD", "NH4", "NO3", "MG", "CA"})
        t.insert(QLatin1String(name), Ion);
    return t;
}

} // namespace

// The table is built on the first call. Names match in any case but are not trimmed. An unlisted
// name gets 0, no class at all, which is what lets a hetero residue count as a ligand.
std::uint32_t residueClasses(const QString &residueName)
{
    static const QHash<QString, std::uint32_t> table = makeResidueTable();
    return table.value(residueName.toUpper(), 0);
}

// A chain name of blanks counts as no chain. The residues are scanned anew at each call, up to the
// first one with a chain.
bool Molecule::hasChains() const
{
    return std::any_of(residues.begin(), residues.end(),
                       [](const Residue &r) { return !r.chain.trimmed().isEmpty(); });
}

// Writes the notation that the selection language reads: name GLY, number 12 and chain A give
// "GLY12:A", and with a blank chain "GLY12".
QString Molecule::groupExpression(const Residue &residue) const
{
    QString text = residue.name + QString::number(residue.number);
    if (hasChains() && !residue.chain.trimmed().isEmpty())
        text += QLatin1Char(':') + residue.chain;
    return text;
}

// Extends the residue's text to, for example, "GLY12:A.CA". The index must be valid, as it is not
// checked here.
QString Molecule::atomExpression(int atom) const
{
    return groupExpression(residueOf(atom)) + QLatin1Char('.') + atoms[atom].name;
}

// Ignores case and outer blanks, so "CA", "Ca" and " ca" all give 20. A text that is no symbol,
// such as "XX", gives 0.
int elementNumber(const QString &symbol)
{
    static const QHash<QString, int> numbers = [] {
        QHash<QString, int> h;
        for (int i = 1; i < int(kSymbols.size()); ++i)
            h.insert(QString::fromLatin1(kSymbols[i]).toUpper(), i);
        h.insert(QStringLiteral("D"), 1); // deuterium draws and selects as hydrogen
        return h;
    }();
    return numbers.value(symbol.trimmed().toUpper(), 0);
}

// "X" is no element's symbol, so elementNumber reads it back as 0.
QString elementSymbol(int element)
{
    if (element <= 0 || element >= int(kSymbols.size()))
        return QStringLiteral("X");
    return QString::fromLatin1(kSymbols[element]);
}

double covalentRadius(int element)
{
    if (element <= 0 || element >= int(kCovalent.size()))
        return kFallbackCovalent;
    return kCovalent[element];
}

// Elements without an entry share the fallback, iron as well as number 0.
double vanDerWaalsRadius(int element)
{
    switch (element) {
    case 1: return 1.10;
    case 6: return 1.70;
    case 7: return 1.55;
    case 8: return 1.52;
    case 9: return 1.47;
    case 15: return 1.80;
    case 16: return 1.80;
    case 17: return 1.75;
    case 35: return 1.85;
    case 53: return 1.98;
    case 11: return 2.27;
    case 12: return 1.73;
    case 19: return 2.75;
    case 30: return 1.39;
    case 29: return 1.40;
    default: return kFallbackVanDerWaals;
    }
}

// Some elements share a colour, such as fluorine and chlorine. Number 0 and elements without an
// entry get the last one.
QRgb elementColour(int element)
{
    switch (element) {
    case 1: return qRgb(255, 255, 255);
    case 6: return qRgb(200, 200, 200);
    case 7: return qRgb(143, 143, 255);
    case 8: return qRgb(240, 0, 0);
    case 16: return qRgb(255, 200, 50);
    case 15: return qRgb(255, 165, 0);
    case 9:
    case 17: return qRgb(0, 255, 0);
    case 35: return qRgb(165, 42, 42);
    case 53: return qRgb(160, 32, 240);
    case 11: return qRgb(0, 0, 255);
    case 12: return qRgb(34, 139, 34);
    case 20:
    case 22:
    case 24:
    case 25:
    case 13: return qRgb(128, 128, 144);
    case 26: return qRgb(255, 165, 0);
    case 29:
    case 30:
    case 28: return qRgb(165, 42, 42);
    default: return qRgb(255, 20, 147);
    }
}

// Sorts the atoms into cubic cells no narrower than reach, so that two atoms within reach of each
// other lie at most one cell apart along each axis. The cells reflect the positions at this
// moment; atoms moved later need a new grid.
AtomGrid::AtomGrid(const Molecule &molecule, double reach)
{
    const auto &atoms = molecule.atoms;
    const int n = int(atoms.size());
    Vec3 hi;
    if (n > 0)
        m_lo = hi = atoms[0].pos;
    for (const Atom &a : atoms) {
        m_lo = {std::min(m_lo.x, a.pos.x), std::min(m_lo.y, a.pos.y), std::min(m_lo.z, a.pos.z)};
        hi = {std::max(hi.x, a.pos.x), std::max(hi.y, a.pos.y), std::max(hi.z, a.pos.z)};
    }
    // The cells grow for very sparse coordinates, to bound the memory they take.
    m_cell = std::max(reach, 0.1);
    // The number of cells along one axis, at least one. It reads m_cell at each call, so the loop
    // below sees the grown width.
    auto along = [this](double extent) { return std::max(1, int(extent / m_cell) + 1); };
    // The product is taken in double, as it could overflow an int. For 1000 atoms the bound is
    // 5000 cells: a box of 100 a side with cells of 2 would need 51 * 51 * 51 = 132651, so the
    // width grows to 3, 4.5 and then 6.75, where 15 * 15 * 15 = 3375 fits.
    while (double(along(hi.x - m_lo.x)) * along(hi.y - m_lo.y) * along(hi.z - m_lo.z)
           > 4.0 * n + 1000)
        m_cell *= 1.5;
    m_nx = along(hi.x - m_lo.x);
    m_ny = along(hi.y - m_lo.y);
    m_nz = along(hi.z - m_lo.z);
    // A counting sort of the atoms by cell.
    m_start.assign(std::size_t(m_nx) * m_ny * m_nz + 1, 0);
    std::vector<int> cellIndex(n);
    for (int i = 0; i < n; ++i) {
        int cx, cy, cz;
        cellOf(atoms[i].pos, cx, cy, cz);
        cellIndex[i] = (cz * m_ny + cy) * m_nx + cx;
        // Counted one place further on, so that after the running sum m_start[c] is where cell c
        // begins in m_order and m_start[c + 1] where it ends. Cells with 2, 0 and 3 atoms give 0,
        // 2, 2, 5.
        ++m_start[cellIndex[i] + 1];
    }
    for (std::size_t c = 1; c < m_start.size(); ++c)
        m_start[c] += m_start[c - 1];
    m_order.resize(n);
    // A copy of the starts moves forward as atoms are placed, because m_start itself must stay
    // intact. Within a cell the atoms keep their ascending order.
    std::vector<int> fill(m_start.begin(), m_start.end() - 1);
    for (int i = 0; i < n; ++i)
        m_order[fill[cellIndex[i]]++] = i;
}

// With m_lo.x = 10 and cells of 2, x = 15 falls in cell 2. Clamping gives a point just outside the
// box an edge cell, so that the result can index the grid.
void AtomGrid::cellOf(const Vec3 &p, int &cx, int &cy, int &cz) const
{
    cx = std::clamp(int((p.x - m_lo.x) / m_cell), 0, m_nx - 1);
    cy = std::clamp(int((p.y - m_lo.y) / m_cell), 0, m_ny - 1);
    cz = std::clamp(int((p.z - m_lo.z) / m_cell), 0, m_nz - 1);
}

void addDistanceBonds(Molecule &molecule)
{
    const auto &atoms = molecule.atoms;
    double maxRadius = 0;
    for (const Atom &a : atoms)
        maxRadius = std::max(maxRadius, covalentRadius(a.element));
    // No pair's limit exceeds twice the largest radius plus the tolerance, so this reach misses no
    // bond. With carbon as the largest atom it is 2 * 0.76 + 0.4 = 1.92.
    const AtomGrid grid(molecule, 2 * maxRadius + kBondTolerance);
    std::vector<Bond> found;
    found.reserve(atoms.size() * 11 / 10);
    for (int i = 0; i < int(atoms.size()); ++i) {
        const Atom &a = atoms[i];
        const double ra = covalentRadius(a.element);
        grid.forNear(a.pos, [&](int j) {
            // Takes each pair from its lower atom only, which also leaves out the atom itself and
            // gives bonds with the lower index first.
            if (j <= i)
                return;
            const Atom &b = atoms[j];
            // Hydrogens bond within their own residue only, so that close contacts
            // between residues are not drawn as bonds.
            if ((a.element == 1 || b.element == 1) && a.residue != b.residue)
                return;
            // Carbon and hydrogen, for example, bond below 0.76 + 0.31 + 0.4 = 1.47. Squares are
            // compared below, which spares a square root for each pair.
            const double limit = ra + covalentRadius(b.element) + kBondTolerance;
            const Vec3 d = a.pos - b.pos;
            const double d2 = d.dot(d);
            if (d2 < limit * limit && d2 > kShortestBond * kShortestBond)
                found.push_back({i, j});
        });
    }
    // Bonds already present are kept, so a pair that was there before is now doubled until
    // finishMolecule removes it.
    molecule.bonds.insert(molecule.bonds.end(), found.begin(), found.end());
}

// Call it once residues and bonds are complete, and again after adding to either; a repeated run
// does no harm.
void finishMolecule(Molecule &molecule)
{
    for (Residue &r : molecule.residues)
        r.classes = residueClasses(r.name);
    auto &bonds = molecule.bonds;
    // The order of these steps matters. With the lower index first, 5-2 and 2-5 become the same
    // pair; sorting then brings equal pairs together, which std::unique needs because it compares
    // neighbours only.
    for (Bond &b : bonds)
        if (b.a > b.b)
            std::swap(b.a, b.b);
    std::sort(bonds.begin(), bonds.end(),
              [](const Bond &l, const Bond &r) { return l.a != r.a ? l.a < r.a : l.b < r.b; });
    bonds.erase(std::unique(bonds.begin(), bonds.end(),
                            [](const Bond &l, const Bond &r) { return l.a == r.a && l.b == r.b; }),
                bonds.end());
}

} // namespace vorlix
