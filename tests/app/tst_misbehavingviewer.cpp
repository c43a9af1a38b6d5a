// SPDX-License-Identifier: BSD-3-Clause
// A viewer that misbehaves: it refuses every command, answers odd item values, or is sent a
// long burst of typed commands. The front end goes on as it should and nothing breaks.
#include "mainwindow/frmMainMenu.h"
#include "support/MainWindowFixture.h"
#include "support/ModalHelper.h"
#include "support/Rows.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace {

QString labelText(const testing::MainWindowFixture& f, const char* name) {
  return f.window->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

}  // namespace

namespace testing {

class tst_MisbehavingViewer : public QObject {
  Q_OBJECT

 private slots:
  // Refusals are ignored everywhere: toggles still flip their check marks, dialogs still close
  // with their own buttons, and no message is shown.
  void everyMenuItemBehavesWhenTheViewerRefusesEverything() {
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule(QStringLiteral("1CRN"), 327);
    f.peer.refuseEverything = true;
    const qsizetype before = f.peer.executes().size();

    QStringList messages;
    QStringList stuck;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages << box->text();
        box->close();
        return;
      }
      for (const char* name : {"cmdDone", "cmdCancel", "cmdOK"}) {
        if (auto* button = modal->findChild<QAbstractButton*>(QString::fromLatin1(name))) {
          if (button->window() != modal) continue;
          button->click();
          if (modal->isVisible()) stuck << modal->objectName();
          return;
        }
      }
      stuck << modal->objectName() + QStringLiteral(" (no button)");
      modal->close();
    });
    answer.start(5);

    QStringList toggles;
    for (QAction* item : f.window->menuBar()->findChildren<QAction*>()) {
      if (item->menu() || item->isSeparator() || item->objectName() == QLatin1String("mnuExit"))
        continue;
      const bool checked = item->isChecked();
      item->trigger();
      QCoreApplication::processEvents();
      if (item->isCheckable() && item->isChecked() == checked) toggles << item->objectName();
    }
    QCOMPARE(messages, QStringList());
    QCOMPARE(stuck, QStringList());
    QCOMPARE(toggles, QStringList());
    QVERIFY(f.peer.executes().size() > before + 20);
  }

  // Odd values end up in the panel as the rules say and go nowhere else.
  void oddNames_data() {
    QTest::addColumn<QString>("name");
    row("1 MB", QString(1 << 20, QLatin1Char('N')));
    row("control characters", QStringLiteral("a\x01\tb\nc\x7f"));
    row("brackets", QStringLiteral("[zap] ]quit["));
  }
  void oddNames() {
    QFETCH(QString, name);
    MainWindowFixture f;
    QVERIFY(f.start());
    const qsizetype sent = f.peer.executes().size();
    f.loadMolecule(name, 12);
    QCOMPARE(labelText(f, "labMoleculeName"), QStringLiteral("Molecule Name: ") + name);
    QCOMPARE(labelText(f, "labSelectedCount"), QStringLiteral("Atoms Selected: 12/12"));
    QCOMPARE(f.peer.executes().size(), sent);
  }

  // The first count of a molecule: a count that is not a 32-bit decimal leaves the panel and
  // the links as they are; a negative one is no molecule.
  void oddFirstCounts_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("countLine");
    QTest::addColumn<QString>("nameLine");
    row("empty", "", "Atoms Selected: 0/0", "Molecule Name: 1CRN");
    row("not a number", "many", "Atoms Selected: 0/0", "Molecule Name: 1CRN");
    row("beyond 32 bits", "4294967296", "Atoms Selected: 0/0", "Molecule Name: 1CRN");
    row("negative", "-7", "Atoms Selected: 0/0", "Molecule Name: None");
  }
  void oddFirstCounts() {
    QFETCH(QString, count);
    QFETCH(QString, countLine);
    QFETCH(QString, nameLine);
    MainWindowFixture f;
    QVERIFY(f.start());
    f.peer.items[QStringLiteral("Count")] = count;
    f.peer.change(QStringLiteral("Name"), QStringLiteral("1CRN"));
    QCOMPARE(labelText(f, "labSelectedCount"), countLine);
    QCOMPARE(labelText(f, "labMoleculeName"), nameLine);
    QCOMPARE(f.peer.subscriptions(), QStringList{"Name"});
  }

  // Later counts: a decimal is shown against the total; anything else changes nothing.
  void oddLaterCounts_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("countLine");
    row("empty", "", "Atoms Selected: 5/327");
    row("not a number", "x1", "Atoms Selected: 5/327");
    row("beyond 32 bits", "99999999999", "Atoms Selected: 5/327");
    row("negative", "-1", "Atoms Selected: -1/327");
  }
  void oddLaterCounts() {
    QFETCH(QString, count);
    QFETCH(QString, countLine);
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule(QStringLiteral("1CRN"), 327);
    f.peer.change(QStringLiteral("Count"), QStringLiteral("5"));
    f.peer.change(QStringLiteral("Count"), count);
    QCOMPARE(labelText(f, "labSelectedCount"), countLine);
  }

  void oddPicks_data() {
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("pickLine");
    row("empty", "", "Pick Atom: None");
    row("control characters", "\x01.\x02", "Pick Atom: \x01.\x02");
    row("brackets", "[zap].]", "Pick Atom: [zap].]");
  }
  void oddPicks() {
    QFETCH(QString, pick);
    QFETCH(QString, pickLine);
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule(QStringLiteral("1CRN"), 327);
    const qsizetype sent = f.peer.executes().size();
    f.peer.items[QStringLiteral("Pick")] = pick;
    f.peer.change(QStringLiteral("Pick"), pick);
    QCOMPARE(labelText(f, "labPickAtom"), pickLine);
    // No pick mode is on: a pick only changes the pick line.
    QCOMPARE(f.peer.executes().size(), sent);
  }

  // Ten thousand commands typed one after another all reach the viewer, in order, and what
  // the command line keeps of them does not grow with their number.
  void burstOfTypedCommands() {
    MainWindowFixture f;
    QVERIFY(f.start());
    auto* box = f.find<QLineEdit>(QStringLiteral("txtCommandLine"));
    QVERIFY(box);
    const qsizetype before = f.peer.executes().size();
    QStringList typed;
    for (int i = 0; i < 10000; ++i) {
      typed << QStringLiteral("[c %1]").arg(i);
      QTest::keyClicks(box, typed.constLast());
      QTest::keyClick(box, Qt::Key_Return);
    }
    QCOMPARE(f.peer.executes().mid(before), typed);
    QVERIFY(!box->isUndoAvailable());
    // The walk back through the history ends after a bounded number of steps.
    QSet<QString> walked;
    for (int i = 0; i < 10000; ++i) {
      QTest::keyClick(box, Qt::Key_Up);
      walked.insert(box->text());
    }
    QVERIFY2(walked.size() < 2000, qPrintable(QString::number(walked.size())));
    QCOMPARE(box->text(), typed.at(typed.size() - walked.size()));
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_MisbehavingViewer)
#include "tst_misbehavingviewer.moc"
