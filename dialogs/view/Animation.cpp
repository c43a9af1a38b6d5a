// SPDX-License-Identifier: BSD-3-Clause
#include "Animation.h"

#include "dialogs/Controls.h"
#include "link/CommandChannel.h"
#include "link/NumText.h"
#include "link/SharedState.h"
#include "platform/dbus/RemoteControlNames.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace view {

namespace {

// Runs a stepwise rotation of the molecule, paced by the viewer's replies. Start opens the Status
// link and sends the first step; a notification then arms a single-shot timer, whose tick sends
// the next step with the sign that nextSign gives. The rates and AnimationRunning live in the
// shared state, so the dialogs built on this class show the same rates, and a stop in one also
// ends the other's steps. Each step reads the rates afresh, so a moved bar takes effect at the
// next one.
const QString kHourglassOn = QStringLiteral("[set hourglass on]");
constexpr int kStepDelayMs = 100;
// Both dialogs' bars show the same shared rates, so both take the same range.
constexpr int kLowestRate = -20;
constexpr int kHighestRate = 20;

constexpr const char* kAxisNames[] = {"X", "Y", "Z"};
// Left open on purpose: stepCommand adds the number and the closing bracket. The order must match
// that of the rates there.
constexpr const char* kRotate[] = {"[rotate x ", "[rotate y ", "[rotate z "};

}  // namespace

// Rates 5, 0 and -3 with sign -1 give a rotation of -5 about x and then of 3 about z, joined in
// one text; y is left out.
QString stepCommand(qint16 xRate, qint16 yRate, qint16 zRate, int sign) {
  QString command;
  const qint16 rates[] = {xRate, yRate, zRate};
  for (int axis = 0; axis < 3; ++axis)
    if (rates[axis] != 0)
      command += QLatin1String(kRotate[axis]) + vlink::NumText(qint64(sign) * rates[axis]) + u']';
  return command;
}

// The design is read only during construction, so a derived class may pass a temporary. The
// virtual startSwing and nextSign are not called here, where the derived versions could not yet be
// reached.
AnimationDialog::AnimationDialog(const Design& design, vlink::CommandChannel& channel,
                                 vlink::SharedState& state, platform::Transport& transport,
                                 QWidget* parent)
    : KeptDialog(parent), state_(state), channel_(channel), ddeStatus_(transport) {
  setObjectName(QLatin1String(design.name));
  setWindowTitle(QLatin1String(design.caption));
  ddeStatus_.setObjectName(QStringLiteral("ddeStatus"));

  auto* page = new QHBoxLayout(this);
  page->setSizeConstraint(QLayout::SetFixedSize);
  rows_ = new QGridLayout;
  page->addLayout(rows_);
  scrlXRate = addRateRow(0, labXRate, design.largeChange);
  scrlYRate = addRateRow(1, labYRate, design.largeChange);
  scrlZRate = addRateRow(2, labZRate, design.largeChange);
  connect(scrlXRate, &QScrollBar::valueChanged, this, &AnimationDialog::scrlXRate_Change);
  connect(scrlYRate, &QScrollBar::valueChanged, this, &AnimationDialog::scrlYRate_Change);
  connect(scrlZRate, &QScrollBar::valueChanged, this, &AnimationDialog::scrlZRate_Change);

  auto* buttons = new QVBoxLayout;
  page->addLayout(buttons);
  auto* cmdStart =
      dialogs::commandButton(this, QStringLiteral("cmdStart"), QStringLiteral("Start"));
  auto* cmdStop = dialogs::commandButton(this, QStringLiteral("cmdStop"), QStringLiteral("Stop"));
  auto* cmdReset =
      dialogs::commandButton(this, QStringLiteral("cmdReset"), QStringLiteral("Reset"));
  auto* cmdDone = dialogs::commandButton(this, QStringLiteral("cmdDone"), QStringLiteral("&OK"));
  cmdDone->setDefault(true);
  connect(cmdStart, &QPushButton::clicked, this, &AnimationDialog::cmdStart_Click);
  connect(cmdStop, &QPushButton::clicked, this, &AnimationDialog::cmdStop_Click);
  connect(cmdReset, &QPushButton::clicked, this, &AnimationDialog::cmdReset_Click);
  connect(cmdDone, &QPushButton::clicked, this, &AnimationDialog::cmdDone_Click);
  for (QPushButton* button : {cmdStart, cmdStop, cmdReset, cmdDone}) buttons->addWidget(button);
  buttons->addStretch();
  dialogs::sameWidth({cmdStart, cmdStop, cmdReset, cmdDone});

  timer_ = new QTimer(this);
  timer_->setObjectName(QLatin1String(design.timerName));
  timer_->setInterval(kStepDelayMs);
  // Each notification gives exactly one tick, never before the full delay: a coarse timer
  // may fire a few milliseconds early.
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, &AnimationDialog::tim_Timer);
  connect(&ddeStatus_, &vlink::ViewerLink::itemChanged, this, &AnimationDialog::ddeStatus_Change);

  // A new dialog shows the shared rates and starts halted, with its link closed.
  SetRates(state_.XRate, state_.YRate, state_.ZRate);
  timer_->stop();
  // This also halts an animation of the other dialog, at its next tick.
  state_.AnimationRunning = false;
  ddeStatus_.setMode(vlink::LinkMode::None);
  // Topic and item are set while the link is closed, so Start later only has to switch the mode.
  ddeStatus_.setTopic(vlink::ViewerTopic);
  ddeStatus_.setItem(platform::dbus::kItemStatus);
}

// Each axis takes two grid rows: axis 2 puts its title and rate in row 4, and its bar between the
// end labels in row 5. The label is returned through the reference, the bar as the result; the
// caller connects the bar.
QScrollBar* AnimationDialog::addRateRow(int axis, QLabel*& rateLabel, int largeChange) {
  const QString name = QLatin1String(kAxisNames[axis]);
  const int row = 2 * axis;
  rows_->addWidget(dialogs::label(this, QStringLiteral("lab%1Title").arg(name),
                                  QStringLiteral("%1 Axis Rate:").arg(name)),
                   row, 0, 1, 2);
  rateLabel = dialogs::label(this, QStringLiteral("lab%1Rate").arg(name), QStringLiteral("0"));
  rows_->addWidget(rateLabel, row, 2);
  // The end labels are fixed text and have to be changed together with kLowestRate and
  // kHighestRate.
  rows_->addWidget(
      dialogs::label(this, QStringLiteral("lab%1Min").arg(name), QStringLiteral("-20")), row + 1,
      0);
  QScrollBar* bar = dialogs::valueBar(this, QStringLiteral("scrl%1Rate").arg(name),
                                      QStringLiteral("%1 Axis Rate").arg(name), kLowestRate,
                                      kHighestRate, largeChange);
  // The rate changes once the thumb is let go, not while it is dragged.
  bar->setTracking(false);
  bar->setMinimumWidth(180);
  rows_->addWidget(bar, row + 1, 1);
  rows_->addWidget(dialogs::label(this, QStringLiteral("lab%1Max").arg(name), QStringLiteral("20")),
                   row + 1, 2);
  return bar;
}

// The one place that writes the rates, so state, labels and bars change together. The bar handlers
// pass their own new value and the two other rates from the shared state.
void AnimationDialog::SetRates(qint16 x, qint16 y, qint16 z) {
  state_.XRate = x;
  state_.YRate = y;
  state_.ZRate = z;
  labXRate->setText(vlink::NumText(x));
  labYRate->setText(vlink::NumText(y));
  labZRate->setText(vlink::NumText(z));
  // The bars' own change handlers would read the other rates half set.
  const QSignalBlocker blockX(scrlXRate), blockY(scrlYRate), blockZ(scrlZRate);
  scrlXRate->setValue(x);
  scrlYRate->setValue(y);
  scrlZRate->setValue(z);
}

void AnimationDialog::scrlXRate_Change() {
  SetRates(qint16(scrlXRate->value()), state_.YRate, state_.ZRate);
}

void AnimationDialog::scrlYRate_Change() {
  SetRates(state_.XRate, qint16(scrlYRate->value()), state_.ZRate);
}

void AnimationDialog::scrlZRate_Change() {
  SetRates(state_.XRate, state_.YRate, qint16(scrlZRate->value()));
}

// The order matters: the swing is reset before the first step, and the flag is set before the link
// opens, because ddeStatus_Change ignores notifications while it is false. The first step is sent
// with sign 1 directly, without asking nextSign.
void AnimationDialog::cmdStart_Click() {
  startSwing();
  state_.AnimationRunning = true;
  // Without the link no notification comes and the animation waits; that is all.
  ddeStatus_.setMode(vlink::LinkMode::Notify);
  sendStep(1);
}

void AnimationDialog::cmdStop_Click() { stopSteps(); }

// Sets the rates to 0 and halts, but sends no rotation, so the molecule stays as the steps left
// it.
void AnimationDialog::cmdReset_Click() {
  SetRates(0, 0, 0);
  stopSteps();
}

void AnimationDialog::cmdDone_Click() {
  stopSteps();
  hide();
}

void AnimationDialog::closeBox() { stopSteps(); }

// Starting a timer that is already running restarts it. Two notifications 40 ms apart thus give
// one tick, 140 ms after the first.
void AnimationDialog::ddeStatus_Change() {
  if (state_.AnimationRunning) timer_->start();
}

// The flag is tested again because the other dialog may have cleared it during the delay. Sending
// nothing then ends the chain, and nextSign is not called, so a swing's count stands still.
void AnimationDialog::tim_Timer() {
  if (state_.AnimationRunning) sendStep(nextSign());
}

// Closing the link keeps new notifications from arming the timer, and stopping the timer drops a
// tick already waiting. The hourglass command is sent even when no animation was running.
void AnimationDialog::stopSteps() {
  ddeStatus_.setMode(vlink::LinkMode::None);
  timer_->stop();
  state_.AnimationRunning = false;
  channel_.SendCommand(kHourglassOn);
}

// With all three rates 0 the empty command is still passed to the channel.
void AnimationDialog::sendStep(int sign) {
  channel_.SendCommand(stepCommand(state_.XRate, state_.YRate, state_.ZRate, sign));
}

}  // namespace view
