// SPDX-License-Identifier: BSD-3-Clause
// File > Open Entry by ID...: the ID's shape checked as typed, and the one command OK sends.
#include "dialogs/file/FileDialogs.h"
#include "support/MainWindowFixture.h"
#include "support/Rows.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace testing {

// Drives the entry dialog through one main window shared by all tests and compares what reaches
// the test peer's log with what was typed. Each test notes the log's length first and looks only
// at later entries, so earlier traffic does not count. The dialog keeps its text between openings,
// which one test checks and the typing test clears away. The wording of the download line is also
// checked directly, without a dialog.
class tst_Entry : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Set before the window starts; the download line checked later takes its host from this
    // pattern.
    qputenv("VORLIX_ARCHIVE", "http://127.0.0.1:8421/entries/{ID}.cif.gz");
    QVERIFY(f.start());
  }

  void typing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("okEnabled");
    QTest::addColumn<QStringList>("sent");  // after Enter
    row("classic", QString("1ubq"), true, QStringList{"[fetch 1ubq]"});
    row("extended", QString("pdb_00001UBQ"), true, QStringList{"[fetch pdb_00001UBQ]"});
    row("blanks around", QString(" 7k00 "), true, QStringList{"[fetch 7k00]"});
    row("too short", QString("1ub"), false, QStringList{});
    row("letter first", QString("ubq1"), false, QStringList{});
    row("a command inside", QString("1][z"), false, QStringList{});
    // Seven characters follow the underscore here, against eight in the accepted extended row.
    row("extended, short", QString("pdb_0001ubq"), false, QStringList{});
  }
  void typing() {
    QFETCH(QString, typed);
    QFETCH(bool, okEnabled);
    QFETCH(QStringList, sent);
    const qsizetype from = f.peer.log.size();
    // Starts as the opposite of the expected value, so the comparison fails if the steps never get
    // as far as reading the button.
    bool enabled = !okEnabled, hidden = false;
    QVERIFY(f.inDialogOf({"mnuFile", "mnuEntry"}, [&](QWidget* dialog) {
      auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtEntry"));
      QVERIFY(box);
      box->clear();
      QTest::keyClicks(box, typed);
      enabled = dialog->findChild<QAbstractButton*>(QStringLiteral("cmdOK"))->isEnabled();
      QTest::keyClick(box, Qt::Key_Return);
      hidden = !dialog->isVisible();
      // Enter leaves the dialog open when the ID is refused, so Cancel has to close it before the
      // modal run can end.
      if (!hidden) dialog->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"))->click();
    }));
    QCOMPARE(enabled, okEnabled);
    QCOMPARE(hidden, okEnabled);
    QStringList executes;
    // Other log entries are passed over; dropping the eight characters of "execute " turns
    // "execute [fetch 1ubq]" into "[fetch 1ubq]".
    for (const QString& entry : f.logSince(from))
      if (entry.startsWith(QLatin1String("execute "))) executes << entry.mid(8);
    QCOMPARE(executes, sent);
  }

  void cancelSendsNothingAndKeepsTheText() {
    const qsizetype from = f.peer.log.size();
    QString shownAgain, source;
    QVERIFY(f.inDialogOf({"mnuFile", "mnuEntry"}, [&](QWidget* dialog) {
      auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtEntry"));
      box->setText(QStringLiteral("2ptc"));
      dialog->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"))->click();
    }));
    QVERIFY(f.inDialogOf({"mnuFile", "mnuEntry"}, [&](QWidget* dialog) {
      shownAgain = dialog->findChild<QLineEdit*>(QStringLiteral("txtEntry"))->text();
      source = dialog->findChild<QLabel*>(QStringLiteral("labSource"))->text();
      dialog->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"))->click();
    }));
    QCOMPARE(shownAgain, QStringLiteral("2ptc"));
    // Only the host of the pattern is shown, without scheme, port or path.
    QCOMPARE(source, QStringLiteral("The entry is downloaded from 127.0.0.1."));
    QCOMPARE(f.logSince(from).filter(QStringLiteral("execute")), QStringList());
  }

  void sourceLines_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("line");
    row("archive", QString("https://files.rcsb.org/download/{ID}.cif.gz"),
        QString("The entry is downloaded from files.rcsb.org."));
    // With no host to extract, the line shows the whole pattern.
    row("no host", QString("{ID}.cif"), QString("The entry is downloaded from {ID}.cif."));
  }
  void sourceLines() {
    QFETCH(QString, pattern);
    QFETCH(QString, line);
    QCOMPARE(file::sourceLine(pattern), line);
  }

 private:
  MainWindowFixture f;
};

}  // namespace testing

QTEST_MAIN(testing::tst_Entry)
#include "tst_entry.moc"
