#pragma once

#include <QRgb>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorlix {

struct Vec3 {
    double x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3 &o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3 &o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    double dot(const Vec3 &o) const { return x * o.x + y * o.y + z * o.z; }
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

std::uint32_t residueClasses(const QString &residueName);

struct Residue {
    QString name;
    int number = 0;
    QString chain;
    Structure structure = Structure::None;
    std::uint32_t classes = 0;
    int firstAtom = 0;
    int atomCount = 0;
};

struct Atom {
    int serial = 0;
    QString name;
    int element = 0; // atomic number; 0 when unknown
    Vec3 pos;
    float bfactor = 0;
    bool hetero = false;
    int residue = 0; // index into Molecule::residues
};

struct Bond {
    int a = 0, b = 0;
};

struct UnitCell {
    double a = 0, b = 0, c = 0, alpha = 90, beta = 90, gamma = 90;
};

struct Molecule {
    QString name;
    QString path;
    QString format; // the format word it was loaded with
    std::vector<Atom> atoms;
    std::vector<Residue> residues; // atoms of a residue are consecutive
    std::vector<Bond> bonds;
    std::optional<UnitCell> cell;

    bool hasChains() const;
    const Residue &residueOf(int atom) const { return residues[atoms[atom].residue]; }
    // The atom as the selection language writes it, for example "GLY12:A.CA" or "HOH301.O".
    QString atomExpression(int atom) const;
    // The residue as the selection language writes it, for example "GLY12:A".
    QString groupExpression(const Residue &residue) const;
};

// Element data by atomic number; symbols are matched without regard to case.
int elementNumber(const QString &symbol);
QString elementSymbol(int element);
double covalentRadius(int element);
double vanDerWaalsRadius(int element);
QRgb elementColour(int element);

// Atoms sorted into cubic cells, to find the neighbours of a point quickly.
class AtomGrid {
public:
    // Cells are no smaller than `reach`, so neighbours within it lie in the 27 cells around.
    AtomGrid(const Molecule &molecule, double reach);

    // Calls visit(atom index) for every atom in the cells around p: a superset of the
    // atoms within `reach` of p.
    template <typename Visit>
    void forNear(const Vec3 &p, Visit &&visit) const
    {
        int cx, cy, cz;
        cellOf(p, cx, cy, cz);
        for (int z = std::max(0, cz - 1); z <= std::min(m_nz - 1, cz + 1); ++z)
            for (int y = std::max(0, cy - 1); y <= std::min(m_ny - 1, cy + 1); ++y)
                for (int x = std::max(0, cx - 1); x <= std::min(m_nx - 1, cx + 1); ++x) {
                    const int c = (z * m_ny + y) * m_nx + x;
                    for (int k = m_start[c]; k < m_start[c + 1]; ++k)
                        visit(m_order[k]);
                }
    }

private:
    void cellOf(const Vec3 &p, int &cx, int &cy, int &cz) const;

    Vec3 m_lo;
    double m_cell = 1;
    int m_nx = 1, m_ny = 1, m_nz = 1;
    std::vector<int> m_start; // first entry of each cell in m_order, plus the end
    std::vector<int> m_order;
};

// Adds the bonds that covalent radii imply, keeping those the file gave and never doubling one.
void addDistanceBonds(Molecule &molecule);

// Sets residue classes and drops duplicate bonds; every reader calls it last.
void finishMolecule(Molecule &molecule);

} // namespace vorlix
