// SPDX-License-Identifier: BSD-3-Clause
#include "SelectionCommands.h"

#include "link/CommandChannel.h"
#include "link/SharedState.h"

namespace selection {

namespace {

// Builds select commands as text and sends them. The builders depend on their arguments alone; the
// Apply functions pass them the include or exclude choice as it stands in the shared state at the
// moment of sending. A pick is first turned into a target by pickTarget and then goes the same way
// as a named set.
QString selectCommand(const QString& target, bool includeMode) {
  return (includeMode ? QStringLiteral("[select selected or ")
                      : QStringLiteral("[select selected and not ")) +
         target + QLatin1Char(']');
}

}  // namespace

QString setSelectionCommand(const QString& word, bool includeMode) {
  return selectCommand(word, includeMode);
}

QString elementSelectionCommand(const QString& elementNumber, bool includeMode) {
  return includeMode
             ? QStringLiteral("[select selected or (elemno=") + elementNumber + QStringLiteral(")]")
             : QStringLiteral("[select selected and (elemno<>") + elementNumber +
                   QStringLiteral(")]");
}

// For the pick text "GLY12:A.CA", level 0 gives the whole text, level 1 gives "GLY12:A" and level
// 2 gives "**A". Any level other than 0 and 1 is handled as the chain, and a group without ":"
// then gives "*".
QString pickTarget(const QString& pickText, int pickLevel) {
  if (pickLevel == 0) return pickText;
  const QString group = pickText.section(QLatin1Char('.'), 0, 0);
  if (pickLevel == 1) return group;
  if (!group.contains(QLatin1Char(':'))) return QStringLiteral("*");
  // The chain is all that follows the ":", one character or several ("GLY12:A12" is chain A12).
  return QStringLiteral("**") + group.section(QLatin1Char(':'), -1);
}

QString residueRangeCommand(const ResidueRange& range, bool includeMode) {
  QStringList clauses;
  if (!range.chain.isEmpty()) clauses << QStringLiteral("**") + range.chain;
  if (!range.first.isEmpty())
    clauses << QStringLiteral("(resno>=") + range.first + QLatin1Char(')');
  if (!range.last.isEmpty()) clauses << QStringLiteral("(resno<=") + range.last + QLatin1Char(')');
  if (clauses.isEmpty()) return {};
  // The outer brackets make "and not" cover all the clauses together. Chain A from 10 to 20 in
  // exclude mode gives "[select selected and not (**A and (resno>=10) and (resno<=20))]".
  return selectCommand(QLatin1Char('(') + clauses.join(QStringLiteral(" and ")) + QLatin1Char(')'),
                       includeMode);
}

void ApplySetSelection(vlink::CommandChannel& channel, const vlink::SharedState& state,
                       const QString& word) {
  channel.SendCommand(setSelectionCommand(word, state.IncludeMode));
}

void ApplyElementSelection(vlink::CommandChannel& channel, const vlink::SharedState& state,
                           const QString& elementNumber) {
  channel.SendCommand(elementSelectionCommand(elementNumber, state.IncludeMode));
}

void invertSelection(vlink::CommandChannel& channel) {
  channel.SendCommand(QString::fromLatin1(kInvertSelection));
}

void SelectByPick(vlink::CommandChannel& channel, const vlink::SharedState& state,
                  const QString& pickText) {
  ApplySetSelection(channel, state, pickTarget(pickText, state.PickLevel));
}

}  // namespace selection
