// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/view/ViewDialogs.h"
#include "selection/SelectionFixture.h"

#include <memory>

namespace testing {

// The origin, Spin and Rock dialogs as the program holds them, beside the Select dialog,
// talking to a test peer.
class ViewFixture : public SelectionFixture {
  Q_OBJECT

 protected:
  std::unique_ptr<view::ViewDialogs> area;

  // Opens the origin dialog as Edit > Set Origin... does and runs `steps` in it.
  [[nodiscard]] bool inOriginDialog(const std::function<void(QWidget*)>& steps) {
    return testing::driveModal([this] { view::openOriginDialog(*area, nullptr); }, steps);
  }

 protected slots:
  void init() {
    SelectionFixture::init();
    area = std::make_unique<view::ViewDialogs>(*channel, state, peer,
                                               selectionDialogs->selectDialog, nullptr);
    peer.log.clear();
  }
  void cleanup() {
    area.reset();
    SelectionFixture::cleanup();
  }
};

}  // namespace testing
