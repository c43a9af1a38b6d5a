#include "model/selection.h"

#include "model/excerpt.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace vorlix {

namespace {

enum class Field { AtomNo, ElemNo, ResNo, Temperature };
enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

// A residue name and number in one group pattern; an empty name or a missing number
// matches any.
struct GroupReading {
  QString name;
  bool anyNumber = true;
  int number = 0;
};

}  // namespace

struct SelectionNode {
  enum class Kind { Or, And, Not, All, None, Selected, Set, Compare, Group };
  Kind kind = Kind::All;
  // Or, And: every term of a chain such as "a or b or c", flat, so that a long chain costs no
  // depth. Not: its one operand.
  std::vector<std::unique_ptr<SelectionNode>> operands;
  // Set: a test of one atom.
  std::function<bool(const Molecule&, const Atom&)> test;
  // Compare
  Field field = Field::ResNo;
  Op op = Op::Eq;
  double value = 0;
  // Group: any of the readings, with the chain and atom name patterns.
  std::vector<GroupReading> readings;
  QString chain;     // empty: any chain
  QString atomName;  // empty: any atom
};

namespace {

using Node = SelectionNode;
using NodePtr = std::unique_ptr<Node>;

struct SyntaxError {
  QString message;
};

// A word as a message quotes it: a long one is cut.
QString shown(const QString& word) { return excerpt(word, 40); }

// '*' matches any run of characters, '?' any one; letters match either case. Without
// recursion: on a mismatch the last '*' takes one more character.
bool globMatch(QStringView pattern, QStringView text) {
  qsizetype p = 0, t = 0, star = -1, resume = 0;
  while (t < text.size()) {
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
  return p == pattern.size();
}

bool residueNameMatches(const QString& pattern, const QString& name) {
  if (pattern.isEmpty() || globMatch(pattern, name)) return true;
  // The nucleotide letters also name the DNA residues: "t" is DT as well.
  return pattern.size() == 1 && QStringLiteral("ACGTUacgtu").contains(pattern) &&
         name.size() == 2 && name.front().toUpper() == QLatin1Char('D') &&
         name.back().toUpper() == pattern.front().toUpper();
}

bool isProteinBackbone(const QString& name) {
  return name == QLatin1String("N") || name == QLatin1String("CA") || name == QLatin1String("C") ||
         name == QLatin1String("O") || name == QLatin1String("OXT");
}

bool isNucleicBackbone(QString name) {
  name.replace(QLatin1Char('*'), QLatin1Char('\''));
  static const QStringList names = {"P",   "OP1", "OP2", "O1P", "O2P",
                                    "O5'", "C5'", "C4'", "C3'", "O3'"};
  return names.contains(name);
}

std::uint32_t classesOf(const Molecule& m, const Atom& a) { return m.residues[a.residue].classes; }

using AtomTest = std::function<bool(const Molecule&, const Atom&)>;

AtomTest residueTest(std::uint32_t any, std::uint32_t none = 0) {
  return [any, none](const Molecule& m, const Atom& a) {
    const std::uint32_t c = classesOf(m, a);
    return (c & any) != 0 && (c & none) == 0;
  };
}

AtomTest structureTest(Structure s) {
  return [s](const Molecule& m, const Atom& a) { return m.residues[a.residue].structure == s; };
}

const QHash<QString, AtomTest>& namedSets() {
  static const QHash<QString, AtomTest> sets = [] {
    QHash<QString, AtomTest> s;
    s.insert("protein", residueTest(Protein));
    s.insert("amino", residueTest(Protein));
    s.insert("nucleic", residueTest(Nucleic));
    s.insert("water", residueTest(Water));
    s.insert("solvent", residueTest(Water | Ion));
    s.insert("hetero", [](const Molecule&, const Atom& a) { return a.hetero; });
    s.insert("ligand", [](const Molecule& m, const Atom& a) {
      return a.hetero && (classesOf(m, a) & (Water | Ion | Protein | Nucleic)) == 0;
    });
    s.insert("hydrogen", [](const Molecule&, const Atom& a) { return a.element == 1; });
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

struct Token {
  enum Kind { Word, LParen, RParen, Operator, End } kind;
  QString text;
  int position;  // 1-based character position, for messages
};

std::vector<Token> tokenize(const QString& text) {
  std::vector<Token> tokens;
  const auto isOpChar = [](QChar c) {
    return c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
           c == QLatin1Char('!');
  };
  qsizetype i = 0;
  while (i < text.size()) {
    const QChar c = text.at(i);
    const int position = int(i) + 1;
    if (c.isSpace()) {
      ++i;
    } else if (c == QLatin1Char('(')) {
      tokens.push_back({Token::LParen, "(", position});
      ++i;
    } else if (c == QLatin1Char(')')) {
      tokens.push_back({Token::RParen, ")", position});
      ++i;
    } else if (isOpChar(c)) {
      qsizetype j = i;
      while (j < text.size() && isOpChar(text.at(j))) ++j;
      tokens.push_back({Token::Operator, text.mid(i, j - i), position});
      i = j;
    } else {
      qsizetype j = i;
      while (j < text.size() && !text.at(j).isSpace() && text.at(j) != QLatin1Char('(') &&
             text.at(j) != QLatin1Char(')') && !isOpChar(text.at(j)))
        ++j;
      tokens.push_back({Token::Word, text.mid(i, j - i), position});
      i = j;
    }
  }
  tokens.push_back({Token::End, QString(), int(text.size()) + 1});
  return tokens;
}

bool isWholeNumber(QStringView s) {
  if (s.startsWith(QLatin1Char('-'))) s = s.mid(1);
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

bool isNamePart(QStringView s) {
  for (QChar c : s)
    if (c.isLetter() || c == QLatin1Char('?') || c == QLatin1Char('*')) return true;
  return false;
}

// The group part of an atom pattern, "GLY12", "*12", "**A" or "12", read every way it can be:
// a residue name runs into its number, and names may hold digits ("SO4", "5GP").
// Returns the readings and, for "**A", the chain that follows the any-number star.
std::vector<GroupReading> readGroup(const QString& group, QString* trailingChain) {
  std::vector<GroupReading> readings;
  if (group.isEmpty()) {
    readings.push_back({});
    return readings;
  }
  if (isWholeNumber(group)) {
    readings.push_back({QString(), false, group.toInt()});
    return readings;
  }
  if (group.startsWith(QLatin1String("**"))) {
    // "**" is any name and any number; a character after it is the chain.
    if (group.size() > 3) return readings;
    *trailingChain = group.mid(2);
    readings.push_back({});
    return readings;
  }
  // Residue names have at most four characters.
  for (qsizetype k = 1; k <= std::min<qsizetype>(group.size(), 4); ++k) {
    const QString name = group.left(k);
    const QString rest = group.mid(k);
    if (!isNamePart(name)) continue;
    if (name.contains(QLatin1Char('*')) && !name.endsWith(QLatin1Char('*'))) continue;
    if (rest.isEmpty())
      readings.push_back({name == QLatin1String("*") ? QString() : name, true, 0});
    else if (isWholeNumber(rest) && !name.endsWith(QLatin1Char('*')))
      readings.push_back({name, false, rest.toInt()});
    else if (name == QLatin1String("*") && isWholeNumber(rest))
      readings.push_back({QString(), false, rest.toInt()});
  }
  return readings;
}

class Parser {
 public:
  explicit Parser(const QString& text) : tokens_(tokenize(text)) {}

  NodePtr parseAll() {
    if (peek().kind == Token::End) throw SyntaxError{QStringLiteral("the expression is empty")};
    NodePtr node = parseOr();
    if (peek().kind != Token::End)
      throw SyntaxError{QStringLiteral("unexpected \"%1\" at character %2")
                            .arg(shown(peek().text))
                            .arg(peek().position)};
    return node;
  }

 private:
  const Token& peek() const { return tokens_[pos_]; }
  const Token& next() { return tokens_[pos_++]; }
  bool atKeyword(const char* word) const {
    return peek().kind == Token::Word &&
           peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
  }

  // The terms joined by one keyword, gathered into one node; a single term stands alone.
  template <typename ParseTerm>
  NodePtr parseChain(Node::Kind kind, const char* keyword, ParseTerm parseTerm) {
    NodePtr first = parseTerm();
    if (!atKeyword(keyword)) return first;
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->operands.push_back(std::move(first));
    while (atKeyword(keyword)) {
      next();
      node->operands.push_back(parseTerm());
    }
    return node;
  }

  NodePtr parseOr() {
    return parseChain(Node::Kind::Or, "or", [this] { return parseAnd(); });
  }

  NodePtr parseAnd() {
    return parseChain(Node::Kind::And, "and", [this] { return parseNot(); });
  }

  // Every "(" and "not" goes one level deeper in the parser and in the evaluation, so
  // their nesting is bounded to keep both within the stack.
  void enter(const Token& token) {
    if (++depth_ > kMaxSelectionNesting)
      throw SyntaxError{QStringLiteral("\"%1\" at character %2 nests deeper than %3 levels")
                            .arg(shown(token.text))
                            .arg(token.position)
                            .arg(kMaxSelectionNesting)};
  }

  NodePtr parseNot() {
    if (!atKeyword("not")) return parsePrimary();
    enter(next());
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::Not;
    node->operands.push_back(parseNot());
    --depth_;
    return node;
  }

  NodePtr parsePrimary() {
    const Token token = next();
    switch (token.kind) {
      case Token::End:
        throw SyntaxError{QStringLiteral("the expression ends where an atom set was expected")};
      case Token::RParen:
      case Token::Operator:
        throw SyntaxError{QStringLiteral("unexpected \"%1\" at character %2")
                              .arg(shown(token.text))
                              .arg(token.position)};
      case Token::LParen: {
        enter(token);
        NodePtr inner = parseOr();
        --depth_;
        if (peek().kind != Token::RParen)
          throw SyntaxError{
              QStringLiteral("missing \")\" for the \"(\" at character %1").arg(token.position)};
        next();
        return inner;
      }
      case Token::Word:
        break;
    }
    for (const char* keyword : {"and", "or"})
      if (token.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
        throw SyntaxError{QStringLiteral("unexpected \"%1\" at character %2")
                              .arg(shown(token.text))
                              .arg(token.position)};
    if (peek().kind == Token::Operator) return parseComparison(token);
    return parseWord(token);
  }

  NodePtr parseComparison(const Token& fieldToken) {
    static const QHash<QString, Field> fields = {{"atomno", Field::AtomNo},
                                                 {"elemno", Field::ElemNo},
                                                 {"resno", Field::ResNo},
                                                 {"temperature", Field::Temperature}};
    static const QHash<QString, Op> ops = {{"=", Op::Eq},  {"==", Op::Eq}, {"<>", Op::Ne},
                                           {"!=", Op::Ne}, {"<", Op::Lt},  {"<=", Op::Le},
                                           {">", Op::Gt},  {">=", Op::Ge}};
    const QString name = fieldToken.text.toLower();
    if (!fields.contains(name))
      throw SyntaxError{QStringLiteral("\"%1\" at character %2 cannot be compared; "
                                       "use atomno, elemno, resno or temperature")
                            .arg(shown(fieldToken.text))
                            .arg(fieldToken.position)};
    const Token opToken = next();
    if (!ops.contains(opToken.text))
      throw SyntaxError{QStringLiteral("\"%1\" at character %2 is not a comparison")
                            .arg(shown(opToken.text))
                            .arg(opToken.position)};
    const Token valueToken = next();
    bool ok = false;
    const double value = valueToken.text.toDouble(&ok);
    const Field field = fields.value(name);
    if (valueToken.kind != Token::Word || !ok ||
        (field != Field::Temperature && !isWholeNumber(valueToken.text)))
      throw SyntaxError{QStringLiteral("%1%2 needs a %3 at character %4")
                            .arg(shown(fieldToken.text), shown(opToken.text),
                                 field == Field::Temperature ? "number" : "whole number")
                            .arg(valueToken.position)};
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::Compare;
    node->field = field;
    node->op = ops.value(opToken.text);
    node->value = value;
    return node;
  }

  NodePtr parseWord(const Token& token) {
    const QString lower = token.text.toLower();
    auto node = std::make_unique<Node>();
    if (lower == QLatin1String("all") || lower == QLatin1String("*")) {
      node->kind = Node::Kind::All;
      return node;
    }
    if (lower == QLatin1String("none")) {
      node->kind = Node::Kind::None;
      return node;
    }
    if (lower == QLatin1String("selected")) {
      node->kind = Node::Kind::Selected;
      return node;
    }
    if (const auto set = namedSets().find(lower); set != namedSets().end()) {
      node->kind = Node::Kind::Set;
      node->test = set.value();
      return node;
    }
    // An atom pattern: group, then ":chain", then ".atom".
    QString group = token.text;
    const qsizetype dot = group.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
      node->atomName = group.mid(dot + 1);
      group.truncate(dot);
      if (node->atomName.isEmpty())
        throw SyntaxError{QStringLiteral("\"%1\" at character %2 has no atom name after \".\"")
                              .arg(shown(token.text))
                              .arg(token.position)};
    }
    const qsizetype colon = group.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
      node->chain = group.mid(colon + 1);
      group.truncate(colon);
      if (node->chain.size() != 1)
        throw SyntaxError{
            QStringLiteral("\"%1\" at character %2 needs one chain character after \":\"")
                .arg(shown(token.text))
                .arg(token.position)};
    }
    QString trailingChain;
    node->readings = readGroup(group, &trailingChain);
    if (!trailingChain.isEmpty()) {
      if (!node->chain.isEmpty()) node->readings.clear();
      node->chain = trailingChain;
    }
    if (node->readings.empty())
      throw SyntaxError{QStringLiteral("\"%1\" at character %2 is neither a set nor an atom "
                                       "expression such as GLY12:A.CA")
                            .arg(shown(token.text))
                            .arg(token.position)};
    if (node->chain == QLatin1String("*")) node->chain.clear();
    if (node->atomName == QLatin1String("*")) node->atomName.clear();
    node->kind = Node::Kind::Group;
    return node;
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

bool compare(double lhs, Op op, double rhs) {
  switch (op) {
    case Op::Eq:
      return lhs == rhs;
    case Op::Ne:
      return lhs != rhs;
    case Op::Lt:
      return lhs < rhs;
    case Op::Le:
      return lhs <= rhs;
    case Op::Gt:
      return lhs > rhs;
    case Op::Ge:
      return lhs >= rhs;
  }
  return false;
}

void evaluateInto(const Node& node, const Molecule& m, const AtomMask& selected, AtomMask& out) {
  const std::size_t n = m.atoms.size();
  switch (node.kind) {
    case Node::Kind::Or:
    case Node::Kind::And: {
      evaluateInto(*node.operands.front(), m, selected, out);
      AtomMask term(n);
      for (std::size_t k = 1; k < node.operands.size(); ++k) {
        evaluateInto(*node.operands[k], m, selected, term);
        if (node.kind == Node::Kind::Or)
          for (std::size_t i = 0; i < n; ++i) out[i] = out[i] | term[i];
        else
          for (std::size_t i = 0; i < n; ++i) out[i] = out[i] & term[i];
      }
      return;
    }
    case Node::Kind::Not:
      evaluateInto(*node.operands.front(), m, selected, out);
      for (char& c : out) c = !c;
      return;
    case Node::Kind::All:
      std::fill(out.begin(), out.end(), 1);
      return;
    case Node::Kind::None:
      std::fill(out.begin(), out.end(), 0);
      return;
    case Node::Kind::Selected:
      out = selected;
      out.resize(n, 0);
      return;
    case Node::Kind::Set:
      for (std::size_t i = 0; i < n; ++i) out[i] = node.test(m, m.atoms[i]);
      return;
    case Node::Kind::Compare:
      for (std::size_t i = 0; i < n; ++i) {
        const Atom& a = m.atoms[i];
        double v = 0;
        switch (node.field) {
          case Field::AtomNo:
            v = a.serial;
            break;
          case Field::ElemNo:
            v = a.element;
            break;
          case Field::ResNo:
            v = m.residues[a.residue].number;
            break;
          case Field::Temperature:
            v = a.bfactor;
            break;
        }
        out[i] = compare(v, node.op, node.value);
      }
      return;
    case Node::Kind::Group:
      // Residues first, then their atoms: far fewer name comparisons.
      std::fill(out.begin(), out.end(), 0);
      for (const Residue& r : m.residues) {
        if (!node.chain.isEmpty() && r.chain != node.chain) continue;
        const bool match =
            std::any_of(node.readings.begin(), node.readings.end(), [&r](const GroupReading& g) {
              return (g.anyNumber || g.number == r.number) && residueNameMatches(g.name, r.name);
            });
        if (!match) continue;
        for (int i = r.firstAtom; i < r.firstAtom + r.atomCount; ++i)
          out[i] = node.atomName.isEmpty() || globMatch(node.atomName, m.atoms[i].name);
      }
      return;
  }
}

}  // namespace

Selection::Selection() = default;
Selection::Selection(Selection&&) noexcept = default;
Selection& Selection::operator=(Selection&&) noexcept = default;
Selection::~Selection() = default;

Selection Selection::parse(const QString& text, QString* error) {
  Selection selection;
  try {
    selection.root_ = Parser(text).parseAll();
  } catch (const SyntaxError& e) {
    if (error) *error = e.message;
  }
  return selection;
}

AtomMask Selection::evaluate(const Molecule& molecule, const AtomMask& selected) const {
  AtomMask out(molecule.atoms.size(), 0);
  if (root_) evaluateInto(*root_, molecule, selected, out);
  return out;
}

Vec3 centroid(const Molecule& molecule, const AtomMask* only) {
  Vec3 sum;
  int n = 0;
  for (std::size_t i = 0; i < molecule.atoms.size(); ++i)
    if (!only || (*only)[i]) {
      sum = sum + molecule.atoms[i].pos;
      ++n;
    }
  return n ? sum * (1.0 / n) : sum;
}

}  // namespace vorlix
