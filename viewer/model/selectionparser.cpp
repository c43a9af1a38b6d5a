// SPDX-License-Identifier: BSD-3-Clause
#include "model/excerpt.h"
#include "model/selection.h"
#include "model/selectionnode.h"

namespace vorlix::selecting {

namespace {

using Node = SelectionNode;
using NodePtr = std::unique_ptr<Node>;

// A word as a message quotes it: a long one is cut.
QString shown(const QString& word) { return excerpt(word, 40); }

struct Token {
  enum Kind { Word, LParen, RParen, Operator, End } kind;
  QString text;
  int position;  // 1-based character position, for messages
};

// Splits the text into parentheses, runs of operator characters and words. No character is refused
// here: "GLY12:A.CA" stays one word, and the parser decides what it means. "resno>=-5" gives the
// word resno, the operator >= and the word -5, since a minus sign is not an operator character.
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
      // The whole run becomes one token, so that "<=" is not read as "<" and "="; a run such as
      // "=<" is refused later by parseComparison.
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
  // End gives the parser something to look at after the last word. Its position, one past the
  // text, is where a message points when the input runs out.
  tokens.push_back({Token::End, QString(), int(text.size()) + 1});
  return tokens;
}

// One optional minus sign, then at least one digit: "-5" is a whole number, while "-", "+5" and
// "5.0" are not.
bool isWholeNumber(QStringView s) {
  if (s.startsWith(QLatin1Char('-'))) s = s.mid(1);
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

// A residue name needs a letter or a wildcard, so the "5" of "5GP" is no name by itself.
bool isNamePart(QStringView s) {
  for (QChar c : s)
    if (c.isLetter() || c == QLatin1Char('?') || c == QLatin1Char('*')) return true;
  return false;
}

// The group part of an atom pattern, "GLY12", "*12", "**A" or "12", read every way it can be:
// a residue name runs into its number, and names may hold digits ("SO4", "5GP").
// Returns the readings and, for "**A" or "**A12", the chain that follows the any-number star.
std::vector<GroupReading> readGroup(const QString& group, QString* trailingChain) {
  std::vector<GroupReading> readings;
  // Nothing before the ":" or ".", as in ":A" or ".CA", stands for any residue.
  if (group.isEmpty()) {
    readings.push_back({});
    return readings;
  }
  if (isWholeNumber(group)) {
    readings.push_back({QString(), false, group.toInt()});
    return readings;
  }
  if (group.startsWith(QLatin1String("**"))) {
    // "**" is any name and any number; what follows it is the chain.
    if (group.size() > 2 + kLongestChain) return readings;
    *trailingChain = group.mid(2);
    readings.push_back({});
    return readings;
  }
  // Residue names have at most four characters.
  for (qsizetype k = 1; k <= std::min<qsizetype>(group.size(), 4); ++k) {
    // Each split that gives a possible name and number adds a reading, and one matching reading is
    // enough in the evaluation. "GLY12" gives GLY with 12 at k = 3 and GLY1 with 2 at k = 4; "SO4"
    // gives SO with 4 and the name SO4 with any number.
    const QString name = group.left(k);
    const QString rest = group.mid(k);
    if (!isNamePart(name)) continue;
    // A name that holds a star must end in one. For "*12" this drops the splits "*1" and "*12" and
    // leaves "*" with 12.
    if (name.contains(QLatin1Char('*')) && !name.endsWith(QLatin1Char('*'))) continue;
    // A lone star is stored as an empty name, which matches any. Other names ending in a star take
    // no number: "GL*" is a reading, but "GL*12" gives none.
    if (rest.isEmpty())
      readings.push_back({name == QLatin1String("*") ? QString() : name, true, 0});
    else if (isWholeNumber(rest) && !name.endsWith(QLatin1Char('*')))
      readings.push_back({name, false, rest.toInt()});
    else if (name == QLatin1String("*") && isWholeNumber(rest))
      readings.push_back({QString(), false, rest.toInt()});
  }
  // An empty list means that the text is no group, which parseWord turns into an error.
  return readings;
}

// Recursive descent over the tokens, from the loosest binding to the tightest: or, and, not, then
// a single term or a parenthesised expression. Thus "a or not b and c" becomes Or(a, And(Not(b),
// c)). A parser serves one text: after a throw, pos_ and depth_ are not restored.
class Parser {
 public:
  explicit Parser(const QString& text) : tokens_(tokenize(text)) {}

  NodePtr parseAll() {
    if (peek().kind == Token::End) throw SyntaxError{QStringLiteral("the expression is empty")};
    NodePtr node = parseOr();
    // parseOr stops at the first token it cannot use. Anything left but End is an error, such as
    // the ")" in "protein)" or the second word in "protein water".
    if (peek().kind != Token::End)
      throw SyntaxError{QStringLiteral("unexpected \"%1\" at character %2")
                            .arg(shown(peek().text))
                            .arg(peek().position)};
    return node;
  }

 private:
  // Neither peek() nor next() checks the range. They stay inside the list because End closes it
  // and is taken only by a step that then throws.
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
    // Without the keyword no node is made, so an Or or And node holds at least two operands and
    // plain parentheses add no level to the tree.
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
    // The 200th open level is still accepted, the 201st throws. Callers lower depth_ when their
    // level closes, so "(a) and (b)" reaches only depth 1.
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
    // Calls itself and not parseOr, so that "not" binds just the next term: "not a and b" is
    // And(Not(a), b). It also allows "not not a".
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
    // A keyword here means that a term is missing, as in "a and or b"; without this test it would
    // be read as a residue name. "not" cannot arrive here, as parseNot takes it first.
    for (const char* keyword : {"and", "or"})
      if (token.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0)
        throw SyntaxError{QStringLiteral("unexpected \"%1\" at character %2")
                              .arg(shown(token.text))
                              .arg(token.position)};
    // The next token decides: before an operator a word is taken as a field name, so "protein = 1"
    // fails as a comparison and is not read as a set.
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
    // This may be End, as in "resno >". Its text is no number, so the check below throws and
    // nothing is read beyond it.
    const Token valueToken = next();
    bool ok = false;
    const double value = valueToken.text.toDouble(&ok);
    const Field field = fields.value(name);
    // Only temperature takes fractions: "temperature > 20.5" passes, "resno = 5.0" does not.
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

  // Tries the fixed words, then the named sets, then an atom pattern, so a set name wins over a
  // residue name spelt the same. Words and sets are looked up in lower case; the pattern keeps its
  // spelling, because chains are compared with case.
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
    // An atom pattern: group, then ":chain", then ".atom". The chain ends at the first ".",
    // so "GLY12:A12.CA" is residue GLY12 of chain A12; residue and atom names hold no ":".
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
      if (node->chain.isEmpty() || node->chain.size() > kLongestChain)
        throw SyntaxError{QStringLiteral("\"%1\" at character %2 needs a chain of one to %3 "
                                         "characters after \":\"")
                              .arg(shown(token.text))
                              .arg(token.position)
                              .arg(kLongestChain)};
    }
    QString trailingChain;
    node->readings = readGroup(group, &trailingChain);
    if (!trailingChain.isEmpty()) {
      // Two chains, as in "**A:B", contradict each other; clearing the readings makes the check
      // below refuse the text. "**:B" has no trailing chain and passes.
      if (!node->chain.isEmpty()) node->readings.clear();
      node->chain = trailingChain;
    }
    if (node->readings.empty())
      throw SyntaxError{QStringLiteral("\"%1\" at character %2 is neither a set nor an atom "
                                       "expression such as GLY12:A.CA")
                            .arg(shown(token.text))
                            .arg(token.position)};
    // A star means any, which the evaluation expects as an empty string. It compares chains
    // literally, so a "*" left here would match only a chain of that name.
    if (node->chain == QLatin1String("*")) node->chain.clear();
    if (node->atomName == QLatin1String("*")) node->atomName.clear();
    node->kind = Node::Kind::Group;
    return node;
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  // How many "(" and "not" are open around the current token.
  int depth_ = 0;
};

}  // namespace

NodePtr parseSelection(const QString& text) { return Parser(text).parseAll(); }

}  // namespace vorlix::selecting
