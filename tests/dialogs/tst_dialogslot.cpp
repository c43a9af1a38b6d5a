// SPDX-License-Identifier: BSD-3-Clause
// The lifecycle every dialog shares: created on first use, kept while hidden, ended by the
// close box and created anew, shown modal until it is hidden or closed.
#include "dialogs/DialogSlot.h"
#include "support/DriveModal.h"

#include <QLineEdit>
#include <QTest>
#include <QWindow>

namespace {

// A dialog whose state is the text of one box; it counts its load steps and close boxes.
class CountingDialog : public dialogs::KeptDialog {
 public:
  // Counts constructions in a counter that belongs to the test, so the count outlives the dialog.
  CountingDialog(int& loads, int& closeBoxes) : closeBoxes_(closeBoxes) {
    ++loads;
    box = new QLineEdit(QStringLiteral("initial"), this);
  }
  QLineEdit* box;

 protected:
  // The tests expect this hook to run once for a close box and not at all for hide().
  void closeBox() override { ++closeBoxes_; }

 private:
  int& closeBoxes_;
};

}  // namespace

namespace testing {

class tst_DialogSlot : public QObject {
  Q_OBJECT

 private:
  int loads = 0;
  int closeBoxes = 0;
  // Declared after the counters so that it is destroyed before them: the dialog it makes keeps a
  // reference to closeBoxes.
  std::unique_ptr<dialogs::DialogSlot<CountingDialog>> slot;

 private slots:
  void init() {
    loads = 0;
    closeBoxes = 0;
    // Only the factory is handed over here; no dialog exists, and loads stays 0, until the slot is
    // first used.
    slot = std::make_unique<dialogs::DialogSlot<CountingDialog>>(
        [this] { return new CountingDialog(loads, closeBoxes); });
  }

  void createdOnFirstUseOnly() {
    QVERIFY(!slot->exists());
    QCOMPARE(loads, 0);
    CountingDialog* first = &slot->get();
    QVERIFY(slot->exists());
    QCOMPARE(&slot->get(), first);
    QCOMPARE(loads, 1);
  }

  void hidingKeepsTheState() {
    slot->get().show();
    slot->get().box->setText(QStringLiteral("edited"));
    slot->get().hide();
    QVERIFY(slot->exists());
    QCOMPARE(slot->get().box->text(), QStringLiteral("edited"));
    QCOMPARE(loads, 1);
    QCOMPARE(closeBoxes, 0);
  }

  void closeBoxEndsItAndTheNextUseLoadsAgain() {
    QPointer<CountingDialog> old = &slot->get();
    old->show();
    old->box->setText(QStringLiteral("edited"));
    QVERIFY(old->close());
    QCOMPARE(closeBoxes, 1);
    QVERIFY(!slot->exists());
    // The slot lets go of the dialog at once, so exists() is checked directly, but the object
    // itself may be deleted later from the event loop, so its end is waited for.
    QTRY_VERIFY(old.isNull());
    QCOMPARE(slot->get().box->text(), QStringLiteral("initial"));
    QCOMPARE(loads, 2);
    // Still 1: neither deleting the old dialog nor making the second may run the close box step
    // again.
    QCOMPARE(closeBoxes, 1);
  }

  void modalRunEndsWhenHidden() {
    bool modalWhileShown = false;
    QVERIFY(testing::driveModal([this] { slot->showModal(nullptr); },
                                [&](QWidget* window) {
                                  modalWhileShown = window == &slot->get() && window->isModal();
                                  // Hiding is enough to end showModal(), and unlike closing it
                                  // leaves the dialog in the slot.
                                  window->hide();
                                }));
    QVERIFY(modalWhileShown);
    QVERIFY(slot->exists());
    QCOMPARE(closeBoxes, 0);
  }

  void modalRunEndsAtTheCloseBoxWhichRunsOnce() {
    QVERIFY(testing::driveModal([this] { slot->showModal(nullptr); },
                                [](QWidget* window) { window->close(); }));
    QVERIFY(!slot->exists());
    QCOMPARE(closeBoxes, 1);
    slot->get();
    QCOMPARE(loads, 2);
  }

  // An ordinary QDialog hides itself on Escape; this one must stay. Visibility is read inside the
  // steps, while the modal run is still going.
  void escapeNeitherHidesNorCloses() {
    bool stillShown = false;
    QVERIFY(testing::driveModal([this] { slot->showModal(nullptr); },
                                [&](QWidget* window) {
                                  QTest::keyClick(window, Qt::Key_Escape);
                                  stillShown = window->isVisible();
                                }));
    QVERIFY(stillShown);
    QVERIFY(slot->exists());
    QCOMPARE(closeBoxes, 0);
  }

  void keptAboveItsOpener() {
    QWidget opener;
    opener.show();
    // The opener must be on screen first, because a widget that was never shown may have no window
    // handle to compare with the dialog's transient parent.
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    QWindow* transientFor = nullptr;
    QVERIFY(testing::driveModal(
        [&] { slot->showModal(&opener); },
        [&](QWidget* window) { transientFor = window->windowHandle()->transientParent(); }));
    QCOMPARE(transientFor, opener.windowHandle());
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_DialogSlot)
#include "tst_dialogslot.moc"
