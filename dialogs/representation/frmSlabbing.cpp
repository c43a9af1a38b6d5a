// SPDX-License-Identifier: BSD-3-Clause
#include "frmSlabbing.h"

#include "dialogs/Controls.h"
#include "dialogs/Twips.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"

#include <QGroupBox>
#include <QPushButton>

#include <array>

namespace representation {

namespace {

// Builds the slab dialog and turns each change of a control straight into a viewer command. The
// check box sends slab on or off; the option buttons, made from one table, store their index in
// the shared state and send the command of the same row. Both act on toggled signals, so a change
// made by turnOnMode takes the same path as a click. The first option is switched on before the
// option signals are connected, and that order must stay, or building the dialog would send a
// command.
const QString kSlabOn = QStringLiteral("[slab on]");
const QString kSlabOff = QStringLiteral("[slab off]");

struct SlabModeOption {
  const char* caption;
  const char* command;
  int left;  // within the frame, in twips
  int top;
};

// A row's position is also its button's index, the value stored in SlabMode and the argument of
// turnOnMode, so reordering the rows changes what those numbers mean. Choosing Half, row 2, stores
// 2 and sends "[set slabmode half]".
constexpr std::array<SlabModeOption, 5> kSlabModes{{
    {"Solid", "[set slabmode solid]", 60, 300},
    {"Hollow", "[set slabmode hollow]", 60, 600},
    {"Half", "[set slabmode half]", 60, 900},
    {"Section", "[set slabmode section]", 1200, 300},
    {"Reject", "[set slabmode reject]", 1200, 600},
}};

}  // namespace

frmSlabbing::frmSlabbing(vlink::CommandChannel& channel, vlink::SharedState& state, QWidget* parent)
    : KeptDialog(parent), channel_(channel), state_(state) {
  setObjectName(QStringLiteral("frmSlabbing"));
  setWindowTitle(QStringLiteral("Slabbing Menu"));
  setFont(dialogs::dialogFont());
  setFixedSize(dialogs::twips(0, 0, 2640, 3210).size());

  dialogs::placed(dialogs::label(this, QStringLiteral("labHelp"),
                                 QStringLiteral("Control key and left mouse"), Qt::AlignCenter),
                  dialogs::twips(120, 180, 2415, 195));
  dialogs::placed(dialogs::label(this, QStringLiteral("Label1"),
                                 QStringLiteral("button to move slab plane"), Qt::AlignCenter),
                  dialogs::twips(120, 420, 2415, 195));
  chkEnable = dialogs::placedWhole(
      dialogs::checkBox(this, QStringLiteral("chkEnable"), QStringLiteral("Enable Slabbing Plane")),
      dialogs::twips(180, 780, 2295, 255));
  connect(chkEnable, &QCheckBox::toggled, this, &frmSlabbing::chkEnable_Click);

  auto* fraSlabMode = dialogs::placed(new QGroupBox(QStringLiteral("Slab Mode"), this),
                                      dialogs::twips(120, 1200, 2415, 1275));
  fraSlabMode->setObjectName(QStringLiteral("fraSlabMode"));
  for (int index = 0; index < int(kSlabModes.size()); ++index) {
    const SlabModeOption& mode = kSlabModes[index];
    optSlabMode << dialogs::placedWhole(
        dialogs::optionButton(fraSlabMode, QStringLiteral("optSlabMode"), index,
                              QLatin1String(mode.caption)),
        dialogs::twips(mode.left, mode.top, 1035, 255));
  }
  // Solid is on from the start without being chosen: creating the dialog sends nothing.
  optSlabMode[0]->setChecked(true);
  // Choosing another option toggles two buttons, the old one off and the new one on. Acting only
  // on the one that goes on gives one command for each choice.
  for (int index = 0; index < optSlabMode.size(); ++index)
    connect(optSlabMode[index], &QRadioButton::toggled, this, [this, index](bool on) {
      if (on) optSlabMode_Click(index);
    });

  auto* cmdDone = dialogs::placed(
      dialogs::commandButton(this, QStringLiteral("cmdDone"), QStringLiteral("&OK")),
      dialogs::twips(720, 2640, 1215, 375));
  connect(cmdDone, &QPushButton::clicked, this, &frmSlabbing::cmdDone_Click);
}

// The command goes out through the toggled signal, which setChecked emits only on a real change.
// The index must be 0 to 4.
void frmSlabbing::turnOnMode(int index) { optSlabMode[index]->setChecked(true); }

void frmSlabbing::chkEnable_Click(bool ticked) {
  channel_.SendCommand(ticked ? kSlabOn : kSlabOff);
}

void frmSlabbing::optSlabMode_Click(int index) {
  state_.SlabMode = qint16(index);
  channel_.SendCommand(QLatin1String(kSlabModes[index].command));
}

void frmSlabbing::cmdDone_Click() { hide(); }

}  // namespace representation
