// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/Transport.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace testing {

// Stands in for the viewer at the transport's interface. It keeps a log of everything the
// program does on the wire, in order: "open", "execute <text>", "request <item>",
// "subscribe <item>", "unsubscribe <item>", "end" (a conversation dropped by the program).
class TestPeer : public platform::Transport {
 public:
  std::unique_ptr<platform::Conversation> open(const QString& service,
                                               const QString& topic) override;
  platform::PeerWait awaitPeer(const QString& service, const QString& topic,
                               QDeadlineTimer deadline,
                               const std::function<bool()>& giveUp) override;

  // The values that requests answer; an item missing here answers nothing (a failure).
  QHash<QString, QString> items;
  // Commands answered with a refusal; refuseEverything refuses every execute.
  QSet<QString> refused;
  bool refuseEverything = false;
  // Number of looks for the peer (opens and waits) that find none before it is there
  // (-1: it never comes).
  int failingOpens = 0;
  // Another program than the one started holds the peer's place: waits say so and opens fail.
  bool foreign = false;
  // Waits for the peer, in order: each records whether it found one ("ready") or not.
  QStringList waits;
  // Runs after each accepted or refused execute, before it returns (the viewer's reaction).
  std::function<void(const QString&)> onExecute;

  QStringList log;
  QString service;
  QString topic;

  // Only the executes, in order.
  QStringList executes() const;
  // Subscribed items over all open conversations.
  QStringList subscriptions() const;
  int openConversations() const;

  // The viewer changes an item: its value is stored and every subscription on it hears of it.
  void change(const QString& item, const QString& value);
  // The viewer goes away: every open conversation is told.
  void endConversations();

 private:
  friend class TestConversation;
  bool lookFindsPeer();
  QList<QPointer<platform::Conversation>> conversations_;
};

}  // namespace testing
