// SPDX-License-Identifier: BSD-3-Clause
// The selection commands without a window: what a pick selects at each pick level, and the
// residue range command from the constraints in force.
#include "dialogs/selection/SelectionCommands.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"
#include "support/Rows.h"
#include "support/TestPeer.h"

#include <QTest>

namespace testing {

// Checks the text of the selection commands without opening a dialog. One table sends picks
// through a channel to a test peer and compares what arrives; the other compares the text that the
// residue range function returns, so it needs neither peer nor channel. In both, include joins
// with "or" and exclude with "and not".
class tst_SelectionCommands : public QObject {
  Q_OBJECT

 private slots:
  // Level 0 keeps the whole pick, level 1 cuts it at the first point, and level 2 takes the chain
  // after the colon and puts "**" before it. So "ABC12:Q.XY" gives "ABC12:Q.XY", "ABC12:Q" and
  // "**Q". Without a colon, level 2 widens to "*", every atom.
  void selectByPick_data() {
    QTest::addColumn<QString>("pick");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("include");
    QTest::addColumn<QString>("command");
    const QString full = QStringLiteral("ABC12:Q.XY");
    row("atom", full, 0, true, "[select selected or ABC12:Q.XY]");
    row("group", full, 1, true, "[select selected or ABC12:Q]");
    row("chain", full, 2, true, "[select selected or **Q]");
    row("atom, exclude", full, 0, false, "[select selected and not ABC12:Q.XY]");
    row("group, exclude", full, 1, false, "[select selected and not ABC12:Q]");
    row("chain, exclude", full, 2, false, "[select selected and not **Q]");
    row("group before the first point", "ABC12:Q.XY.Z", 1, true, "[select selected or ABC12:Q]");
    row("no chain: atom", "HOH301.O", 0, true, "[select selected or HOH301.O]");
    row("no chain: group", "HOH301.O", 1, true, "[select selected or HOH301]");
    row("no chain: every atom", "HOH301.O", 2, true, "[select selected or *]");
    row("no chain: every atom, exclude", "HOH301.O", 2, false, "[select selected and not *]");
    // Without "." the whole text is the group.
    row("no point: atom", "GLY12:A", 0, true, "[select selected or GLY12:A]");
    row("no point: group", "GLY12:A", 1, true, "[select selected or GLY12:A]");
    row("no point: chain", "GLY12:A", 2, true, "[select selected or **A]");
    row("no point, no chain: chain", "HOH301", 2, true, "[select selected or *]");
    // Chains of several characters are taken whole.
    row("long chain: chain", "GLY12:A12.CA", 2, true, "[select selected or **A12]");
    row("long chain: group", "GLY12:A12.CA", 1, true, "[select selected or GLY12:A12]");
    row("long chain, exclude", "GLY12:D82.CA", 2, false, "[select selected and not **D82]");
  }
  // Each row gets a new peer, channel and state, so the log holds this pick alone.
  void selectByPick() {
    QFETCH(QString, pick);
    QFETCH(int, level);
    QFETCH(bool, include);
    QFETCH(QString, command);
    testing::TestPeer peer;
    vlink::CommandChannel channel(peer);
    // The channel is opened before the pick is sent, and opening it must not log an execute of its
    // own.
    QVERIFY(channel.open(vlink::ViewerTopic));
    vlink::SharedState state;
    state.PickLevel = qint16(level);
    state.IncludeMode = include;
    selection::SelectByPick(channel, state, pick);
    QCOMPARE(peer.executes(), QStringList{command});
  }

  // An empty string means that the constraint is not in force; with none in force the command is
  // empty. The others are joined with "and" inside one outer pair of parentheses, so that "not"
  // covers them all.
  void residueRangeCommand_data() {
    QTest::addColumn<QString>("chain");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("include");
    QTest::addColumn<QString>("command");
    row("nothing in force", "", "", "", true, "");
    row("chain", "A", "", "", true, "[select selected or (**A)]");
    row("first, exclude", "", "5", "", false, "[select selected and not ((resno>=5))]");
    row("last", "", "", "-3", true, "[select selected or ((resno<=-3))]");
    row("chain and last", "7", "", "9", true, "[select selected or (**7 and (resno<=9))]");
    row("all three", "B", "10", "20", true,
        "[select selected or (**B and (resno>=10) and (resno<=20))]");
  }
  void residueRangeCommand() {
    QFETCH(QString, chain);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, include);
    QFETCH(QString, command);
    // The order is chain, first, last; all three are strings, so the compiler would not notice a
    // swap.
    QCOMPARE(selection::residueRangeCommand({chain, first, last}, include), command);
  }
};

}  // namespace testing

// No application object is created, as nothing here uses widgets.
QTEST_APPLESS_MAIN(testing::tst_SelectionCommands)
#include "tst_selectioncommands.moc"
