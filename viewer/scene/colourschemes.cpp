#include "scene/colourschemes.h"

#include <QColor>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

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

}  // namespace

const QStringList& colourSchemes() {
  static const QStringList names = {"cpk",   "amino",     "shapely",    "group",
                                    "chain", "structure", "temperature"};
  return names;
}

std::vector<QRgb> schemeColours(const Molecule& m, const QString& scheme) {
  std::vector<QRgb> out(m.atoms.size());
  const QString s = scheme.toLower();
  if (s == QLatin1String("cpk")) {
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = elementColour(m.atoms[i].element);
  } else if (s == QLatin1String("amino") || s == QLatin1String("shapely")) {
    for (std::size_t i = 0; i < out.size(); ++i) {
      const QString& name = m.residueOf(int(i)).name;
      out[i] = s == QLatin1String("amino") ? aminoColour(name) : shapelyColour(name);
    }
  } else if (s == QLatin1String("group")) {
    // Along the polymer of each chain from blue at its first residue to red at its last;
    // waters, ions and ligands, often listed after the polymer or apart from it, take their
    // element colours instead of stretching the gradient.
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
  } else if (s == QLatin1String("chain")) {
    QStringList chains;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const QString& chain = m.residueOf(int(i)).chain;
      qsizetype k = chains.indexOf(chain);
      if (k < 0) {
        chains.append(chain);
        k = chains.size() - 1;
      }
      out[i] = QColor::fromHsvF(std::fmod(k * 0.618034 + 0.1, 1.0), 0.7, 1).rgb();
    }
  } else if (s == QLatin1String("structure")) {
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
  } else {
    // Temperature: the coldest atoms blue, the hottest red.
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const Atom& a : m.atoms) {
      lo = std::min(lo, a.bfactor);
      hi = std::max(hi, a.bfactor);
    }
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = hueColour(hi > lo ? 1.0 - (m.atoms[i].bfactor - lo) / (hi - lo) : 1.0);
  }
  return out;
}

}  // namespace vorlix
