// SPDX-License-Identifier: BSD-3-Clause
#include "frmGRange.h"

#include "SelectionCommands.h"
#include "dialogs/Controls.h"
#include "dialogs/ReadNumber.h"
#include "link/CommandChannel.h"
#include "link/NumText.h"
#include "link/SharedState.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace selection {

namespace {

// Reads a residue box: a number is written back in its plain form and its row's box is
// unticked; anything else ticks the box and empties the text, so it never reaches a command.
void checkResidue(QLineEdit& box, QCheckBox& lifted) {
  // Collects a chain and a first and last residue number, each of them optional, and sends them as
  // one select command on OK. Each row pairs a text box with a check box that lifts it, and the
  // handlers keep the two in step: typing a value unticks the box, ticking it empties the text.
  // The chain is set from key presses caught by the event filter, while the number boxes are
  // edited freely and checked when they lose the focus and again on OK.
  const auto number = dialogs::readNumber(box.text());
  if (!number) {
    lifted.setChecked(true);
    // The explicit clear is needed because setChecked emits no signal when the box is ticked
    // already, and the toggled handler would then not empty the text.
    box.clear();
    return;
  }
  box.setText(vlink::NumText(*number));
  lifted.setChecked(false);
}

// Keys that type a character into a box; Tab and Backtab move the focus instead.
bool typesCharacter(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return false;
  // Backspace, Return and Enter are named by key so that they count even without text. None is a
  // letter or digit, so in the chain box they lift the constraint.
  return !key.text().isEmpty() || key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Return ||
         key.key() == Qt::Key_Enter;
}

}  // namespace

frmGRange::frmGRange(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* parent)
    : KeptDialog(parent), channel_(channel), state_(state) {
  setObjectName(QStringLiteral("frmGRange"));
  setWindowTitle(QStringLiteral("Select Residue Range"));
  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);

  auto addRow = [&](int row, const char* labelName, const QString& label, const char* boxName,
                    const char* checkName, const QString& check) {
    auto* text = new QLabel(label, this);
    text->setObjectName(QLatin1String(labelName));
    grid->addWidget(text, row, 0);
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(boxName));
    grid->addWidget(box, row, 1);
    text->setBuddy(box);  // names the box for screen readers
    auto* lifted = new QCheckBox(check, this);
    lifted->setObjectName(QLatin1String(checkName));
    lifted->setChecked(true);
    grid->addWidget(lifted, row, 2);
    return std::pair{box, lifted};
  };
  std::tie(txtChain, chkChain) = addRow(0, "labChain", QStringLiteral("Chain Identifier:"),
                                        "txtChain", "chkChain", QStringLiteral("All Chains"));
  std::tie(txtStart, chkStart) = addRow(1, "labStart", QStringLiteral("Starting Residue:"),
                                        "txtStart", "chkStart", QStringLiteral("First"));
  std::tie(txtStop, chkStop) = addRow(2, "labStop", QStringLiteral("Finishing Residue:"), "txtStop",
                                      "chkStop", QStringLiteral("Last"));

  // One character wide; every character reaches it through txtChain_KeyPress only, so paste
  // and drop, which would bypass that, are not offered.
  txtChain->setMaxLength(1);
  txtChain->setFixedWidth(txtChain->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 3);
  txtChain->setContextMenuPolicy(Qt::NoContextMenu);
  txtChain->setAcceptDrops(false);
  // An input method can insert text without a key press, which would not pass through the event
  // filter.
  txtChain->setAttribute(Qt::WA_InputMethodEnabled, false);
  grid->setAlignment(txtChain, Qt::AlignLeft);
  txtChain->installEventFilter(this);
  txtStart->installEventFilter(this);
  txtStop->installEventFilter(this);
  txtChain->setFocus();

  connect(chkChain, &QCheckBox::toggled, this, &frmGRange::chkChain_Click);
  connect(chkStart, &QCheckBox::toggled, this, &frmGRange::chkStart_Click);
  connect(chkStop, &QCheckBox::toggled, this, &frmGRange::chkStop_Click);
  // textEdited comes from the user only, not from the dialog's own writes.
  connect(txtStart, &QLineEdit::textEdited, this, &frmGRange::txtStart_Change);
  connect(txtStop, &QLineEdit::textEdited, this, &frmGRange::txtStop_Change);

  auto* cmdDone = dialogs::commandButton(this, QStringLiteral("cmdDone"), QStringLiteral("&OK"));
  // In a Qt dialog, Enter typed in a text box presses an auto-default button. With this off, Enter
  // in a number box does not send the range.
  cmdDone->setAutoDefault(false);
  connect(cmdDone, &QPushButton::clicked, this, &frmGRange::cmdDone_Click);
  grid->addWidget(cmdDone, 3, 0);
  auto* cmdCancel =
      dialogs::commandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
  cmdCancel->setAutoDefault(false);
  connect(cmdCancel, &QPushButton::clicked, this, &frmGRange::cmdCancel_Click);
  grid->addWidget(cmdCancel, 3, 2);
  dialogs::sameWidth({cmdDone, cmdCancel});
}

bool frmGRange::eventFilter(QObject* watched, QEvent* event) {
  if (watched == txtChain && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (typesCharacter(key)) {
      // With Ctrl held a key types a control character (paste, copy), whatever its letter.
      const bool control = key.modifiers() & Qt::ControlModifier;
      // The null character stands for a key that names no chain. It fails the range test in
      // txtChain_KeyPress, which then empties the box.
      txtChain_KeyPress(control || key.text().isEmpty() ? QChar() : key.text().front());
      // Keeps the key from the line edit, which would otherwise handle it a second time.
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    // The focus change is only observed here: it still goes on to the base class and the box,
    // which needs it for its own handling.
    if (watched == txtStart) CheckStartResidue();
    if (watched == txtStop) CheckStopResidue();
  }
  return KeptDialog::eventFilter(watched, event);
}

void frmGRange::txtChain_KeyPress(QChar key) {
  const char16_t code = key.unicode();
  // Only ASCII letters and digits pass. Typing "a" unticks All Chains and stores "A"; typing "-"
  // ticks it and empties the box.
  if ((code >= u'0' && code <= u'9') || (code >= u'A' && code <= u'Z') ||
      (code >= u'a' && code <= u'z')) {
    chkChain->setChecked(false);
    txtChain->setText(key.toUpper());
    return;
  }
  chkChain->setChecked(true);
  txtChain->clear();
}

// Only ticking acts. Unticking must leave the text alone, since txtChain_KeyPress unticks the box
// as part of entering a chain.
void frmGRange::chkChain_Click(bool ticked) {
  if (ticked) txtChain->clear();
}

void frmGRange::chkStart_Click(bool ticked) {
  if (ticked) txtStart->clear();
}

void frmGRange::chkStop_Click(bool ticked) {
  if (ticked) txtStop->clear();
}

// Unticking reaches chkStart_Click with false, which does nothing, so the text being typed
// survives.
void frmGRange::txtStart_Change() { chkStart->setChecked(false); }

void frmGRange::txtStop_Change() { chkStop->setChecked(false); }

void frmGRange::CheckStartResidue() { checkResidue(*txtStart, *chkStart); }

void frmGRange::CheckStopResidue() { checkResidue(*txtStop, *chkStop); }

void frmGRange::cmdDone_Click() {
  // Pressing OK need not take the focus from a number box, so its last edit may still be
  // unchecked.
  CheckStartResidue();
  CheckStopResidue();
  // A ticked row passes an empty string, which drops its clause. Chain "A", start "10" and Last
  // ticked give "[select selected or (**A and (resno>=10))]" in include mode.
  const selection::ResidueRange range{chkChain->isChecked() ? QString() : txtChain->text(),
                                      chkStart->isChecked() ? QString() : txtStart->text(),
                                      chkStop->isChecked() ? QString() : txtStop->text()};
  const QString command = selection::residueRangeCommand(range, state_.IncludeMode);
  // With all three rows lifted there is no command, and OK just hides the dialog.
  if (!command.isEmpty()) channel_.SendCommand(command);
  hide();
}

void frmGRange::cmdCancel_Click() { hide(); }

}  // namespace selection
