// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/selection/SelectionDialogs.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"
#include "support/DriveModal.h"
#include "support/TestPeer.h"

#include <QTest>

#include <memory>

namespace testing {

// The Select dialog as the program holds it, talking to a test peer.
class SelectionFixture : public QObject {
  Q_OBJECT

 protected:
  testing::TestPeer peer;
  vlink::SharedState state;
  std::unique_ptr<vlink::CommandChannel> channel;
  std::unique_ptr<selection::SelectionDialogs> selectionDialogs;
  dialogs::DialogSlot<selection::frmSelect>* selectSlot = nullptr;

  // Opens the Select dialog as Edit > Select Zone does and runs `steps` in it.
  [[nodiscard]] bool inSelectDialog(const std::function<void(QWidget*)>& steps) {
    return testing::driveModal(
        [this] { selection::OpenSelectDialog(*selectSlot, *channel, state, nullptr); }, steps);
  }

  // Clicks the button `opener` of `window`, which opens a dialog modal over it, and runs
  // `steps` in that dialog.
  [[nodiscard]] static bool inDialogOpenedBy(QWidget* window, const QString& opener,
                                             const std::function<void(QWidget*)>& steps) {
    auto* button = testing::control<QAbstractButton>(window, opener);
    if (!button) return false;
    return testing::driveModal([button] { testing::click(button); }, steps);
  }

  // The control `name` of `window`; a warning names the one missing.
  template <class Control = QWidget>
  static Control* in(QWidget* window, const QString& name) {
    auto* found = testing::control<Control>(window, name);
    if (!found) qWarning("no control %s", qPrintable(name));
    return found;
  }

  static void clickOn(QWidget* window, const QString& name) {
    auto* button = testing::control<QAbstractButton>(window, name);
    QVERIFY2(button, qPrintable(name));
    testing::click(button);
  }

 protected slots:
  void init() {
    peer = testing::TestPeer();
    state = vlink::SharedState{};
    vlink::InitSharedState(state);
    channel = std::make_unique<vlink::CommandChannel>(peer);
    QVERIFY(channel->open(vlink::ViewerTopic));
    selectionDialogs = std::make_unique<selection::SelectionDialogs>(*channel, state, nullptr);
    selectSlot = &selectionDialogs->selectDialog;
    peer.log.clear();
  }
  void cleanup() {
    selectSlot = nullptr;
    selectionDialogs.reset();
    channel.reset();
  }
};

}  // namespace testing
