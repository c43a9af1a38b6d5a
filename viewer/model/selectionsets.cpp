// SPDX-License-Identifier: BSD-3-Clause
#include "model/selectionnode.h"

#include <QStringList>

namespace vorlix::selecting {

// Without recursion: on a mismatch the last '*' takes one more character.
bool globMatch(QStringView pattern, QStringView text) {
  // star is the place of the last '*' seen, or -1, and resume is where its run ends in the text.
  // For "*A" against "CAA" the star takes nothing, then "C", then "CA", after which the last A
  // matches.
  qsizetype p = 0, t = 0, star = -1, resume = 0;
  while (t < text.size()) {
    // Tested before the plain comparison, so a star in the pattern is a wildcard even where the
    // text holds a star too.
    if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
      star = p++;
      resume = t;
    } else if (p < pattern.size() &&
               (pattern[p] == QLatin1Char('?') || pattern[p].toUpper() == text[t].toUpper())) {
      ++p;
      ++t;
    } else if (star >= 0) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
  // Pattern left over here means that the text was too short. An empty pattern matches only an
  // empty text, so callers that take empty as "any" test for it themselves.
  return p == pattern.size();
}

// The link to DNA goes one way: "a" matches A and DA, but "DA" does not match A.
bool residueNameMatches(const QString& pattern, const QString& name) {
  if (pattern.isEmpty() || globMatch(pattern, name)) return true;
  // The nucleotide letters also name the DNA residues: "t" is DT as well.
  return pattern.size() == 1 && QStringLiteral("ACGTUacgtu").contains(pattern) &&
         name.size() == 2 && name.front().toUpper() == QLatin1Char('D') &&
         name.back().toUpper() == pattern.front().toUpper();
}

namespace {

bool isProteinBackbone(const QString& name) {
  return name == QLatin1String("N") || name == QLatin1String("CA") || name == QLatin1String("C") ||
         name == QLatin1String("O") || name == QLatin1String("OXT");
}

// Taken by value, since the name is rewritten: "C5*" and "C5'" are two spellings of one atom. The
// phosphate oxygens are listed under both of their names, such as OP1 and O1P.
bool isNucleicBackbone(QString name) {
  name.replace(QLatin1Char('*'), QLatin1Char('\''));
  static const QStringList names = {"P",   "OP1", "OP2", "O1P", "O2P",
                                    "O5'", "C5'", "C4'", "C3'", "O3'"};
  return names.contains(name);
}

// The bits are set by finishMolecule, which must have run for the class sets to be right.
std::uint32_t classesOf(const Molecule& m, const Atom& a) { return m.residues[a.residue].classes; }

// A residue passes with at least one bit of any and no bit of none. The masks are captured by
// value because the test outlives this call.
AtomTest residueTest(std::uint32_t any, std::uint32_t none = 0) {
  return [any, none](const Molecule& m, const Atom& a) {
    const std::uint32_t c = classesOf(m, a);
    return (c & any) != 0 && (c & none) == 0;
  };
}

AtomTest structureTest(Structure s) {
  return [s](const Molecule& m, const Atom& a) { return m.residues[a.residue].structure == s; };
}

}  // namespace

// Built on the first call and shared from then on. The keys must be lower case, since parseWord
// looks up the lower-cased word.
const QHash<QString, AtomTest>& namedSets() {
  static const QHash<QString, AtomTest> sets = [] {
    QHash<QString, AtomTest> s;
    s.insert("protein", residueTest(Protein));
    s.insert("amino", residueTest(Protein));
    s.insert("nucleic", residueTest(Nucleic));
    s.insert("water", residueTest(Water));
    s.insert("solvent", residueTest(Water | Ion));
    s.insert("hetero", [](const Molecule&, const Atom& a) { return a.hetero; });
    // Hetero atoms whose residue has none of these four classes. MSE is classed as Protein, so its
    // hetero atoms are in "hetero" but not in "ligand".
    s.insert("ligand", [](const Molecule& m, const Atom& a) {
      return a.hetero && (classesOf(m, a) & (Water | Ion | Protein | Nucleic)) == 0;
    });
    s.insert("hydrogen", [](const Molecule&, const Atom& a) { return a.element == 1; });
    // The class test keeps out calcium ions, whose atom may also be named CA: a residue of that
    // name is classed as Ion.
    s.insert("alpha", [](const Molecule& m, const Atom& a) {
      return (classesOf(m, a) & Protein) && a.name == QLatin1String("CA");
    });
    s.insert("backbone", [](const Molecule& m, const Atom& a) {
      const std::uint32_t c = classesOf(m, a);
      return ((c & Protein) && isProteinBackbone(a.name)) ||
             ((c & Nucleic) && isNucleicBackbone(a.name));
    });
    s.insert("helix", structureTest(Structure::Helix));
    s.insert("sheet", structureTest(Structure::Sheet));
    s.insert("turn", structureTest(Structure::Turn));
    s.insert("hydrophobic", residueTest(Hydrophobic));
    s.insert("polar", residueTest(Polar));
    s.insert("charged", residueTest(Acidic | Basic));
    // Defined by exclusion within the protein residues, as are "acyclic" and "surface", so water
    // is in none of the three.
    s.insert("neutral", residueTest(Protein, Acidic | Basic));
    s.insert("acidic", residueTest(Acidic));
    s.insert("basic", residueTest(Basic));
    s.insert("aliphatic", residueTest(Aliphatic));
    s.insert("aromatic", residueTest(Aromatic));
    s.insert("cyclic", residueTest(Cyclic));
    s.insert("acyclic", residueTest(Protein, Cyclic));
    s.insert("large", residueTest(Large));
    s.insert("medium", residueTest(Medium));
    s.insert("small", residueTest(Small));
    s.insert("buried", residueTest(Buried));
    s.insert("surface", residueTest(Protein, Buried));
    s.insert("purine", residueTest(Purine));
    s.insert("pyrimidine", residueTest(Pyrimidine));
    s.insert("pyramidine", residueTest(Pyrimidine));  // the older spelling
    return s;
  }();
  return sets;
}

}  // namespace vorlix::selecting
