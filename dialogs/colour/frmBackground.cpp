// SPDX-License-Identifier: BSD-3-Clause
#include "frmBackground.h"

#include "dialogs/Controls.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"

#include <QVBoxLayout>

namespace colour {

namespace {

// Larger than the colour dialog's swatch: here it stands under its title.
constexpr int kSwatchSide = 64;

// The triple brings its own brackets, so 255,128,0 gives "[background [255,128,0]]" with two
// closing ones.
QString backgroundCommand(const Rgb& colour) {
  return QStringLiteral("[background ") + colourTriple(colour) + QLatin1Char(']');
}

}  // namespace

frmBackground::frmBackground(vlink::CommandChannel& channel, vlink::SharedState& state,
                             QWidget* parent)
    : RgbEditor(state, QStringLiteral("Background Colour Menu"), QStringLiteral("LabColour"),
                kSwatchSide, parent),
      channel_(channel) {
  setObjectName(QStringLiteral("frmBackground"));

  // The base class has made the title and the swatch without placing them; the order of these
  // calls is their order from the top down.
  ownColumn_->addWidget(labColourTitle);
  ownColumn_->addWidget(swatch_);
  auto* cmdDone = dialogs::commandButton(this, QStringLiteral("cmdDone"), QStringLiteral("&OK"));
  cmdDone->setDefault(true);
  auto* cmdCancel =
      dialogs::commandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
  ownColumn_->addWidget(cmdDone);
  ownColumn_->addWidget(cmdCancel);
  ownColumn_->addStretch();
  dialogs::sameWidth({cmdDone, cmdCancel});
  connect(cmdDone, &QPushButton::clicked, this, &frmBackground::cmdDone_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmBackground::cmdCancel_Click);

  Form_Load();
}

// Stores the shared colour back unchanged; the effect is that bars, labels and swatch take it
// over.
void frmBackground::Form_Load() {
  SetBackColour(state_.BackRed, state_.BackGreen, state_.BackBlue);
}

void frmBackground::cmdDone_Click() {
  // The shared state is read instead of the bars, since showColour has already stored each edit
  // there.
  channel_.SendCommand(backgroundCommand(sharedColour(state_)));
  hide();
}

// Sends no command, but the shared colour keeps what was chosen in the editor.
void frmBackground::cmdCancel_Click() { hide(); }

}  // namespace colour
