// SPDX-License-Identifier: BSD-3-Clause
#include "RepresentationDialog.h"

#include "LabelledValueBox.h"
#include "dialogs/Controls.h"
#include "dialogs/Twips.h"
#include "dialogs/selection/SelectionDialogs.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"

#include <QLineEdit>

namespace representation {

namespace {

// The left column's check boxes and the buttons' rows, in twips.
constexpr int kLeft = 120;
constexpr int kCheckWidth = 2415;
constexpr int kOverlayTop = 840;
constexpr int kMoleculeTop = 1200;
constexpr int kAutomaticSizeTop = 1560;
constexpr int kCheckHeight = 315;
// Index 0 is Display and index 1 is Remove, the same order as optionCaptions and the index
// optDisplay_Click receives.
constexpr int kOptionTops[] = {180, 480};
constexpr int kOptionHeight = 255;
constexpr int kButtonTops[] = {120, 600, 1080};
constexpr int kButtonHeight = 375;

}  // namespace

// The order matters: the option handlers are connected as soon as the buttons exist, but they use
// controls built further down, so no option may be turned on before Form_Load at the end.
RepresentationDialog::RepresentationDialog(Member member, const DrawingContext& context,
                                           QWidget* parent)
    : KeptDialog(parent), member_(member), context_(context) {
  const MemberRow row = memberRow(member);
  const MemberLayout& layout = row.layout;
  setWindowTitle(QLatin1String(row.caption));
  setFont(dialogs::dialogFont());
  setFixedSize(dialogs::twips(0, 0, layout.clientWidth, layout.clientHeight).size());

  const char* optionCaptions[] = {row.displayCaption, row.removeCaption};
  for (int index = 0; index < 2; ++index) {
    optDisplay << dialogs::placedWhole(
        dialogs::optionButton(this, QStringLiteral("optDisplay"), index,
                              QLatin1String(optionCaptions[index])),
        dialogs::twips(kLeft, kOptionTops[index], layout.optionWidth, kOptionHeight));
    // Changing the choice toggles both buttons, one off and one on; acting on the one turned on
    // runs the rule once per change.
    connect(optDisplay[index], &QRadioButton::toggled, this, [this, index](bool on) {
      if (on) optDisplay_Click(index);
    });
  }
  chkOverlay = dialogs::placedWhole(dialogs::checkBox(this, QStringLiteral("chkOverlay"),
                                                      QStringLiteral("Overlay Representation")),
                                    dialogs::twips(kLeft, kOverlayTop, kCheckWidth, kCheckHeight));
  chkMolecule = dialogs::placedWhole(
      dialogs::checkBox(this, QStringLiteral("chkMolecule"), QStringLiteral("Whole Molecule")),
      dialogs::twips(kLeft, kMoleculeTop, kCheckWidth, kCheckHeight));
  // A null name means the member has no such box. automaticSize_ then stays null, which is why the
  // handlers test it before use.
  if (row.automaticSizeName) {
    automaticSize_ =
        dialogs::placedWhole(dialogs::checkBox(this, QLatin1String(row.automaticSizeName),
                                               QLatin1String(row.automaticSizeCaption)),
                             dialogs::twips(kLeft, kAutomaticSizeTop, kCheckWidth, kCheckHeight));
    connect(automaticSize_, &QCheckBox::toggled, this, &RepresentationDialog::automaticSizeToggled);
  }

  value_ =
      new dialogs::ValueBox(this, row.valueNames, QLatin1String(row.initialText), valueRule(row));
  valueLabel_ =
      placeLabelledValueBox(this, row.labelName, row.labelCaption, *value_, kLeft, layout.valueTop);

  // The `row` parameter hides the member's row inside this lambda: here it is an index into
  // kButtonTops, from 0 to 2.
  auto button = [&](const char* name, const char* caption, int row) {
    return dialogs::placed(
        dialogs::commandButton(this, QLatin1String(name), QLatin1String(caption)),
        dialogs::twips(layout.buttonLeft, kButtonTops[row], layout.buttonWidth, kButtonHeight));
  };
  cmdDone = button("cmdDone", "&OK", 0);
  cmdDone->setDefault(true);
  cmdCancel = button("cmdCancel", "Cancel", 1);
  cmdSelect = button("cmdSelect", "Select...", 2);
  connect(cmdDone, &QPushButton::clicked, this, &RepresentationDialog::cmdDone_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &RepresentationDialog::cmdCancel_Click);
  connect(cmdSelect, &QPushButton::clicked, this, &RepresentationDialog::cmdSelect_Click);

  // Must stay last: checking Display runs optDisplay_Click at once, which dereferences the check
  // boxes, cmdSelect, the value label and the value box.
  Form_Load();
}

void RepresentationDialog::Form_Load() {
  // Display on runs the enabling rule, which enables every control: nothing is ticked yet.
  optDisplay[0]->setChecked(true);
  // The overlay box follows the menu's switch only here; afterwards it is the user's own.
  chkOverlay->setChecked(context_.state.OverlayMode);
}

// Remove greys whatever has no bearing on its command, but keeps the ticks and the text, so going
// back to Display brings the earlier choices back.
void RepresentationDialog::optDisplay_Click(int index) {
  const bool on = index == 0;
  chkMolecule->setEnabled(on);
  chkOverlay->setEnabled(on);
  cmdSelect->setEnabled(on);
  if (automaticSize_) automaticSize_->setEnabled(on);
  // The size counts only while displaying and without the automatic size. With Depth-Cued ticked,
  // switching to Remove and back to Display therefore leaves the value box grey. For Dots, `sized`
  // is simply `on`.
  const bool sized = on && !(automaticSize_ && automaticSize_->isChecked());
  valueLabel_->setEnabled(sized);
  value_->box()->setEnabled(sized);
}

// The option need not be looked at here: the box is disabled under Remove, so the user can tick it
// only while Display is on.
void RepresentationDialog::automaticSizeToggled(bool ticked) {
  valueLabel_->setEnabled(!ticked);
  value_->box()->setEnabled(!ticked);
}

// Validation has to come first, because the text is read from the box afterwards and goes into the
// command exactly as it stands. It runs even when Remove or the automatic size leaves the value
// unused.
void RepresentationDialog::cmdDone_Click() {
  validateValue();
  DrawingChoice choice;
  choice.display = optDisplay[0]->isChecked();
  choice.wholeMolecule = chkMolecule->isChecked();
  choice.overlay = chkOverlay->isChecked();
  // The null test makes this false for Dots, so its command carries the density text.
  choice.automaticSize = automaticSize_ && automaticSize_->isChecked();
  choice.valueText = value_->box()->text();
  context_.channel.SendCommand(drawingCommand(member_, choice));
  hide();
}

// Sends nothing, but does not undo anything either: the options, ticks and validated text stay in
// the controls after hiding.
void RepresentationDialog::cmdCancel_Click() {
  validateValue();
  hide();
}

// Whole Molecule is unticked by the callback because drawingCommand would otherwise start with
// [select all] and replace the selection just made.
void RepresentationDialog::cmdSelect_Click() {
  // The command OK sends next is to act on the selection made there.
  selection::OpenSelectDialog(context_.selectDialog, context_.channel, context_.state, this,
                              [this] { chkMolecule->setChecked(false); });
}

}  // namespace representation
