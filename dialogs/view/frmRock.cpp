// SPDX-License-Identifier: BSD-3-Clause
#include "frmRock.h"

#include "dialogs/Controls.h"
#include "dialogs/ValueBox.h"
#include "link/NumText.h"
#include "link/SharedState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace view {

namespace {

// Adds a swing to the shared animation: the base class sends the steps, and this class counts them
// and chooses their sign. RockStep runs up to RockFrames and back to 0, and RockForward tells
// which way.
constexpr qint16 kFramesAtCreation = 20;

// Frames per swing: 1 to 100, "10" for text that is no number; the arrows step by 1, and a
// double click by 9 more.
const dialogs::ValueRule kFramesRule{
    .low = 1, .high = 100, .fallback = QStringLiteral("10"), .clickStep = 1, .doubleClickStep = 9};

}  // namespace

frmRock::frmRock(vlink::CommandChannel& channel, vlink::SharedState& state,
                 platform::Transport& transport, QWidget* parent)
    : AnimationDialog({"frmRock", "Rock Menu", "timRock", 1}, channel, state, transport, parent) {
  frames_ = new dialogs::ValueBox(this, {"txtFrame", "imgUp", "imgDown", "Frames per Cycle"},
                                  vlink::NumText(kFramesAtCreation), kFramesRule);
  frames_->box()->setFixedWidth(frames_->box()->fontMetrics().horizontalAdvance("0000") + 12);
  connect(frames_, &dialogs::ValueBox::settled, this, &frmRock::txtFrame_Settled);
  auto* framesRow = new QHBoxLayout;
  framesRow->addWidget(
      dialogs::label(this, QStringLiteral("labFrameTitle"), QStringLiteral("Frames per Cycle:")));
  framesRow->addWidget(frames_->box());
  framesRow->addWidget(frames_->up());
  framesRow->addWidget(frames_->down());
  framesRow->addStretch();
  // The base class has filled rows 0 to 5, so rowCount gives 6 and the frames row goes below the
  // rates, across the full width.
  rows_->addLayout(framesRow, rows_->rowCount(), 0, 1, rows_->columnCount());
  state_.RockFrames = kFramesAtCreation;
}

void frmRock::txtFrame_Settled(int frames) { state_.RockFrames = qint16(frames); }

void frmRock::startSwing() {
  state_.RockStep = 0;
  state_.RockForward = true;
}

// With RockFrames 3, Start sends the first forward step at count 0. Ticks at counts 1 and 2 go
// forward, the tick reaching 3 turns and goes back, as do 2 and 1, and the tick reaching 0 goes
// forward again: three steps each way.
int frmRock::nextSign() {
  if (state_.RockForward) {
    if (++state_.RockStep >= state_.RockFrames) {
      // Matters when the frames are lowered during a swing: at count 15 with a new limit of 10,
      // the next tick turns and counts back from 10.
      state_.RockStep = state_.RockFrames;
      state_.RockForward = false;
    }
  } else if (--state_.RockStep <= 0) {
    state_.RockForward = true;
    state_.RockStep = 0;
  }
  return state_.RockForward ? 1 : -1;
}

}  // namespace view
