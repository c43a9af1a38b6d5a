// SPDX-License-Identifier: BSD-3-Clause
#include "frmSelect.h"

#include "SelectionCommands.h"
#include "SelectionDialogs.h"
#include "dialogs/Controls.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace selection {

namespace {

// Builds the selection dialog from one table of buttons and turns each click into a command or
// another dialog. A click passes its table index to cmdSelect_Click, which follows the entry's
// action: it hands a word to ApplySetSelection or opens one of the dialogs in dialogs_. The two
// option groups write IncludeMode and PickLevel into the shared state, so the choice also reaches
// code outside this dialog. OK and the close box both go through endSelectionDisplay, which turns
// pick selection off and sends the normal display command.
enum class SetAction { Word, AllAtoms, ResidueRange, ResidueType, ElementType, None, MoreSets };

struct SetButton {
  const char* caption;
  SetAction action;
  // Null for the actions that open a dialog or do nothing, so cmdSelect_Click reads it only in the
  // Word and AllAtoms cases.
  const char* word;  // what Word and AllAtoms hand to ApplySetSelection
  int row;           // from the top, 0 to 6
  int column;        // 0 left, 1 right
};

// An entry's position gives its button's name and click index, while row and column give its place
// on the page. Moving an entry therefore renames buttons without moving them. The 14 entries fill
// the 7 rows of 2 columns, one to a cell.
constexpr std::array<SetButton, 14> kSetButtons{{
    {"All Atoms", SetAction::AllAtoms, "*", 0, 0},
    {"Protein", SetAction::Word, "protein", 1, 0},
    {"Nucleic Acid", SetAction::Word, "nucleic", 1, 1},
    {"Ligand", SetAction::Word, "ligand", 2, 0},
    {"Alpha Carbon", SetAction::Word, "alpha", 3, 0},
    {"Backbone", SetAction::Word, "backbone", 3, 1},
    {"Hydrogens", SetAction::Word, "hydrogen", 4, 0},
    {"Het Atoms", SetAction::Word, "hetero", 0, 1},
    {"Solvent", SetAction::Word, "solvent", 2, 1},
    {" Residue Range...", SetAction::ResidueRange, nullptr, 6, 0},
    {"Residue Type...", SetAction::ResidueType, nullptr, 5, 0},
    {"Element Type...", SetAction::ElementType, nullptr, 5, 1},
    // Selecting within a radius is not offered: the button stays disabled.
    {"Within Radius...", SetAction::None, nullptr, 6, 1},
    {"More Sets...", SetAction::MoreSets, nullptr, 4, 1},
}};
// Rows below this hold the wider buttons that open other dialogs.
constexpr int kFirstWideRow = 5;

// Gives "cmdSelect(3)" for "cmdSelect" and 3. The tab order finds the set buttons again by this
// text, so creation and lookup must both use it.
QString indexed(const char* array, int index) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index);
}

// A frame without caption holding one option group, one option a line.
QGroupBox* optionGroup(QWidget* parent, const char* frameName, const char* groupName,
                       const QStringList& captions, QList<QRadioButton*>& options) {
  auto* frame = new QGroupBox(parent);
  frame->setObjectName(QLatin1String(frameName));
  auto* column = new QVBoxLayout(frame);
  for (int index = 0; index < captions.size(); ++index) {
    // Qt makes radio buttons with the same parent exclude each other. With the frame as parent, a
    // choice in one group leaves the other group alone.
    auto* option = new QRadioButton(captions[index], frame);
    option->setObjectName(indexed(groupName, index));
    column->addWidget(option);
    options << option;
  }
  return frame;
}

}  // namespace

frmSelect::frmSelect(vlink::CommandChannel& channel, vlink::SharedState& state,
                     selection::SelectionDialogs& dialogs, QWidget* parent)
    : KeptDialog(parent), channel_(channel), state_(state), dialogs_(dialogs) {
  setObjectName(QStringLiteral("frmSelect"));
  setWindowTitle(QStringLiteral("Vormak Select Menu"));

  auto* page = new QVBoxLayout(this);
  page->setSizeConstraint(QLayout::SetFixedSize);
  page->addWidget(dialogs::label(this, QStringLiteral("Label1"),
                                 QStringLiteral("Selected atoms are shown in yellow"),
                                 Qt::AlignCenter));
  page->addWidget(dialogs::label(this, QStringLiteral("Label2"),
                                 QStringLiteral("Unselected atoms are shown in blue"),
                                 Qt::AlignCenter));

  // The buttons of the last two rows open other dialogs and are wider; they share their grid
  // with Invert and OK, whereas the option frames stand beside the upper rows.
  auto* upper = new QHBoxLayout;
  auto* setGrid = new QGridLayout;
  auto* frames = new QVBoxLayout;
  auto* lower = new QGridLayout;
  page->addLayout(upper);
  upper->addLayout(setGrid);
  upper->addLayout(frames);
  page->addLayout(lower);
  QList<QWidget*> narrow, wide;
  for (int index = 0; index < int(kSetButtons.size()); ++index) {
    const SetButton& set = kSetButtons[index];
    auto* button =
        dialogs::commandButton(this, indexed("cmdSelect", index), QString::fromLatin1(set.caption));
    button->setEnabled(set.action != SetAction::None);
    connect(button, &QPushButton::clicked, this, [this, index] { cmdSelect_Click(index); });
    if (set.row < kFirstWideRow) {
      setGrid->addWidget(button, set.row, set.column);
      narrow << button;
    } else {
      // The lower grid counts its rows from 0 again: table row 6 becomes row 1, beside OK, and row
      // 5 becomes row 0, beside Invert.
      lower->addWidget(button, set.row - kFirstWideRow, set.column);
      wide << button;
    }
  }
  dialogs::sameWidth(narrow);
  dialogs::sameWidth(wide);

  frames->addWidget(optionGroup(this, "Frame2", "gpbInclude",
                                {QStringLiteral("Include Atoms"), QStringLiteral("Exclude Atoms")},
                                gpbInclude));
  frames->addWidget(optionGroup(
      this, "Frame1", "gpbPick",
      {QStringLiteral("Pick Atom"), QStringLiteral("Pick Group"), QStringLiteral("Pick Chain")},
      gpbPick));
  frames->addStretch();
  // A change of option emits toggled twice, off for the old option and on for the new, and only
  // the on counts. Unlike clicked, toggled also comes when code calls setChecked, which Form_Load
  // and the All Atoms button rely on.
  for (int index = 0; index < gpbInclude.size(); ++index)
    connect(gpbInclude[index], &QRadioButton::toggled, this, [this, index](bool on) {
      if (on) gpbInclude_Click(index);
    });
  for (int index = 0; index < gpbPick.size(); ++index)
    connect(gpbPick[index], &QRadioButton::toggled, this, [this, index](bool on) {
      if (on) gpbPick_Click(index);
    });

  auto* cmdInvert =
      dialogs::commandButton(this, QStringLiteral("cmdInvert"), QStringLiteral(" Invert"));
  connect(cmdInvert, &QPushButton::clicked, this, &frmSelect::cmdInvert_Click);
  lower->addWidget(cmdInvert, 0, 2);
  auto* cmdDone = dialogs::commandButton(this, QStringLiteral("cmdDone"), QStringLiteral("&OK"));
  cmdDone->setDefault(true);
  connect(cmdDone, &QPushButton::clicked, this, &frmSelect::cmdDone_Click);
  lower->addWidget(cmdDone, 1, 2);

  // The set buttons are made in the order of their table, not of the page: Tab takes the
  // upper grid row by row, then the two option groups beside it, then the lower rows.
  QList<QWidget*> order;
  // Searches the table for the left and then the right cell of a row. Row 0 gives buttons 0 and 7,
  // All Atoms and Het Atoms.
  const auto addRow = [&](int row) {
    for (int column = 0; column < 2; ++column)
      for (int index = 0; index < int(kSetButtons.size()); ++index)
        if (kSetButtons[index].row == row && kSetButtons[index].column == column)
          order << findChild<QWidget*>(indexed("cmdSelect", index));
  };
  for (int row = 0; row < kFirstWideRow; ++row) addRow(row);
  for (QRadioButton* option : gpbInclude + gpbPick) order << option;
  // Invert and OK sit in the third column of the lower grid, so each follows the two set buttons
  // of its own row.
  addRow(kFirstWideRow);
  order << cmdInvert;
  addRow(kFirstWideRow + 1);
  order << cmdDone;
  dialogs::tabOrder(order);

  // Has to come after the option lists are filled and their handlers connected, or the shared
  // state would not receive the first choices.
  Form_Load();
}

// Runs only from the constructor, so a dialog that is hidden and shown again keeps the options
// last chosen.
void frmSelect::Form_Load() {
  // Turning the options on runs their handlers, which set IncludeMode and PickLevel.
  gpbInclude[0]->setChecked(true);
  gpbPick[1]->setChecked(true);
}

void frmSelect::cmdSelect_Click(int index) {
  const SetButton& set = kSetButtons[index];
  switch (set.action) {
    case SetAction::Word:
      selection::ApplySetSelection(channel_, state_, QString::fromLatin1(set.word));
      break;
    case SetAction::AllAtoms:
      // After selecting everything the dialog is ready to remove atoms; after clearing, to add.
      selection::ApplySetSelection(channel_, state_, QString::fromLatin1(set.word));
      // With IncludeMode true, option 1 (Exclude) is checked, and its handler sets IncludeMode to
      // false; with false, option 0 sets it back to true. This must follow ApplySetSelection,
      // which is handed the same state for the command.
      gpbInclude[state_.IncludeMode ? 1 : 0]->setChecked(true);
      break;
    case SetAction::ResidueRange:
      dialogs_.rangeDialog.showModal(this);
      break;
    case SetAction::ResidueType:
      dialogs_.residueTypeDialog.showModal(this);
      break;
    case SetAction::ElementType:
      dialogs_.elementTypeDialog.showModal(this);
      break;
    case SetAction::MoreSets:
      dialogs_.predefinedSetDialog.showModal(this);
      break;
    case SetAction::None:
      break;
  }
}

void frmSelect::gpbInclude_Click(int index) { state_.IncludeMode = index == 0; }

// The option's position is the stored level: 0 for atom, 1 for group, 2 for chain. Reordering the
// captions would change what the numbers mean.
void frmSelect::gpbPick_Click(int index) { state_.PickLevel = qint16(index); }

// Takes no state, so the include/exclude choice plays no part here.
void frmSelect::cmdInvert_Click() { selection::invertSelection(channel_); }

void frmSelect::cmdDone_Click() {
  endSelectionDisplay();
  hide();
}

void frmSelect::closeBox() { endSelectionDisplay(); }

// Shared by OK and the close box, so that both ways out leave the same state behind.
// PickSelectMode is only cleared in this class; whoever opens the dialog has to set it.
void frmSelect::endSelectionDisplay() {
  state_.PickSelectMode = false;
  channel_.SendCommand(QString::fromLatin1(selection::kDisplayNormal));
}

}  // namespace selection
