// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/ValueBox.h"

#include <QRect>
#include <QString>

#include <array>

namespace representation {

// The six drawing dialogs are one design; these are its members.
enum class Member { Wireframe, Spacefill, Backbone, Ribbons, Strands, Dots };

// Where a member's controls differ from the common layout, in twips.
struct MemberLayout {
  int clientWidth;
  int clientHeight;
  int optionWidth;
  int buttonLeft;
  int buttonWidth;
  int valueTop;  // of the value box and its arrows
};

// One member's column of the table of differences.
struct MemberRow {
  const char* caption;
  const char* displayCaption;
  const char* removeCaption;
  const char* automaticSizeName;  // nullptr: the member has no automatic-size box
  const char* automaticSizeCaption;
  dialogs::ValueBoxNames valueNames;  // box, arrows and what screen readers call it
  const char* labelName;
  const char* labelCaption;
  const char* initialText;
  int low;
  int high;
  const char* fallback;
  bool enterValidates;
  const char* word;  // ends in a blank
  std::array<const char*, 4> replacePrefix;
  const char* removeCommand;
  MemberLayout layout;
};

MemberRow memberRow(Member member);

// The value box's rule of a member: its limits and fallback, steps of 10 and 90 more.
dialogs::ValueRule valueRule(const MemberRow& row);

// What the user chose in a drawing dialog when OK is pressed.
struct DrawingChoice {
  bool display = true;  // Display rather than Remove
  bool wholeMolecule = false;
  bool overlay = false;
  bool automaticSize = false;  // always false for a member without the box
  QString valueText;           // as it stands in the box, after validation
};

// The one command OK sends.
QString drawingCommand(Member member, const DrawingChoice& choice);

}  // namespace representation
