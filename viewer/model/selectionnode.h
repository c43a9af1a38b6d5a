// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// The parsed form of the selection language, shared by its parser and its evaluation.

#include "model/molecule.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vorlix {

namespace selecting {

enum class Field { AtomNo, ElemNo, ResNo, Temperature };
enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

// A residue name and number in one group pattern; an empty name or a missing number
// matches any.
struct GroupReading {
  QString name;
  bool anyNumber = true;
  int number = 0;
};

using AtomTest = std::function<bool(const Molecule&, const Atom&)>;

struct SyntaxError {
  QString message;
};

// '*' matches any run of characters, '?' any one; letters match either case.
bool globMatch(QStringView pattern, QStringView text);
// A residue name pattern; an empty one matches any name.
bool residueNameMatches(const QString& pattern, const QString& name);
// The named atom sets, such as "protein" and "helix", by their lower-case names.
const QHash<QString, AtomTest>& namedSets();

}  // namespace selecting

struct SelectionNode {
  enum class Kind { Or, And, Not, All, None, Selected, Set, Compare, Group };
  Kind kind = Kind::All;
  // Or, And: every term of a chain such as "a or b or c", flat, so that a long chain costs no
  // depth. Not: its one operand.
  std::vector<std::unique_ptr<SelectionNode>> operands;
  // Set: a test of one atom.
  selecting::AtomTest test;
  // Compare
  selecting::Field field = selecting::Field::ResNo;
  selecting::Op op = selecting::Op::Eq;
  double value = 0;
  // Group: any of the readings, with the chain and atom name patterns.
  std::vector<selecting::GroupReading> readings;
  QString chain;     // empty: any chain
  QString atomName;  // empty: any atom
};

namespace selecting {

// The expression's tree; throws SyntaxError with the reason it is not one.
std::unique_ptr<SelectionNode> parseSelection(const QString& text);

}  // namespace selecting

}  // namespace vorlix
