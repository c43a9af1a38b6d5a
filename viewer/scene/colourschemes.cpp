// SPDX-License-Identifier: BSD-3-Clause
#include "scene/colourschemes.h"

#include <QColor>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace vorlix {

namespace {

QRgb hueColour(double fraction) {
  return QColor::fromHsvF(std::clamp(fraction, 0.0, 1.0) * 240.0 / 360.0, 1, 1).rgb();
}

QRgb aminoColour(const QString& name) {
  static const QHash<QString, QRgb> colours = {
      {"ASP", qRgb(230, 10, 10)},   {"GLU", qRgb(230, 10, 10)},   {"LYS", qRgb(20, 90, 255)},
      {"ARG", qRgb(20, 90, 255)},   {"HIS", qRgb(130, 130, 210)}, {"PHE", qRgb(50, 50, 170)},
      {"TYR", qRgb(50, 50, 170)},   {"TRP", qRgb(180, 90, 180)},  {"GLY", qRgb(235, 235, 235)},
      {"ALA", qRgb(200, 200, 200)}, {"CYS", qRgb(230, 230, 0)},   {"MET", qRgb(230, 230, 0)},
      {"SER", qRgb(250, 150, 0)},   {"THR", qRgb(250, 150, 0)},   {"ASN", qRgb(0, 220, 220)},
      {"GLN", qRgb(0, 220, 220)},   {"LEU", qRgb(15, 130, 15)},   {"VAL", qRgb(15, 130, 15)},
      {"ILE", qRgb(15, 130, 15)},   {"PRO", qRgb(220, 150, 130)}};
  return colours.value(name.toUpper(), qRgb(190, 160, 110));
}

// Every residue type its own hue, nucleotides after the amino acids.
QRgb shapelyColour(const QString& name) {
  static const QStringList order = {"ALA", "ARG", "ASN", "ASP", "CYS", "GLN", "GLU", "GLY",
                                    "HIS", "ILE", "LEU", "LYS", "MET", "PHE", "PRO", "SER",
                                    "THR", "TRP", "TYR", "VAL", "A",   "C",   "G",   "T",
                                    "U",   "DA",  "DC",  "DG",  "DT"};
  const qsizetype i = order.indexOf(name.toUpper());
  if (i < 0) return qRgb(255, 100, 200);
  return QColor::fromHsvF(std::fmod(i * 0.618034, 1.0), 0.75, 0.95).rgb();
}

void paintCpk(const Molecule& m, std::vector<QRgb>& out) {
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = elementColour(m.atoms[i].element);
}

void paintAmino(const Molecule& m, std::vector<QRgb>& out) {
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = aminoColour(m.residueOf(int(i)).name);
}

void paintShapely(const Molecule& m, std::vector<QRgb>& out) {
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = shapelyColour(m.residueOf(int(i)).name);
}

// Along the polymer of each chain from blue at its first residue to red at its last; waters,
// ions and ligands, often listed after the polymer or apart from it, take their element colours
// instead of stretching the gradient.
void paintGroup(const Molecule& m, std::vector<QRgb>& out) {
  QHash<QString, std::vector<const Residue*>> polymer;
  for (const Residue& res : m.residues) {
    if (res.classes & (Protein | Nucleic)) {
      polymer[res.chain].push_back(&res);
    } else {
      for (int a = res.firstAtom; a < res.firstAtom + res.atomCount; ++a)
        out[a] = elementColour(m.atoms[a].element);
    }
  }
  for (const std::vector<const Residue*>& chain : std::as_const(polymer)) {
    const std::size_t count = chain.size();
    for (std::size_t k = 0; k < count; ++k) {
      const QRgb c = hueColour(count > 1 ? 1.0 - double(k) / double(count - 1) : 1.0);
      for (int a = chain[k]->firstAtom; a < chain[k]->firstAtom + chain[k]->atomCount; ++a)
        out[a] = c;
    }
  }
}

// The colour of the k-th of `count` chains. Up to kChainHues chains take hues evenly spread
// round the circle, each far from the one before; more chains come in further rings of the
// same hues, each ring darker and, every other one, more saturated, so that no two chains share
// a colour however many there are.
QRgb chainColour(int k, int count) {
  constexpr int kChainHues = 30;
  const int hues = std::clamp(count, 1, kChainHues);
  const int rings = (count + hues - 1) / hues;
  // A step coprime to the number of hues, near its golden section, visits every hue once.
  int step = std::max(1, int(std::lround(hues * 0.382)));
  while (std::gcd(step, hues) != 1) ++step;
  const int ring = k / hues;
  const double hue = std::fmod(double((k % hues) * step % hues) / hues + 0.1, 1.0);
  const double value = rings > 1 ? 1.0 - 0.5 * ring / (rings - 1) : 1.0;
  const double saturation = ring % 2 ? 1.0 : 0.7;
  return QColor::fromHsvF(hue, saturation, value).rgb();
}

void paintChain(const Molecule& m, std::vector<QRgb>& out) {
  // Chains in the order they first appear.
  QHash<QString, int> index;
  std::vector<int> chainOf(m.residues.size());
  for (std::size_t r = 0; r < m.residues.size(); ++r) {
    auto it = index.find(m.residues[r].chain);
    if (it == index.end()) it = index.insert(m.residues[r].chain, int(index.size()));
    chainOf[r] = *it;
  }
  std::vector<QRgb> colours(std::size_t(index.size()));
  for (int k = 0; k < int(colours.size()); ++k)
    colours[std::size_t(k)] = chainColour(k, index.size());
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = colours[std::size_t(chainOf[std::size_t(m.atoms[i].residue)])];
}

void paintStructure(const Molecule& m, std::vector<QRgb>& out) {
  for (std::size_t i = 0; i < out.size(); ++i) {
    switch (m.residueOf(int(i)).structure) {
      case Structure::Helix:
        out[i] = qRgb(255, 0, 128);
        break;
      case Structure::Sheet:
        out[i] = qRgb(255, 200, 0);
        break;
      case Structure::Turn:
        out[i] = qRgb(96, 128, 255);
        break;
      case Structure::None:
        out[i] = qRgb(255, 255, 255);
        break;
    }
  }
}

// The coldest atoms blue, the hottest red.
void paintTemperature(const Molecule& m, std::vector<QRgb>& out) {
  float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
  for (const Atom& a : m.atoms) {
    lo = std::min(lo, a.bfactor);
    hi = std::max(hi, a.bfactor);
  }
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = hueColour(hi > lo ? 1.0 - (m.atoms[i].bfactor - lo) / (hi - lo) : 1.0);
}

struct Scheme {
  const char* name;
  void (*paint)(const Molecule&, std::vector<QRgb>&);
};

// Every scheme, by its name.
constexpr Scheme kSchemes[] = {
    {"cpk", paintCpk},
    {"amino", paintAmino},
    {"shapely", paintShapely},
    {"group", paintGroup},
    {"chain", paintChain},
    {"structure", paintStructure},
    {"temperature", paintTemperature},
};

}  // namespace

const QStringList& colourSchemes() {
  static const QStringList names = [] {
    QStringList n;
    for (const Scheme& s : kSchemes) n << QLatin1String(s.name);
    return n;
  }();
  return names;
}

std::vector<QRgb> schemeColours(const Molecule& m, const QString& scheme) {
  for (const Scheme& s : kSchemes)
    if (scheme.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
      std::vector<QRgb> out(m.atoms.size());
      s.paint(m, out);
      return out;
    }
  return {};
}

}  // namespace vorlix
