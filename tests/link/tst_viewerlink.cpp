// SPDX-License-Identifier: BSD-3-Clause
// The link model: what entering each mode does on the wire, what arrives while in it,
// requests, and the end of the conversation.
#include "link/CommandChannel.h"
#include "link/NumText.h"
#include "link/ViewerLink.h"
#include "support/Rows.h"
#include "support/TestPeer.h"

#include <QSignalSpy>
#include <QTest>

using vlink::LinkMode;
using vlink::ViewerLink;

namespace testing {

// Runs ViewerLink and CommandChannel against a TestPeer that plays the viewer and logs what
// reaches it. Most tests take a link from countLink, enter a mode with setMode, then change an
// item at the peer or call request, and compare signals, the stored value and the log. The peer is
// a member that all tests share, so init replaces it before each of them. Links are built on that
// peer and are local to a test, so they are gone before it is replaced.
class tst_ViewerLink : public QObject {
  Q_OBJECT

 private:
  testing::TestPeer peer;

  // Gives the link a topic and an item but no mode. It therefore starts in mode None with nothing
  // on the wire, and each test decides when the conversation opens.
  std::unique_ptr<ViewerLink> countLink() {
    auto link = std::make_unique<ViewerLink>(peer);
    link->setTopic(vlink::ViewerTopic);
    link->setItem(QStringLiteral("Count"));
    return link;
  }

 private slots:
  // Qt Test calls this before every test function and every data row, so logs, refusals and
  // failing opens set by one test do not reach the next.
  void init() {
    peer = testing::TestPeer();
    peer.items = {{QStringLiteral("Count"), QStringLiteral("345")}};
  }

  void topicNamesServiceAndTopic() {
    auto link = countLink();
    QVERIFY(link->setMode(LinkMode::Manual));
    QCOMPARE(peer.service, QStringLiteral("Vorlix"));
    QCOMPARE(peer.topic, QStringLiteral("RemoteControl"));
  }

  void enteringEachMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("wire");
    QTest::addColumn<QStringList>("values");
    row("none", 0, QStringList{}, QStringList{});
    // The log is compared in order: the subscription comes before the fetch. Notify makes the same
    // subscription but has no fetch, so no value arrives on entering it.
    row("automatic delivers the current value at once", 1,
        QStringList{"open", "subscribe Count", "request Count"}, QStringList{"345"});
    row("manual subscribes nothing", 2, QStringList{"open"}, QStringList{});
    row("notify subscribes without fetching", 3, QStringList{"open", "subscribe Count"},
        QStringList{});
  }
  void enteringEachMode() {
    QFETCH(int, mode);
    QFETCH(QStringList, wire);
    QFETCH(QStringList, values);
    auto link = countLink();
    // The spy has to exist before setMode, because automatic mode delivers its first value inside
    // that call.
    QSignalSpy arrived(link.get(), &ViewerLink::valueArrived);
    QVERIFY(link->setMode(static_cast<LinkMode>(mode)));
    QCOMPARE(peer.log, wire);
    QStringList got;
    for (const auto& args : arrived) got << args.at(0).toString();
    QCOMPARE(got, values);
  }

  void changesWhileInEachMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("valuesArriving");
    QTest::addColumn<int>("changesRaised");
    row("automatic", 1, 1, 0);
    row("manual", 2, 0, 0);
    row("notify", 3, 0, 1);
  }
  void changesWhileInEachMode() {
    QFETCH(int, mode);
    QFETCH(int, valuesArriving);
    QFETCH(int, changesRaised);
    auto link = countLink();
    QVERIFY(link->setMode(static_cast<LinkMode>(mode)));
    // These spies are attached after setMode, so the value that automatic mode delivers on entry
    // is not counted, just what the changes below cause.
    QSignalSpy arrived(link.get(), &ViewerLink::valueArrived);
    QSignalSpy changed(link.get(), &ViewerLink::itemChanged);
    peer.change(QStringLiteral("Count"), QStringLiteral("12"));
    // A change to an item the link was not set to must raise nothing, so the expected counts stay
    // at one or zero.
    peer.change(QStringLiteral("Name"), QStringLiteral("other item"));
    QCOMPARE(arrived.size(), valuesArriving);
    QCOMPARE(changed.size(), changesRaised);
    if (valuesArriving) QCOMPARE(link->value(), QStringLiteral("12"));
  }

  void requestRaisesValueBeforeItReturns() {
    for (LinkMode mode : {LinkMode::Manual, LinkMode::Notify}) {
      auto link = countLink();
      QVERIFY(link->setMode(mode));
      QString seenInHandler;
      connect(link.get(), &ViewerLink::valueArrived, this,
              [&](const QString& v) { seenInHandler = v; });
      QVERIFY(link->request());
      // No event loop runs between request and this check, so the handler must have been called
      // before request returned.
      QCOMPARE(seenInHandler, QStringLiteral("345"));
      QCOMPARE(link->value(), QStringLiteral("345"));
    }
  }

  void requestInModeNoneIsNotUsed() {
    auto link = countLink();
    QVERIFY(!link->request());
    QVERIFY(!peer.log.contains(QStringLiteral("request Count")));
  }

  void failedRequestKeepsTheValue() {
    auto link = countLink();
    QVERIFY(link->setMode(LinkMode::Automatic));
    // Entering automatic mode has already stored 345; with the item gone the peer cannot answer
    // the next request, and the stored value must survive that.
    peer.items.remove(QStringLiteral("Count"));
    QSignalSpy arrived(link.get(), &ViewerLink::valueArrived);
    QVERIFY(!link->request());
    QCOMPARE(arrived.size(), 0);
    QCOMPARE(link->value(), QStringLiteral("345"));
  }

  void valueIsKeptWhenModeGoesToNone() {
    auto link = countLink();
    QVERIFY(link->setMode(LinkMode::Automatic));
    QVERIFY(link->setMode(LinkMode::None));
    QCOMPARE(link->value(), QStringLiteral("345"));
    QCOMPARE(peer.openConversations(), 0);
    QVERIFY(peer.subscriptions().isEmpty());
    // mid(3) skips the open, subscribe and request entries logged on entering automatic mode. What
    // remains shows that the subscription is dropped before the conversation ends.
    QCOMPARE(peer.log.mid(3), (QStringList{"unsubscribe Count", "end"}));
  }

  void automaticToManualDropsTheSubscription() {
    auto link = countLink();
    QVERIFY(link->setMode(LinkMode::Automatic));
    QVERIFY(link->setMode(LinkMode::Manual));
    QVERIFY(peer.subscriptions().isEmpty());
    QSignalSpy arrived(link.get(), &ViewerLink::valueArrived);
    peer.change(QStringLiteral("Count"), QStringLiteral("1"));
    QCOMPARE(arrived.size(), 0);
  }

  // A handler of the first value that switches the link to automatic gets the value again,
  // now seen as arriving in automatic mode.
  void enteringAutomaticInsideAValueHandlerDeliversAgain() {
    auto link = countLink();
    QVERIFY(link->setMode(LinkMode::Manual));
    QList<LinkMode> modesSeen;
    connect(link.get(), &ViewerLink::valueArrived, this, [&] {
      // The mode is noted before the switch, because setMode runs this handler again from within
      // the call. That inner run sees Automatic and does not switch, which ends the recursion.
      modesSeen << link->mode();
      if (link->mode() == LinkMode::Manual) link->setMode(LinkMode::Automatic);
    });
    QVERIFY(link->request());
    QCOMPARE(modesSeen, (QList<LinkMode>{LinkMode::Manual, LinkMode::Automatic}));
  }

  void peerEndingRaisesLinkClosed() {
    auto link = countLink();
    QVERIFY(link->setMode(LinkMode::Notify));
    QSignalSpy closed(link.get(), &ViewerLink::linkClosed);
    peer.endConversations();
    QCOMPARE(closed.size(), 1);
    // The link falls back to None by itself when the peer ends the conversation, which is why the
    // request after it is refused.
    QCOMPARE(link->mode(), LinkMode::None);
    QVERIFY(!link->request());
  }

  void openFailureIsReported() {
    // The failure has to outlast one attempt, since the loop below tries three modes on the same
    // link.
    peer.failingOpens = -1;
    auto link = countLink();
    for (LinkMode mode : {LinkMode::Automatic, LinkMode::Manual, LinkMode::Notify})
      QVERIFY(!link->setMode(mode));
    QCOMPARE(link->mode(), LinkMode::None);
  }

  void sendCommandPassesTextUnchangedAndReportsRefusal() {
    vlink::CommandChannel channel(peer);
    QVERIFY(!channel.SendCommand(QStringLiteral("[zap]")));  // not open yet
    QVERIFY(channel.open(vlink::ViewerTopic));
    peer.refused = {QStringLiteral("bogus")};
    QVERIFY(channel.SendCommand(QStringLiteral("[ribbons off][backbone off][dots off]")));
    QVERIFY(!channel.SendCommand(QStringLiteral("bogus")));
    // A refused text still reaches the peer and is listed; the refusal shows in SendCommand's
    // result. The [zap] sent before open is absent, so it never got to the peer.
    QCOMPARE(peer.executes(), (QStringList{"[ribbons off][backbone off][dots off]", "bogus"}));
    QSignalSpy closed(&channel, &vlink::CommandChannel::linkClosed);
    peer.endConversations();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!channel.SendCommand(QStringLiteral("[zap]")));
  }

  void numText() {
    QCOMPARE(vlink::NumText(128), QStringLiteral("128"));
    QCOMPARE(vlink::NumText(0), QStringLiteral("0"));
    QCOMPARE(vlink::NumText(-5), QStringLiteral("-5"));
    // The smallest 16-bit number has no positive counterpart in 16 bits, so a conversion that
    // negates first in that width would get it wrong.
    QCOMPARE(vlink::NumText(-32768), QStringLiteral("-32768"));
  }
};

}  // namespace testing

QTEST_GUILESS_MAIN(testing::tst_ViewerLink)
#include "tst_viewerlink.moc"
