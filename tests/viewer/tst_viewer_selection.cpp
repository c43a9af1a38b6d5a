// SPDX-License-Identifier: BSD-3-Clause
// The selection language on a small fixture with three chains, a ligand, an ion, waters and
// hydrogens (tests/viewer/data/fixture.pdb; counts worked out from its residue table), and on
// one whose chains have several characters (chains.cif).

#include "io/readers.h"
#include "model/selection.h"

#include <QTest>

using namespace vorlix;

namespace {

// Checks the selection language by parsing expressions, evaluating them against two loaded
// molecules and comparing how many atoms come out. Both molecules are loaded once, before any test
// runs, and the tests then only read them. Most tests are tables: a data function adds the rows,
// and its partner fetches one row at a time and counts the ones in the resulting mask. The others
// check that the text made for an atom selects it again, that a selection carried through a series
// of commands keeps the right size, and that bad input is refused with a useful message.
int countOf(const AtomMask& mask) { return int(std::count(mask.begin(), mask.end(), 1)); }

}  // namespace

namespace viewertest {

class tst_ViewerSelection : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void expressionCounts_data();
  void expressionCounts();
  void longChainCounts_data();
  void longChainCounts();
  void pickTextsSelectTheirAtom_data();
  void pickTextsSelectTheirAtom();
  void pickTextForms_data();
  void pickTextForms();
  void frontEndForms();
  void syntaxErrors_data();
  void syntaxErrors();

 private:
  int evaluate(const QString& text, const AtomMask& selected);

  // 75 atoms, numbered so that chain A holds 45, B 20 and C 10. The expected counts of the
  // expression and front-end tests are sums over its residues, so a changed fixture needs the
  // tables worked out again.
  Molecule molecule_;
  Molecule chains_;  // chains A, A1, A12 and D82
};

// Qt Test runs this before the other slots and skips them if it fails, so they can use both
// molecules without checking them. The two size checks catch an incomplete or altered fixture
// here, before it shows up as dozens of wrong counts.
void tst_ViewerSelection::initTestCase() {
  LoadResult result =
      readMolecule(QStringLiteral("pdb"), QStringLiteral(VIEWER_TEST_DATA "/fixture.pdb"));
  QVERIFY2(result.molecule, qPrintable(result.error));
  // Taking the molecule out leaves `result` free to be assigned again for the second file.
  molecule_ = std::move(*result.molecule);
  QCOMPARE(molecule_.atoms.size(), std::size_t(75));
  result = readMolecule(QStringLiteral("cif"), QStringLiteral(VIEWER_TEST_DATA "/chains.cif"));
  QVERIFY2(result.molecule, qPrintable(result.error));
  chains_ = std::move(*result.molecule);
  QCOMPARE(chains_.atoms.size(), std::size_t(17));
}

namespace {

// Returns -1 when the text does not parse. No real count is negative, so a syntax error cannot
// pass for a valid expression that selects nothing, such as "none" with its 0. The parser's
// explanation goes to the log, since the caller sees only the number.
int countIn(const Molecule& m, const QString& text, const AtomMask& selected) {
  QString error;
  const Selection selection = Selection::parse(text, &error);
  if (!selection.isValid()) {
    qWarning("%s: %s", qPrintable(text), qPrintable(error));
    return -1;
  }
  // The count includes only entries equal to 1, so the mask has to hold exactly 0 or 1 for each
  // atom.
  return countOf(selection.evaluate(m, selected));
}

}  // namespace

int tst_ViewerSelection::evaluate(const QString& text, const AtomMask& selected) {
  return countIn(molecule_, text, selected);
}

// Each row runs with nothing selected beforehand, so its count depends on the expression alone.
void tst_ViewerSelection::expressionCounts_data() {
  QTest::addColumn<QString>("expression");
  QTest::addColumn<int>("count");
  // Residues: ALA1 7 (2 H), GLY2 4, SER3 6, LYS4 10 in chain A; ASP10 8, PHE11 11 in B;
  // DA20 10 in C; BEZ201 9, SO4 301 5, HOH401 3 (2 H), HOH402 1 in A; HOH403 1 in B.
  QTest::newRow("all") << "all" << 75;
  QTest::newRow("star") << "*" << 75;
  QTest::newRow("none") << "none" << 0;
  QTest::newRow("protein") << "protein" << 46;
  QTest::newRow("nucleic") << "nucleic" << 10;
  QTest::newRow("ligand") << "ligand" << 9;
  QTest::newRow("hetero") << "hetero" << 19;
  QTest::newRow("water") << "water" << 5;
  // Wider than water: the 5 water atoms plus the 5 of the sulfate give 10.
  QTest::newRow("solvent") << "solvent" << 10;
  QTest::newRow("hydrogen") << "hydrogen" << 4;
  QTest::newRow("alpha") << "alpha" << 6;
  QTest::newRow("backbone") << "backbone" << 33;  // 6 x N CA C O, OXT, 8 of the nucleotide
  // The three residues of the helix are ALA1, GLY2 and SER3: 7 + 4 + 6 = 17. LYS4 is the turn, and
  // both residues of chain B form the sheet.
  QTest::newRow("helix") << "helix" << 17;
  QTest::newRow("sheet") << "sheet" << 19;
  QTest::newRow("turn") << "turn" << 10;
  QTest::newRow("hydrophobic") << "hydrophobic" << 22;
  QTest::newRow("polar") << "polar" << 24;
  QTest::newRow("charged") << "charged" << 18;
  QTest::newRow("neutral") << "neutral" << 28;
  QTest::newRow("acidic") << "acidic" << 8;
  QTest::newRow("basic") << "basic" << 10;
  QTest::newRow("aliphatic") << "aliphatic" << 11;
  QTest::newRow("aromatic") << "aromatic" << 11;
  QTest::newRow("cyclic") << "cyclic" << 11;
  QTest::newRow("acyclic") << "acyclic" << 35;
  QTest::newRow("large") << "large" << 21;
  QTest::newRow("medium") << "medium" << 8;
  QTest::newRow("small") << "small" << 17;
  // ALA1 and PHE11, 7 + 11 = 18. GLY2 counts as hydrophobic but not as buried, and "surface" is
  // the rest of the protein, 46 - 18 = 28.
  QTest::newRow("buried") << "buried" << 18;
  QTest::newRow("surface") << "surface" << 28;
  QTest::newRow("purine") << "purine" << 10;
  QTest::newRow("pyramidine") << "pyramidine" << 0;
  QTest::newRow("residue name") << "ala" << 7;
  QTest::newRow("upper case") << "LYS" << 10;
  // A single letter names a nucleotide: "a" finds the 10 atoms of DA20, neither the 7 of alanine
  // nor the 45 of chain A.
  QTest::newRow("nucleotide letter") << "a" << 10;
  QTest::newRow("other letter") << "t" << 0;
  QTest::newRow("carbon") << "elemno=6" << 38;
  QTest::newRow("not carbon") << "elemno<>6" << 37;
  QTest::newRow("oxygen") << "(elemno=8)" << 23;
  QTest::newRow("resno from") << "resno>=10" << 48;
  QTest::newRow("resno to") << "resno<=4" << 27;
  QTest::newRow("resno below") << "resno<2" << 7;
  QTest::newRow("resno not") << "resno!=2" << 71;
  QTest::newRow("atomno") << "atomno>70" << 5;
  QTest::newRow("temperature") << "temperature>=80" << 6;
  QTest::newRow("chain A") << "**A" << 45;
  QTest::newRow("chain B") << "**B" << 20;
  QTest::newRow("chain after colon") << ":C" << 10;
  QTest::newRow("group") << "ALA1:A" << 7;
  QTest::newRow("group without chain") << "SER3" << 6;
  QTest::newRow("atom") << "ALA1:A.CA" << 1;
  QTest::newRow("any residue atom") << "*.CA" << 6;
  // A bare number is a residue number, here ASP10 with its 8 atoms, and not an atom number.
  QTest::newRow("number only") << "10" << 8;
  QTest::newRow("star number") << "*11" << 11;
  // The residue name may itself end in a digit: this has to be read as SO4 with number 301.
  QTest::newRow("name with digits") << "SO4301" << 5;
  QTest::newRow("water oxygens") << "HOH.O" << 3;
  // The question mark stands for exactly one character: CA, CB, CG and CZ match, while plain C and
  // the longer CD1 do not.
  QTest::newRow("atom wildcard") << "PHE11:B.C?" << 4;
  QTest::newRow("primed atom") << "DA20:C.O5'" << 1;
  QTest::newRow("and not") << "protein and not helix" << 29;
  QTest::newRow("or") << "ligand or nucleic" << 19;
  // With "not" binding first this is 75 - 46 - 10 = 19. Read as not (protein and not solvent) it
  // would give 29.
  QTest::newRow("not binds tighter") << "not protein and not solvent" << 19;
  // "and" binds first, so this is 5 water atoms plus the 2 hydrogens of alanine, 7. The
  // parenthesized row below takes the hydrogens of both and gives 4.
  QTest::newRow("and before or") << "water or ala and hydrogen" << 7;
  QTest::newRow("parentheses") << "(water or ala) and hydrogen" << 4;
  QTest::newRow("range clause") << "(**B and (resno>=10) and (resno<=10))" << 8;
  QTest::newRow("backbone of chain") << "backbone and **A" << 17;
  QTest::newRow("keywords any case") << "NOT Protein AND NOT Hetero" << 10;
  // A star also matches no characters at all, so C*A finds the six atoms named CA.
  QTest::newRow("star inside a name") << "*.C*A" << 6;
  QTest::newRow("stars either side") << "*.*1*" << 8;
  QTest::newRow("star before a prime") << "*.*'" << 5;
  // Long and deep expressions: neither the parser nor the evaluation recurses per term.
  QTest::newRow("many stars") << "*." + QString(100000, '*') << 75;
  // ALA1 repeated adds its 7 atoms only once; the final SER3 adds 6, which makes 13 and shows that
  // the last term is still reached.
  QTest::newRow("long or chain") << "none or " + QStringLiteral("ALA1 or ").repeated(150000) +
                                        "SER3"
                                 << 13;
  QTest::newRow("long and chain") << QStringLiteral("all and ").repeated(150000) + "none" << 0;
  // Parentheses and nots share one nesting limit; half of each together reach it without passing
  // it.
  QTest::newRow("deepest nesting")
      << QString(kMaxSelectionNesting / 2, '(') +
             QStringLiteral("not ").repeated(kMaxSelectionNesting / 2) + "water" +
             QString(kMaxSelectionNesting / 2, ')')
      << 5;  // an even number of nots
}

void tst_ViewerSelection::expressionCounts() {
  QFETCH(QString, expression);
  QFETCH(int, count);
  QCOMPARE(evaluate(expression, AtomMask(molecule_.atoms.size(), 0)), count);
}

// Chain names that begin alike must stay apart: ":A12" gives 4 + 2 = 6 atoms, and "**A" gives 4,
// not the 14 of all chains starting with A.
void tst_ViewerSelection::longChainCounts_data() {
  QTest::addColumn<QString>("expression");
  QTest::addColumn<int>("count");
  // GLY12 N CA C O in chains A, A1 and A12; ALA13 N CA in A12; SER1 N CA OG in D82.
  QTest::newRow("chain after colon") << ":A12" << 6;
  QTest::newRow("chain after stars") << "**A12" << 6;
  QTest::newRow("group of a long chain") << "GLY12:A12" << 4;
  QTest::newRow("atom of a long chain") << "GLY12:A12.CA" << 1;
  QTest::newRow("two characters") << "GLY12:A1" << 4;
  QTest::newRow("one character") << "GLY12:A" << 4;
  QTest::newRow("one character after stars") << "**A" << 4;
  QTest::newRow("number only, long chain") << "13:A12" << 2;
  QTest::newRow("residue in no such chain") << "SER1:A12" << 0;
  QTest::newRow("letters and digits") << "SER1:D82.OG" << 1;
  QTest::newRow("any chain") << "GLY12:*.CA" << 3;
  QTest::newRow("group in every chain") << "GLY12" << 12;
  QTest::newRow("combined") << "(**A1 or :D82) and *.CA" << 2;
  // Four characters are still a valid chain name, so this parses and selects nothing. Five are a
  // syntax error, as the error table shows.
  QTest::newRow("no such chain") << ":A123" << 0;
}

void tst_ViewerSelection::longChainCounts() {
  QFETCH(QString, expression);
  QFETCH(int, count);
  QCOMPARE(countIn(chains_, expression, AtomMask(chains_.atoms.size(), 0)), count);
}

void tst_ViewerSelection::pickTextsSelectTheirAtom_data() {
  QTest::addColumn<bool>("longChains");
  QTest::newRow("fixture.pdb") << false;
  QTest::newRow("chains.cif") << true;
}

void tst_ViewerSelection::pickTextsSelectTheirAtom() {
  QFETCH(bool, longChains);
  const Molecule& m = longChains ? chains_ : molecule_;
  // Every atom's pick text must select that atom and no other.
  for (int i = 0; i < int(m.atoms.size()); ++i) {
    QString error;
    const QString text = m.atomExpression(i);
    const Selection s = Selection::parse(text, &error);
    QVERIFY2(s.isValid(), qPrintable(text + ": " + error));
    // A pick text never refers to "selected", so an empty mask is enough as the previous
    // selection.
    const AtomMask mask = s.evaluate(m, {});
    // Both halves matter: a count of 1 alone would also accept a text that selects some other
    // single atom.
    QVERIFY2(mask[i] && countOf(mask) == 1, qPrintable(text));
  }
}

// Atom indexes start at 0 and follow the file: chain A has 0 to 3, A1 4 to 7, A12 8 to 13 and D82
// 14 to 16. Index 13 is therefore the CA of ALA13.
void tst_ViewerSelection::pickTextForms_data() {
  QTest::addColumn<int>("atom");
  QTest::addColumn<QString>("text");
  QTest::newRow("one character") << 1 << "GLY12:A.CA";
  QTest::newRow("two characters") << 5 << "GLY12:A1.CA";
  QTest::newRow("three characters") << 9 << "GLY12:A12.CA";
  QTest::newRow("second residue") << 13 << "ALA13:A12.CA";
  QTest::newRow("letter and digits") << 16 << "SER1:D82.OG";
}

void tst_ViewerSelection::pickTextForms() {
  QFETCH(int, atom);
  QFETCH(QString, text);
  QCOMPARE(chains_.atomExpression(atom), text);
}

void tst_ViewerSelection::frontEndForms() {
  // The select commands the front end sends, applied one after another.
  struct Step {
    const char* expression;
    int count;
  };
  // The order is part of the test, as each count builds on the row before. "not selected" turns
  // the 10 nucleotide atoms into the other 65; dropping their 34 carbons leaves 31, and adding all
  // 38 carbons gives 69. Near the end, removing the helix from 34 takes away the CA of ALA1 and
  // the 4 atoms of GLY2, leaving 29.
  const Step steps[] = {
      {"selected and not *", 0},
      {"selected or *", 75},
      {"selected and not protein", 29},
      {"selected and not hetero", 10},
      {"not selected", 65},
      {"selected and (elemno<>6)", 31},
      {"selected or (elemno=6)", 69},
      {"selected and not ((resno>=5))", 27},
      {"selected or (**B and (resno>=10) and (resno<=20))", 46},
      {"selected and not (**A)", 19},
      {"selected or ALA1:A.CA", 20},
      {"selected or GLY2:A", 24},
      {"selected or **C", 34},
      {"selected and not helix", 29},
      {"selected or pyramidine", 29},
  };
  // Starts with everything selected, so the first step has to clear all 75 atoms to reach 0.
  AtomMask selected(molecule_.atoms.size(), 1);
  for (const Step& step : steps) {
    QString error;
    const Selection s = Selection::parse(QString::fromLatin1(step.expression), &error);
    QVERIFY2(s.isValid(), qPrintable(error));
    // The result becomes the "selected" of the next step. A wrong count ends the test at once,
    // because the later ones would be wrong too.
    selected = s.evaluate(molecule_, selected);
    QVERIFY2(countOf(selected) == step.count,
             qPrintable(QStringLiteral("%1 gave %2").arg(step.expression).arg(countOf(selected))));
  }
}

// Positions in the messages count characters from 1: in "resno>=abc" the field takes 5 and the
// operator 2, so the missing number is reported at character 8.
void tst_ViewerSelection::syntaxErrors_data() {
  QTest::addColumn<QString>("expression");
  QTest::addColumn<QString>("message");  // a part of the explanation
  QTest::newRow("empty") << ""
                         << "empty";
  QTest::newRow("dangling and") << "protein and"
                                << "ends";
  QTest::newRow("open parenthesis") << "(protein or water"
                                    << "missing \")\" for the \"(\" at character 1";
  QTest::newRow("close parenthesis") << "protein)"
                                     << "unexpected \")\" at character 8";
  QTest::newRow("number expected") << "resno>=abc"
                                   << "whole number at character 8";
  QTest::newRow("decimal residue") << "resno=1.5"
                                   << "whole number";
  QTest::newRow("unknown field") << "colour=5"
                                 << "\"colour\" at character 1 cannot be compared";
  QTest::newRow("bad operator") << "elemno=>6"
                                << "\"=>\" at character 7 is not a comparison";
  QTest::newRow("unknown word") << "protein or frobnicate9x"
                                << "\"frobnicate9x\" at character 12";
  QTest::newRow("long chain") << "ALA1:ABCDE"
                              << "needs a chain of one to 4 characters";
  QTest::newRow("no chain") << "ALA1:.CA"
                            << "needs a chain of one to 4 characters";
  QTest::newRow("long chain after stars") << "**ABCDE"
                                          << "neither a set nor an atom expression";
  QTest::newRow("no atom name") << "GLY2:A."
                                << "no atom name";
  QTest::newRow("two operators") << "protein and or water"
                                 << "unexpected \"or\"";
  const QString limit = QStringLiteral("nests deeper than %1 levels").arg(kMaxSelectionNesting);
  QTest::newRow("deep parentheses") << QString(16000, '(') + "all" + QString(16000, ')') << limit;
  QTest::newRow("deep not") << QStringLiteral("not ").repeated(16000) + "all" << limit;
  // Exactly one parenthesis too many, which pins the limit from above as the deepest nesting row
  // does from below. The parenthesis that goes over is the one reported, at position limit + 1.
  QTest::newRow("one level too deep")
      << QString(kMaxSelectionNesting + 1, '(') + "all" + QString(kMaxSelectionNesting + 1, ')')
      << QStringLiteral("\"(\" at character %1 %2").arg(kMaxSelectionNesting + 1).arg(limit);
}

void tst_ViewerSelection::syntaxErrors() {
  QFETCH(QString, expression);
  QFETCH(QString, message);
  QString error;
  const Selection s = Selection::parse(expression, &error);
  QVERIFY(!s.isValid());
  // Looks for a part of the message, so the wording around it can change without breaking the row.
  QVERIFY2(error.contains(message), qPrintable(error));
}

}  // namespace viewertest

// Runs with a core application only, so these tests need no display.
QTEST_GUILESS_MAIN(viewertest::tst_ViewerSelection)
#include "tst_viewer_selection.moc"
