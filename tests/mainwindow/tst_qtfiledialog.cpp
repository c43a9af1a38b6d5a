// SPDX-License-Identifier: BSD-3-Clause
// The platform's file dialog as the main window's file commands use it: patterns that match
// in any letter case, the chosen entry read back, a save dialog that asks before it replaces
// a file, and nothing of it left behind for a screen reader.
#include "platform/QtFileDialog.h"
#include "support/DriveModal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Leaves an empty file, cutting an existing one to nothing. QVERIFY returns only from this helper,
// so a failure is recorded but the calling test runs on.
void touch(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
}

// The file names the dialog lists in its folder, once it has read the folder.
QStringList listed(QFileDialog* dialog, int expected) {
  // This is the object name inside Qt's own dialog. A native dialog has no such child, and the
  // caller then gets an empty list.
  auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (!view) return {};
  auto names = [view] {
    QStringList result;
    // Rows are counted under the view's root index, looked up afresh on each call because it moves
    // when the dialog changes folder.
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
      result << view->model()->index(row, 0, view->rootIndex()).data().toString();
    // QString sorts by character code, capitals first, so B.PDB comes before a.pdb in the expected
    // lists.
    result.sort();
    return result;
  };
  // The folder is read in the background; a wrong count shows in the comparison.
  static_cast<void>(QTest::qWaitFor([&] { return names().size() == expected; }, 3000));
  return names();
}

// Types the name into the dialog's file name box and presses Enter, as a user does.
void typeFileName(QFileDialog* dialog, const char* name) {
  auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(box);
  box->clear();
  QTest::keyClicks(box, QString::fromLatin1(name));
  // Enter accepts the dialog. When saving over an existing file, the question box opens inside
  // this very call, which does not return until the box is answered.
  QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace

namespace testing {

// Each test opens the dialog through driveModal, whose first callable blocks in choose() while the
// second works on the open window. What the second learns is copied into locals and mostly
// compared afterwards, when choose() has returned and its result is set.
class tst_QtFileDialog : public QObject {
  Q_OBJECT

 private slots:
  void patternsMatchAnyLetterCaseAndTheEntryIsReadBack() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char* name : {"a.pdb", "B.PDB", "c.Pdb", "d.ent", "e.xyz", "f.txt"})
      touch(folder.filePath(name));

    platform::QtFileDialog files;
    // The filter text alternates labels and patterns, separated by bars, with semicolons between
    // patterns. The number after it picks the starting entry, counted from 1.
    const platform::FileDialogRequest request{
        QStringLiteral("Select Molecular Coordinate File"),
        QStringLiteral("Brookhaven Databank|*.PDB;*.ENT|MSC (XMol) XYZ Format|*.XYZ"), 1,
        platform::FileDialogRequest::Purpose::Read};
    QString title;
    QStringList entries;
    QStringList firstEntryFiles;
    QStringList secondEntryFiles;
    platform::FileDialogResult chosen;
    QVERIFY(testing::driveModal([&] { chosen = files.choose(nullptr, request); },
                                [&](QWidget* modal) {
                                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                                  QVERIFY(dialog);
                                  title = dialog->windowTitle();
                                  entries = dialog->nameFilters();
                                  dialog->setDirectory(folder.path());
                                  // Four of the six files match *.PDB or *.ENT in some letter
                                  // case; e.xyz and f.txt must be left out.
                                  firstEntryFiles = listed(dialog, 4);
                                  // The dialog's own list counts from 0, so this is the second
                                  // entry; value() yields an empty string instead of asserting if
                                  // the list is too short.
                                  dialog->selectNameFilter(entries.value(1));
                                  secondEntryFiles = listed(dialog, 1);
                                  typeFileName(dialog, "e.xyz");
                                }));
    QCOMPARE(title, request.title);
    QCOMPARE(entries,
             (QStringList{"Brookhaven Databank (*.PDB *.ENT)", "MSC (XMol) XYZ Format (*.XYZ)"}));
    QCOMPARE(firstEntryFiles, (QStringList{"B.PDB", "a.pdb", "c.Pdb", "d.ent"}));
    QCOMPARE(secondEntryFiles, QStringList{"e.xyz"});
    QCOMPARE(chosen.fileName, folder.filePath("e.xyz"));
    // The request started at entry 1 and the dialog was switched to the second, so 2 shows that
    // the choice is read back, and in the same count from 1.
    QCOMPARE(chosen.filterIndex, 2);
  }

  void saveDialogAsksBeforeReplacingAFile() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString existing = folder.filePath("m.pdb");
    touch(existing);

    platform::QtFileDialog files;
    // Starts on entry 2, whose patterns do not include .pdb, while the name typed later ends in
    // .pdb. The result must keep both as they are: no other ending is added, and the entry stays
    // 2.
    const platform::FileDialogRequest request{
        QStringLiteral("Select Molecular Coordinate Output File"),
        QStringLiteral("Brookhaven Databank|*.pdb;*.ent|Alchemy File Format|*.alc;*.mol"), 2,
        platform::FileDialogRequest::Purpose::Write};
    bool asked = false;
    QString question;
    platform::FileDialogResult chosen;
    QVERIFY(testing::driveModal([&] { chosen = files.choose(nullptr, request); },
                                [&](QWidget* modal) {
                                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                                  QVERIFY(dialog);
                                  dialog->setDirectory(folder.path());
                                  // A second driveModal is nested here because pressing Enter
                                  // blocks on the question box, and something has to answer it
                                  // from inside that call.
                                  asked = testing::driveModal(
                                      [&] { typeFileName(dialog, "m.pdb"); },
                                      [&](QWidget* box) {
                                        // Any other kind of window leaves the question empty, and
                                        // the check for the file name in it then fails.
                                        if (auto* message = qobject_cast<QMessageBox*>(box)) {
                                          question = message->text();
                                          testing::click(message->button(QMessageBox::Yes));
                                        }
                                      });
                                }));
    QVERIFY(asked);
    QVERIFY2(question.contains("m.pdb"), qPrintable(question));
    QCOMPARE(chosen.fileName, existing);
    QCOMPARE(chosen.filterIndex, 2);
  }

  void cancelGivesNoName() {
    platform::QtFileDialog files;
    // Filled beforehand, so the empty name checked at the end can only have come from choose().
    platform::FileDialogResult chosen{QStringLiteral("left over"), 0};
    QVERIFY(testing::driveModal(
        [&] {
          chosen = files.choose(nullptr, {QStringLiteral("Select Vormak Script File"),
                                          QStringLiteral("Vormak Script File|*.VMK;*.SPT"), 1,
                                          platform::FileDialogRequest::Purpose::Read});
        },
        [](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); }));
    // An empty and a null QString compare equal, so either passes.
    QCOMPARE(chosen.fileName, QString());
  }

  // A screen reader reads the list of files, in its detailed view too; what it was handed of
  // it goes with the dialog.
  void whatAScreenReaderReadGoesWithTheDialog() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const char* name : {"a.pdb", "b.pdb", "c.pdb"}) touch(folder.filePath(name));
    platform::QtFileDialog files;
    // Ids are kept instead of interface pointers, which would dangle once the dialog is gone; an
    // id can still be looked up then.
    QList<QAccessible::Id> read;
    QVERIFY(testing::driveModal(
        [&] {
          files.choose(nullptr, {QStringLiteral("Select Molecular Coordinate File"),
                                 QStringLiteral("Brookhaven Databank|*.PDB"), 1,
                                 platform::FileDialogRequest::Purpose::Read});
        },
        [&](QWidget* modal) {
          auto* dialog = qobject_cast<QFileDialog*>(modal);
          QVERIFY(dialog);
          dialog->setDirectory(folder.path());
          // Waits until the folder has been read; before that the views might have no cells to
          // hand out.
          QCOMPARE(listed(dialog, 3).size(), 3);
          for (const char* name : {"listView", "treeView"}) {
            // Asking for the interface creates it if need be, as a screen reader's query would. A
            // view that is not found gives null and fails the next check.
            QAccessibleInterface* view = QAccessible::queryAccessibleInterface(
                dialog->findChild<QAbstractItemView*>(QLatin1String(name)));
            QVERIFY(view);
            for (int i = 0; i < view->childCount(); ++i)
              if (QAccessibleInterface* cell = view->child(i)) read << QAccessible::uniqueId(cell);
          }
          QTest::keyClick(modal, Qt::Key_Escape);
        }));
    // Without this, the loop below would pass with nothing read at all.
    QVERIFY(!read.isEmpty());
    // The lookup gives null once an interface has been removed from Qt's cache; a hit would mean a
    // cell outlived its dialog.
    for (QAccessible::Id id : read) QVERIFY(!QAccessible::accessibleInterface(id));
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_QtFileDialog)
#include "tst_qtfiledialog.moc"
