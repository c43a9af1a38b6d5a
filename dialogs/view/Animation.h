// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"
#include "link/ViewerLink.h"

class QGridLayout;
class QLabel;
class QScrollBar;
class QTimer;

namespace platform {
class Transport;
}  // namespace platform

namespace vlink {
class CommandChannel;
struct SharedState;
}  // namespace vlink

namespace view {

// One animation step: a rotation about each axis whose rate is not 0, by `sign` times the
// rate, in the order x, y, z. All rates 0 give the empty command.
QString stepCommand(qint16 xRate, qint16 yRate, qint16 zRate, int sign);

// The design that the Spin and the Rock dialog share: a rate bar for each axis and Start,
// Stop, Reset and OK. The viewer paces the animation: after each step the dialog waits for
// the viewer's Status notification, then 100 ms more, and sends the next step.
class AnimationDialog : public dialogs::KeptDialog {
  Q_OBJECT
 public:
  // Shows the rates on the labels and the bars and makes them the shared rates.
  void SetRates(qint16 x, qint16 y, qint16 z);

 protected:
  struct Design {
    const char* name;  // the dialog's control name
    const char* caption;
    const char* timerName;  // the step timer's control name
    int largeChange;        // a click beside a bar's thumb moves it by this much
  };
  AnimationDialog(const Design& design, vlink::CommandChannel& channel, vlink::SharedState& state,
                  platform::Transport& transport, QWidget* parent);

  void closeBox() override;
  // Run by Start before its step: a dialog that swings begins a new swing from here.
  virtual void startSwing() {}
  // The sign of the step that a tick sends.
  virtual int nextSign() { return 1; }

  vlink::SharedState& state_;
  // The rate rows; a dialog may add rows below them.
  QGridLayout* rows_ = nullptr;

 private:
  QScrollBar* addRateRow(int axis, QLabel*& rateLabel, int largeChange);
  void scrlXRate_Change();
  void scrlYRate_Change();
  void scrlZRate_Change();
  void cmdStart_Click();
  void cmdStop_Click();
  void cmdReset_Click();
  void cmdDone_Click();
  void ddeStatus_Change();
  void tim_Timer();
  void stopSteps();
  void sendStep(int sign);

  vlink::CommandChannel& channel_;
  vlink::ViewerLink ddeStatus_;

  QLabel* labXRate = nullptr;
  QLabel* labYRate = nullptr;
  QLabel* labZRate = nullptr;
  QScrollBar* scrlXRate = nullptr;
  QScrollBar* scrlYRate = nullptr;
  QScrollBar* scrlZRate = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace view
