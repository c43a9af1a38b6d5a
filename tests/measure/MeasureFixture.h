#pragma once

#include "dialogs/measure/MeasureDialogs.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"
#include "link/ViewerLink.h"
#include "support/DriveModal.h"
#include "support/TestPeer.h"

#include <QTest>

#include <memory>

namespace testing {

// The measuring and animation dialogs as the program holds them, talking to a test peer,
// with the coordinate link open as it is while a molecule is loaded.
class MeasureFixture : public QObject {
  Q_OBJECT

 protected:
  testing::TestPeer peer;
  vlink::SharedState state;
  std::unique_ptr<vlink::CommandChannel> channel;
  std::unique_ptr<vlink::ViewerLink> ddeCoord;
  std::unique_ptr<measure::MeasureDialogs> area;

  template <class Control = QWidget>
  static Control* in(QWidget* window, const QString& name) {
    auto* found = testing::control<Control>(window, name);
    if (!found) qWarning("no control %s", qPrintable(name));
    return found;
  }

 protected slots:
  void init() {
    peer = testing::TestPeer();
    state = vlink::SharedState{};
    vlink::InitSharedState(state);
    channel = std::make_unique<vlink::CommandChannel>(peer);
    QVERIFY(channel->open(vlink::ViewerTopic));
    ddeCoord = std::make_unique<vlink::ViewerLink>(peer);
    ddeCoord->setTopic(vlink::ViewerTopic);
    ddeCoord->setItem(QStringLiteral("PickXYZ"));
    QVERIFY(ddeCoord->setMode(vlink::LinkMode::Manual));
    area = std::make_unique<measure::MeasureDialogs>(*channel, state, peer, *ddeCoord, nullptr);
    peer.log.clear();
  }
  void cleanup() {
    area.reset();
    ddeCoord.reset();
    channel.reset();
  }
};

}  // namespace testing
