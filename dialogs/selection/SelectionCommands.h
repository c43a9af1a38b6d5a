// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

// What the selection dialogs send to the viewer. Every select command adds to the current
// selection in include mode and removes from it in exclude mode.
namespace selection {

inline constexpr auto kDisplaySelected = "[set display selected]";
inline constexpr auto kDisplayNormal = "[set display normal]";
inline constexpr auto kInvertSelection = "[select not selected]";

// A named atom set: "[select selected or word]", or "[select selected and not word]".
QString setSelectionCommand(const QString& word, bool includeMode);

// An element by its number; removing it keeps the atoms of every other element.
QString elementSelectionCommand(const QString& elementNumber, bool includeMode);

// What a pick selects at pick level 0 (the atom), 1 (its group) or 2 (its chain).
// A pick text without "." is all group: it names no atom within it.
QString pickTarget(const QString& pickText, int pickLevel);

// The constraints of the residue range dialog that are in force; empty ones are lifted.
struct ResidueRange {
  QString chain;
  QString first;
  QString last;
};
// One command for all constraints in force, or empty text when none is.
QString residueRangeCommand(const ResidueRange& range, bool includeMode);

// Sends SetSelectionCommand for the shared include/exclude choice.
void ApplySetSelection(vlink::CommandChannel& channel, const vlink::SharedState& state,
                       const QString& word);
void ApplyElementSelection(vlink::CommandChannel& channel, const vlink::SharedState& state,
                           const QString& elementNumber);
void invertSelection(vlink::CommandChannel& channel);

// A pick in the viewer's window while the Select dialog is open: adds the picked atom, its
// group or its chain (the shared PickLevel) to the selection, or removes it.
void SelectByPick(vlink::CommandChannel& channel, const vlink::SharedState& state,
                  const QString& pickText);

}  // namespace selection
