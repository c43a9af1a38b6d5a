// SPDX-License-Identifier: BSD-3-Clause
#include "model/selection.h"

#include "model/selectionnode.h"

namespace vorlix {

namespace {

using Node = SelectionNode;
using selecting::Field;
using selecting::GroupReading;
using selecting::Op;

// The comparison is exact, with no tolerance: "temperature = 20" matches only a value equal to 20.
// The closing return serves an op outside the enum and matches nothing.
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

// Fills out with one mark per atom by walking the tree from this node down. The caller must size
// out to the atom count first, since the loops write by index and do not grow it; what it held
// before does not matter.
void evaluateInto(const Node& node, const Molecule& m, const AtomMask& selected, AtomMask& out) {
  const std::size_t n = m.atoms.size();
  switch (node.kind) {
    case Node::Kind::Or:
    case Node::Kind::And: {
      evaluateInto(*node.operands.front(), m, selected, out);
      // One buffer serves all further terms, as each call overwrites it whole. The first term went
      // straight into out, so an Or or And needs at least one operand.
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
      // The caller's mask may be shorter than the atom list, for example empty; the missing atoms
      // then count as not selected.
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
        // Chains are compared exactly and with case, unlike residue and atom names, which go
        // through globMatch.
        if (!node.chain.isEmpty() && r.chain != node.chain) continue;
        const bool match =
            std::any_of(node.readings.begin(), node.readings.end(), [&r](const GroupReading& g) {
              return (g.anyNumber || g.number == r.number) &&
                     selecting::residueNameMatches(g.name, r.name);
            });
        if (!match) continue;
        // Relies on the atoms of a residue forming one unbroken run in the atom list.
        for (int i = r.firstAtom; i < r.firstAtom + r.atomCount; ++i)
          out[i] = node.atomName.isEmpty() || selecting::globMatch(node.atomName, m.atoms[i].name);
      }
      return;
  }
}

}  // namespace

Selection::Selection() = default;
Selection::Selection(Selection&&) noexcept = default;
Selection& Selection::operator=(Selection&&) noexcept = default;
Selection::~Selection() = default;

// On a syntax error root_ stays null, so isValid() is false. The message is written only in that
// case, and error may be null.
Selection Selection::parse(const QString& text, QString* error) {
  Selection selection;
  try {
    selection.root_ = selecting::parseSelection(text);
  } catch (const selecting::SyntaxError& e) {
    if (error) *error = e.message;
  }
  return selection;
}

// A selection without a tree matches no atom.
AtomMask Selection::evaluate(const Molecule& molecule, const AtomMask& selected) const {
  AtomMask out(molecule.atoms.size(), 0);
  if (root_) evaluateInto(*root_, molecule, selected, out);
  return out;
}

// A mask, when given, must cover every atom. With nothing to average, the division by n is
// skipped.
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
