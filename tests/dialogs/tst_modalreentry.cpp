// SPDX-License-Identifier: BSD-3-Clause
// A control that opens a modal dialog does nothing while that dialog is open. The window
// under a modal dialog takes no mouse or keys, but an assistive technology presses its
// buttons and menu items all the same; such a press must neither run the dialog a second time
// nor redo the opener's steps on the dialog the user is working in.
#include "support/DialogTour.h"
#include "support/DriveModal.h"
#include "support/MainWindowFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace {

// What the user sees in a window: the texts, values and ticks of its own controls.
QStringList contentsOf(QWidget* window) {
  QStringList contents;
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (control->window() != window) continue;
    if (auto* box = qobject_cast<QLineEdit*>(control))
      contents << control->objectName() + '=' + box->text();
    else if (auto* bar = qobject_cast<QScrollBar*>(control))
      contents << control->objectName() + '=' + QString::number(bar->value());
    else if (auto* button = qobject_cast<QAbstractButton*>(control);
             button && button->isCheckable())
      contents << control->objectName() + '=' + QString::number(button->isChecked());
  }
  return contents;
}

// Changes one control of `window` as a user would, so that a dialog primed again would show it.
void change(QWidget* window, const QString& name) {
  QWidget* control = testing::control(window, name);
  QVERIFY2(control, qPrintable(name));
  if (auto* bar = qobject_cast<QScrollBar*>(control)) {
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
    box->setText(QStringLiteral("7"));
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->click();
  }
}

// Presses a button or a menu item through its accessible press action, as an assistive
// technology does.
bool pressAccessibly(QObject* control) {
  QAccessibleInterface* node = nullptr;
  if (auto* item = qobject_cast<QAction*>(control)) {
    // A menu item is a child of its menu's node.
    for (QObject* menu : item->associatedObjects())
      if (QAccessibleInterface* menuNode = QAccessible::queryAccessibleInterface(menu))
        for (int i = 0; i < menuNode->childCount(); ++i)
          if (menuNode->child(i) && menuNode->child(i)->object() == item) node = menuNode->child(i);
  } else {
    node = QAccessible::queryAccessibleInterface(control);
  }
  if (!node || !node->actionInterface()) return false;
  node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  return true;
}

}  // namespace

namespace testing {

class ModalReentryTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fixture;

  // Opens the windows of `path` in turn: the first is a menu item, each later one a button of
  // the window the one before showed. `steps` runs in the last window, with every window
  // shown on the way, the main window first.
  bool openPath(const QStringList& path, qsizetype at, QList<QWidget*> shown,
                const std::function<void(const QList<QWidget*>&)>& steps) {
    if (at == path.size()) {
      steps(shown);
      return true;
    }
    bool inner = false;
    const auto open = [&] {
      if (at == 0) {
        fixture->find(path[0])->trigger();
      } else {
        auto* button = control<QAbstractButton>(shown.constLast(), path[at]);
        QVERIFY2(button, qPrintable(path[at]));
        button->click();
      }
    };
    const bool opened = driveModal(
        open, [&](QWidget* window) { inner = openPath(path, at + 1, shown << window, steps); });
    return opened && inner;
  }

 private slots:
  void init() {
    fixture = std::make_unique<MainWindowFixture>();
    QVERIFY(fixture->start());
    fixture->loadMolecule(QStringLiteral("CRAMBIN"), 327);
  }
  void cleanup() { fixture.reset(); }

  void pressWhileOpenDoesNothing_data() {
    QTest::addColumn<QStringList>("path");  // what opens the dialog, see openPath
    QTest::addColumn<QString>("again");     // pressed again while it is open
    QTest::addColumn<QString>("changed");   // changed by the user first; empty for none
    QTest::newRow("Select over Wireframe, its Select... again")
        << QStringList{"mnuDispWire", "cmdSelect"} << "cmdSelect"
        << "gpbInclude(1)";
    QTest::newRow("Select over Colour, its Select... again")
        << QStringList{"mnuColAtom", "cmdSelect"} << "cmdSelect"
        << "";
    QTest::newRow("Residue Range over Select, its button again")
        << QStringList{"mnuSelZone", "cmdSelect(9)"} << "cmdSelect(9)"
        << "";
    QTest::newRow("Colour by Atoms..., then by Bonds...")
        << QStringList{"mnuColAtom"} << "mnuColBond"
        << "scrlRed";
    QTest::newRow("Geometry by its menu item again") << QStringList{"mnuExamine"} << "mnuExamine"
                                                     << "";
    QTest::newRow("Slabbing by its menu item again") << QStringList{"mnuSlab"} << "mnuSlab"
                                                     << "";
    QTest::newRow("About box by its menu item again") << QStringList{"mnuAbout"} << "mnuAbout"
                                                      << "";
  }
  void pressWhileOpenDoesNothing() {
    QFETCH(QStringList, path);
    QFETCH(QString, again);
    QFETCH(QString, changed);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Recursive call")));
    bool pressed = false;
    QVERIFY(openPath(path, 0, {fixture->window.get()}, [&](const QList<QWidget*>& shown) {
      QWidget* dialog = shown.constLast();
      if (!changed.isEmpty()) change(dialog, changed);
      const QStringList before = contentsOf(dialog);
      const QString target = fixture->window->state().ColourTarget;
      const qsizetype sent = fixture->peer.log.size();

      // The control that opened the dialog, in the window under it, or a menu item.
      QObject* opener = fixture->find(again);
      for (QWidget* window : shown.mid(0, shown.size() - 1))
        if (QWidget* button = control(window, again)) opener = button;
      QVERIFY2(opener, qPrintable(again));
      pressed = pressAccessibly(opener);
      // A button's press action clicks it a moment later, as a mouse click would look.
      QTest::qWait(400);

      QCOMPARE(QApplication::activeModalWidget(), dialog);
      QVERIFY(dialog->isVisible());
      QCOMPARE(fixture->logSince(sent), QStringList());
      QCOMPARE(contentsOf(dialog), before);
      QCOMPARE(fixture->window->state().ColourTarget, target);
    }));
    QVERIFY(pressed);
  }

  // Once the dialog is hidden, the same press shows it again.
  void pressAfterHideOpensAgain() {
    QStringList shownNames;
    QVERIFY(
        openPath({"mnuDispWire"}, 0, {fixture->window.get()}, [&](const QList<QWidget*>& shown) {
          auto* select = control<QAbstractButton>(shown.constLast(), QStringLiteral("cmdSelect"));
          for (int time = 0; time < 2; ++time)
            visitWindowShownBy(
                [&] {
                  QVERIFY(pressAccessibly(select));
                  QTest::qWait(400);
                },
                [&](QWidget* window) {
                  shownNames << window->objectName();
                  window->hide();
                });
        }));
    QCOMPARE(shownNames, QStringList({"frmSelect", "frmSelect"}));
  }
};

}  // namespace testing

QTEST_MAIN(testing::ModalReentryTest)
#include "tst_modalreentry.moc"
