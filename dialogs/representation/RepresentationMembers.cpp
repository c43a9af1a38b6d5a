// SPDX-License-Identifier: BSD-3-Clause
#include "RepresentationMembers.h"

namespace representation {

namespace {

// The length is tied to the six enumerators of Member. A seventh entry would not compile, but a
// missing one would be filled silently with null, zero or false.
template <class T>
using Row = std::array<T, 6>;

// The differences of the six members, one row per difference, the members in the order
// Wireframe, Spacefill, Backbone, Ribbons, Strands, Dots.
struct MemberTable {
  Row<const char*> caption;
  Row<const char*> displayCaption;
  Row<const char*> removeCaption;
  // Null marks a member without the box; the dialog tests this name alone, so the caption must be
  // given wherever the name is.
  Row<const char*> automaticSizeName;
  Row<const char*> automaticSizeCaption;
  Row<const char*> valueBoxName;
  Row<const char*> labelName;
  Row<const char*> labelCaption;
  Row<const char*> valueWhat;  // the arrows' accessible names say what they step
  Row<const char*> initialText;
  Row<int> low;
  Row<int> high;
  // Need not equal initialText: Wireframe opens with 100 but has 10 as its fallback.
  Row<const char*> fallback;
  Row<bool> enterValidates;
  Row<const char*> word;
  // The commands that clear the other drawings when Overlay is unticked. None of the four is the
  // member's own removeCommand; for Strands this means that [ribbons off] is left out.
  Row<std::array<const char*, 4>> replacePrefix;
  Row<const char*> removeCommand;
  Row<MemberLayout> layout;
};

// Wireframe and Spacefill share the Backbone layout; Ribbons and Strands have narrower options
// and buttons further right; Dots, without an automatic-size box, has its value box higher.
constexpr MemberLayout kBackboneLayout{4275, 2640, 2415, 2820, 1275, 2220};
constexpr MemberLayout kRibbonsLayout{4260, 2640, 2115, 2880, 1215, 2220};
// The value label stands 240 twips above its box, here at 1620. That would run into an
// automatic-size box, which covers 1560 to 1875; the other layouts put the label at 1980, below
// it.
constexpr MemberLayout kDotsLayout{4260, 2280, 2115, 2820, 1275, 1860};

// Columns are matched by position alone, so reordering Member means reordering every row here.
constexpr MemberTable kMembers{
    .caption = {"Wireframe Menu", "Spacefill Menu", "Backbone Menu", "Ribbons Menu", "Strands Menu",
                "Dot Surface Menu"},
    .displayCaption = {"Display Molecule Bonds", "Display Atom Spheres", "Display Alpha Backbone",
                       "Display Ribbons", "Display Strands", "Display Dot Surface"},
    .removeCaption = {"Remove Molecule Bonds", "Remove Atom Spheres", "Remove Alpha Backbone",
                      "Remove Ribbons", "Remove Strands", "Remove Dot Surface"},
    .automaticSizeName = {"chkDepthCue", "chkVDWRadius", "chkDepthCue", "chkWidth", "chkWidth",
                          nullptr},
    .automaticSizeCaption = {"Depth-Cued Wireframe", "Van der Waal's Radius",
                             "Depth-Cued Wireframe", "Width from Structure", "Width from Structure",
                             nullptr},
    .valueBoxName = {"txtRadius", "txtRadius", "txtRadius", "txtWidth", "txtWidth", "txtDensity"},
    .labelName = {"labRadius", "labRadius", "labRadius", "labWidth", "labWidth", "labDensity"},
    .labelCaption = {"Stick Bond Radius:", "Sphere Radius:", "Stick Bond Radius:", "Ribbon Width:",
                     "Strands Width:", "Dot Density:"},
    .valueWhat = {"Stick Bond Radius", "Sphere Radius", "Stick Bond Radius", "Ribbon Width",
                  "Strands Width", "Dot Density"},
    .initialText = {"100", "200", "100", "200", "200", "200"},
    .low = {1, 1, 1, 1, 1, 1},
    .high = {500, 500, 500, 500, 500, 1000},
    .fallback = {"10", "100", "100", "100", "100", "100"},
    .enterValidates = {false, false, true, false, false, true},
    .word = {"[wireframe ", "[spacefill ", "[backbone ", "[ribbons ", "[strands ", "[dots "},
    .replacePrefix = {{
        {"[spacefill off]", "[ribbons off]", "[backbone off]", "[dots off]"},
        {"[ribbons off]", "[backbone off]", "[wireframe off]", "[dots off]"},
        {"[spacefill off]", "[ribbons off]", "[wireframe off]", "[dots off]"},
        {"[spacefill off]", "[wireframe off]", "[backbone off]", "[dots off]"},
        {"[spacefill off]", "[wireframe off]", "[backbone off]", "[dots off]"},
        {"[spacefill off]", "[ribbons off]", "[wireframe off]", "[backbone off]"},
    }},
    // No command of these dialogs switches strands off: the Strands dialog removes its drawing
    // with the ribbons command.
    .removeCommand = {"[wireframe off]", "[spacefill off]", "[backbone off]", "[ribbons off]",
                      "[ribbons off]", "[dots off]"},
    .layout = {kBackboneLayout, kBackboneLayout, kBackboneLayout, kRibbonsLayout, kRibbonsLayout,
               kDotsLayout},
};

// A double click adds its step to that of the first click: 10 and then 90, which takes 100 to 200.
constexpr int kClickStep = 10;
constexpr int kDoubleClickStep = 90;

const QString kSelectAll = QStringLiteral("[select all]");

}  // namespace

// The enumerator's value is the column index, so Dots reads entry 5 of each row; the index is not
// checked. The initializers follow the field order of MemberRow, and since many neighbours share a
// type, two swapped ones would still compile. The pointers lead to string literals, so the
// returned row can be kept freely.
MemberRow memberRow(Member member) {
  const auto m = static_cast<std::size_t>(member);
  const MemberTable& t = kMembers;
  return {t.caption[m],
          t.displayCaption[m],
          t.removeCaption[m],
          t.automaticSizeName[m],
          t.automaticSizeCaption[m],
          {t.valueBoxName[m], "imgUp", "imgDown", t.valueWhat[m]},
          t.labelName[m],
          t.labelCaption[m],
          t.initialText[m],
          t.low[m],
          t.high[m],
          t.fallback[m],
          t.enterValidates[m],
          t.word[m],
          t.replacePrefix[m],
          t.removeCommand[m],
          t.layout[m]};
}

// Only the limits, the fallback and the Enter setting vary by member; the two steps are common to
// all six.
dialogs::ValueRule valueRule(const MemberRow& row) {
  return {row.low,    row.high,         QLatin1String(row.fallback),
          kClickStep, kDoubleClickStep, row.enterValidates};
}

// Wireframe for the whole molecule, without overlay, at 100 gives "[select all][spacefill
// off][ribbons off][backbone off][dots off][wireframe 100]". With the overlay and the automatic
// size ticked and Whole Molecule unticked, it is just "[wireframe on]".
QString drawingCommand(Member member, const DrawingChoice& choice) {
  const MemberRow row = memberRow(member);
  // Removing ignores every other choice: even a ticked Whole Molecule adds no [select all].
  if (!choice.display) return QLatin1String(row.removeCommand);
  // The selection comes first so that the off commands and the drawing after it act on the whole
  // molecule. Without it the viewer's current selection stands.
  QString command = choice.wholeMolecule ? kSelectAll : QString();
  if (!choice.overlay)
    for (const char* off : row.replacePrefix) command += QLatin1String(off);
  // The word already ends in a blank, so the value follows directly and only the closing bracket
  // is left to add.
  command += QLatin1String(row.word);
  command += choice.automaticSize ? QStringLiteral("on") : choice.valueText;
  return command + QLatin1Char(']');
}

}  // namespace representation
