// The selection commands without a window: what a pick selects at each pick level, and the
// residue range command from the constraints in force.
#include "dialogs/selection/SelectionCommands.h"
#include "link/CommandChannel.h"
#include "link/SharedState.h"
#include "support/TestPeer.h"

#include <QTest>

namespace testing {

class tst_SelectionCommands : public QObject {
  Q_OBJECT

 private slots:
  void selectByPick_data() {
    QTest::addColumn<QString>("pick");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("include");
    QTest::addColumn<QString>("command");
    const QString full = QStringLiteral("ABC12:Q.XY");
    QTest::newRow("atom") << full << 0 << true << "[select selected or ABC12:Q.XY]";
    QTest::newRow("group") << full << 1 << true << "[select selected or ABC12:Q]";
    QTest::newRow("chain") << full << 2 << true << "[select selected or **Q]";
    QTest::newRow("atom, exclude") << full << 0 << false << "[select selected and not ABC12:Q.XY]";
    QTest::newRow("group, exclude") << full << 1 << false << "[select selected and not ABC12:Q]";
    QTest::newRow("chain, exclude") << full << 2 << false << "[select selected and not **Q]";
    QTest::newRow("group before the first point")
        << "ABC12:Q.XY.Z" << 1 << true << "[select selected or ABC12:Q]";
    QTest::newRow("no chain: atom") << "HOH301.O" << 0 << true << "[select selected or HOH301.O]";
    QTest::newRow("no chain: group") << "HOH301.O" << 1 << true << "[select selected or HOH301]";
    QTest::newRow("no chain: every atom") << "HOH301.O" << 2 << true << "[select selected or *]";
    QTest::newRow("no chain: every atom, exclude")
        << "HOH301.O" << 2 << false << "[select selected and not *]";
    // Without "." the whole text is the group.
    QTest::newRow("no point: atom") << "GLY12:A" << 0 << true << "[select selected or GLY12:A]";
    QTest::newRow("no point: group") << "GLY12:A" << 1 << true << "[select selected or GLY12:A]";
    QTest::newRow("no point: chain") << "GLY12:A" << 2 << true << "[select selected or **A]";
    QTest::newRow("no point, no chain: chain") << "HOH301" << 2 << true << "[select selected or *]";
  }
  void selectByPick() {
    QFETCH(QString, pick);
    QFETCH(int, level);
    QFETCH(bool, include);
    QFETCH(QString, command);
    testing::TestPeer peer;
    vlink::CommandChannel channel(peer);
    QVERIFY(channel.open(vlink::ViewerTopic));
    vlink::SharedState state;
    state.PickLevel = qint16(level);
    state.IncludeMode = include;
    selection::SelectByPick(channel, state, pick);
    QCOMPARE(peer.executes(), QStringList{command});
  }

  void residueRangeCommand_data() {
    QTest::addColumn<QString>("chain");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("include");
    QTest::addColumn<QString>("command");
    QTest::newRow("nothing in force") << ""
                                      << ""
                                      << "" << true << "";
    QTest::newRow("chain") << "A"
                           << ""
                           << "" << true << "[select selected or (**A)]";
    QTest::newRow("first, exclude") << ""
                                    << "5"
                                    << "" << false << "[select selected and not ((resno>=5))]";
    QTest::newRow("last") << ""
                          << ""
                          << "-3" << true << "[select selected or ((resno<=-3))]";
    QTest::newRow("chain and last") << "7"
                                    << ""
                                    << "9" << true << "[select selected or (**7 and (resno<=9))]";
    QTest::newRow("all three") << "B"
                               << "10"
                               << "20" << true
                               << "[select selected or (**B and (resno>=10) and (resno<=20))]";
  }
  void residueRangeCommand() {
    QFETCH(QString, chain);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(bool, include);
    QFETCH(QString, command);
    QCOMPARE(selection::residueRangeCommand({chain, first, last}, include), command);
  }
};

}  // namespace testing

QTEST_APPLESS_MAIN(testing::tst_SelectionCommands)
#include "tst_selectioncommands.moc"
