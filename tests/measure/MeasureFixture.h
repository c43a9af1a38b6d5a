// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/measure/MeasureDialogs.h"
#include "link/ViewerLink.h"
#include "selection/SelectionFixture.h"

#include <memory>

namespace testing {

// The geometry examination as the program holds it, talking to a test peer, with the
// coordinate link open as it is while a molecule is loaded.
class MeasureFixture : public SelectionFixture {
  Q_OBJECT

 protected:
  std::unique_ptr<vlink::ViewerLink> ddeCoord;
  std::unique_ptr<measure::MeasureDialogs> area;

 protected slots:
  void init() {
    SelectionFixture::init();
    ddeCoord = std::make_unique<vlink::ViewerLink>(peer);
    ddeCoord->setTopic(vlink::ViewerTopic);
    ddeCoord->setItem(QStringLiteral("PickXYZ"));
    QVERIFY(ddeCoord->setMode(vlink::LinkMode::Manual));
    area = std::make_unique<measure::MeasureDialogs>(state, *ddeCoord, nullptr);
    peer.log.clear();
  }
  void cleanup() {
    area.reset();
    ddeCoord.reset();
    SelectionFixture::cleanup();
  }
};

}  // namespace testing
