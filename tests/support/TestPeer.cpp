// SPDX-License-Identifier: BSD-3-Clause
#include "TestPeer.h"

#include <QThread>

namespace testing {

// Plays the far side of the transport in memory: the peer hands out conversations that record
// calls in its shared log, answer requests from its items and refuse commands by its settings. The
// peer keeps guarded pointers to the conversations it gave away, so a value change or a goodbye
// made by a test reaches the ones still alive. Each conversation refers back to the peer, which
// must therefore outlive it.
class TestConversation : public platform::Conversation {
 public:
  explicit TestConversation(TestPeer& peer) : peer_(peer) {}
  ~TestConversation() override {
    // A conversation that the peer ended first logs no "end", so the log tells the two endings
    // apart.
    if (!gone_) peer_.log << QStringLiteral("end");
  }

  platform::ExecuteResult execute(const QString& command) override {
    if (gone_) return platform::ExecuteResult::Failed;
    peer_.log << QStringLiteral("execute ") + command;
    // Decided before the hook runs, so a change that onExecute makes to the refusals counts from
    // the next command on.
    const bool refuse = peer_.refuseEverything || peer_.refused.contains(command);
    if (peer_.onExecute) peer_.onExecute(command);
    return refuse ? platform::ExecuteResult::Refused : platform::ExecuteResult::Accepted;
  }

  std::optional<QString> request(const QString& item) override {
    if (gone_) return std::nullopt;
    peer_.log << QStringLiteral("request ") + item;
    const auto found = peer_.items.constFind(item);
    if (found == peer_.items.constEnd()) return std::nullopt;
    return *found;
  }

  bool subscribe(const QString& item) override {
    if (gone_) return false;
    peer_.log << QStringLiteral("subscribe ") + item;
    subscribed_.insert(item);
    return true;
  }

  void unsubscribe(const QString& item) override {
    peer_.log << QStringLiteral("unsubscribe ") + item;
    subscribed_.remove(item);
  }

  void hear(const QString& item, const QString& value) {
    if (!gone_ && subscribed_.contains(item)) emit itemChanged(item, value);
  }

  void goAway() {
    if (gone_) return;
    // Set before the signal, so a slot that calls back in already gets failures.
    gone_ = true;
    emit peerGone();
  }

  const QSet<QString>& subscribed() const { return subscribed_; }
  bool gone() const { return gone_; }

 private:
  TestPeer& peer_;
  QSet<QString> subscribed_;
  bool gone_ = false;
};

std::unique_ptr<platform::Conversation> TestPeer::open(const QString& serviceName,
                                                       const QString& topicName) {
  service = serviceName;
  topic = topicName;
  // The foreign test comes first and so uses up none of failingOpens.
  if (foreign || !lookFindsPeer()) return nullptr;
  log << QStringLiteral("open");
  auto conversation = std::make_unique<TestConversation>(*this);
  conversations_.append(conversation.get());
  return conversation;
}

bool TestPeer::lookFindsPeer() {
  if (failingOpens == 0) return true;
  // With 2, two looks fail and the third succeeds; -1 is never counted down, so it fails for good.
  if (failingOpens > 0) --failingOpens;
  return false;
}

platform::PeerWait TestPeer::awaitPeer(const QString& serviceName, const QString& topicName,
                                       QDeadlineTimer deadline,
                                       const std::function<bool()>& giveUp) {
  service = serviceName;
  topic = topicName;
  // Looks before it checks the time, so even an expired deadline gets one look.
  while (!lookFindsPeer()) {
    if (giveUp() || deadline.hasExpired()) {
      waits << QStringLiteral("absent");
      return platform::PeerWait::Absent;
    }
    QThread::msleep(5);
  }
  waits << (foreign ? QStringLiteral("foreign") : QStringLiteral("ready"));
  return foreign ? platform::PeerWait::Foreign : platform::PeerWait::Ready;
}

QStringList TestPeer::executes() const {
  QStringList result;
  for (const QString& entry : log)
    if (entry.startsWith(QLatin1String("execute "))) result << entry.mid(8);
  return result;
}

QStringList TestPeer::subscriptions() const {
  QStringList result;
  for (const auto& conversation : conversations_)
    if (auto* c = static_cast<TestConversation*>(conversation.data()); c && !c->gone())
      result += c->subscribed().values();
  // The sets have no fixed order; an item subscribed in two conversations is listed twice.
  result.sort();
  return result;
}

int TestPeer::openConversations() const {
  int count = 0;
  for (const auto& conversation : conversations_)
    if (auto* c = static_cast<TestConversation*>(conversation.data()); c && !c->gone()) ++count;
  return count;
}

void TestPeer::change(const QString& item, const QString& value) {
  items[item] = value;
  // Loops over a copy, because a slot may open another conversation and so append to the list.
  const auto open = conversations_;
  for (const auto& conversation : open)
    if (auto* c = static_cast<TestConversation*>(conversation.data())) c->hear(item, value);
}

void TestPeer::endConversations() {
  const auto open = conversations_;
  for (const auto& conversation : open)
    if (auto* c = static_cast<TestConversation*>(conversation.data())) c->goAway();
}

}  // namespace testing
