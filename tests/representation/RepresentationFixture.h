// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/representation/RepresentationDialogs.h"
#include "selection/SelectionFixture.h"

#include <QLineEdit>

#include <memory>

namespace testing {

// The representation dialogs as the program holds them, beside the selection dialogs, talking
// to a test peer.
class RepresentationFixture : public SelectionFixture {
  Q_OBJECT

 protected:
  std::unique_ptr<representation::RepresentationDialogs> area;

  [[nodiscard]] bool inDrawingDialog(representation::Member member,
                                     const std::function<void(QWidget*)>& steps) {
    return testing::driveModal(
        [this, member] { representation::openDrawingDialog(*area, member, nullptr); }, steps);
  }

  // Types `text` into the box in place of what it holds, then leaves it with Tab.
  static void typeAndLeave(QWidget* dialog, const QString& box, const QString& text) {
    auto* edit = testing::control<QLineEdit>(dialog, box);
    QVERIFY2(edit, qPrintable(box));
    // Focus moves only in the active window; a dialog shown but not yet active under load
    // would see no focus leave the box.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    edit->selectAll();
    if (text.isEmpty())
      QTest::keyClick(edit, Qt::Key_Delete);
    else
      QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
  }

  // Puts `before` into the box, clicks or double-clicks the arrow image, and gives the text after.
  static QString afterArrow(QWidget* dialog, const QString& box, const QString& before,
                            const QString& arrow, bool twice) {
    auto* edit = testing::control<QLineEdit>(dialog, box);
    QWidget* image = testing::control(dialog, arrow);
    if (!edit || !image) return QStringLiteral("<no %1 or %2>").arg(box, arrow);
    edit->setText(before);
    if (twice)
      testing::doubleClick(image);
    else
      QTest::mouseClick(image, Qt::LeftButton);
    return edit->text();
  }

  // Every check box, option and button shows its whole caption inside the dialog.
  static void checkCaptionsFit(QWidget* dialog) {
    for (auto* button : dialog->findChildren<QAbstractButton*>()) {
      if (button->text().isEmpty()) continue;
      const QString what = dialog->objectName() + QLatin1Char(' ') + button->objectName();
      QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(what));
      QVERIFY2(dialog->rect().contains(button->geometry()), qPrintable(what));
    }
  }

  static QString textOf(QWidget* dialog, const QString& box) {
    auto* edit = testing::control<QLineEdit>(dialog, box);
    return edit ? edit->text() : QStringLiteral("<no %1>").arg(box);
  }

 protected slots:
  void init() {
    SelectionFixture::init();
    area = std::make_unique<representation::RepresentationDialogs>(*channel, state,
                                                                   *selectionDialogs, nullptr);
  }
  void cleanup() {
    area.reset();
    SelectionFixture::cleanup();
  }
};

}  // namespace testing
