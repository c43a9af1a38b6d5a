// SPDX-License-Identifier: BSD-3-Clause
// What a screen-reader or keyboard user meets: in the main window and in every dialog reached
// through the menus, each control that takes the focus or a click has a name, and Tab reaches
// every control that takes the focus, in the order of the page, no two controls share an
// access key, and no caption is cut short (the test also runs at QT_SCALE_FACTOR 1.5 and 2).
#include "support/DialogTour.h"
#include "support/MainWindowFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>

namespace {

QString describe(QAccessibleInterface* node) {
  const QObject* object = node->object();
  return QStringLiteral("%1 %2 (role %3)")
      .arg(object ? QLatin1String(object->metaObject()->className()) : QLatin1String("item"),
           object ? object->objectName() : QString())
      .arg(node->role());
}

// Controls of `window` that a user can reach or press but that a screen reader cannot name.
QStringList unnamedControls(QWidget* window) {
  QStringList unnamed;
  std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
    const QAccessible::State state = node->state();
    if (state.invisible) return;
    const QAccessibleActionInterface* actions = node->actionInterface();
    const bool pressable =
        actions && (actions->actionNames().contains(QAccessibleActionInterface::pressAction()) ||
                    actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    if ((state.focusable || pressable) && node->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << describe(node);
    for (int index = 0; index < node->childCount(); ++index)
      if (QAccessibleInterface* child = node->child(index)) walk(child);
  };
  walk(QAccessible::queryAccessibleInterface(window));
  return unnamed;
}

// A group of options is one Tab stop; the arrow keys move within it. It is named by its first
// option, and counts as reached when any of its options is.
QWidget* tabStopOf(QWidget* widget) {
  auto* option = qobject_cast<QRadioButton*>(widget);
  if (!option || !option->autoExclusive()) return widget;
  return option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).value(0);
}

// Controls of `window` that take the focus by Tab but that Tab, pressed again and again from
// the first control, never reaches.
QStringList missedByTab(QWidget* window) {
  QList<QWidget*> expected;
  for (QWidget* widget : window->findChildren<QWidget*>())
    if (widget->window() == window && widget->isVisible() && widget->isEnabled() &&
        (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() &&
        !expected.contains(tabStopOf(widget)))
      expected << tabStopOf(widget);
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) return {QStringLiteral("window never active")};
  // On a busy machine the window may be active before its first control holds the focus.
  const auto focusInWindow = [window] {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == window;
  };
  if (!QTest::qWaitFor(focusInWindow, 1000) && !expected.isEmpty())
    expected.constFirst()->setFocus(Qt::TabFocusReason);
  QSet<QWidget*> reached;
  for (qsizetype step = 0; step < 2 * expected.size() + 2; ++step) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) break;
    reached << tabStopOf(focus);
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  QStringList missed;
  for (QWidget* widget : expected)
    if (!reached.contains(widget)) missed << widget->objectName();
  return missed;
}

// The Tab stops of `window` in the order Tab visits them, from its first control once round.
QList<QWidget*> tabSequence(QWidget* window) {
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) return {};
  QWidget* first = window->nextInFocusChain();
  while (first != window &&
         (!(first->focusPolicy() & Qt::TabFocus) || !first->isEnabled() || !first->isVisible()))
    first = first->nextInFocusChain();
  first->setFocus(Qt::TabFocusReason);
  QList<QWidget*> sequence;
  for (QWidget* focus = QApplication::focusWidget(); focus && !sequence.contains(tabStopOf(focus));
       focus = QApplication::focusWidget()) {
    sequence << tabStopOf(focus);
    QTest::keyClick(focus, Qt::Key_Tab);
  }
  return sequence;
}

// Steps of Tab in `window` that go against the page. Each step goes to the right within a row
// or down; it goes back up only to start a new column (of a grid read column by column, or a
// block beside the controls before it) that lies to the right of every control so far.
QStringList stepsAgainstThePage(QWidget* window) {
  const QList<QWidget*> sequence = tabSequence(window);
  const auto place = [window](QWidget* widget) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
  };
  QStringList wrong;
  for (qsizetype index = 1; index < sequence.size(); ++index) {
    const QRect a = place(sequence[index - 1]);
    const QRect b = place(sequence[index]);
    const int dy = b.center().y() - a.center().y();
    const int sameRow = std::min(a.height(), b.height()) / 2;
    const bool down = dy > sameRow;
    const bool right = std::abs(dy) <= sameRow && b.center().x() > a.center().x();
    bool newColumn = true;
    for (qsizetype earlier = 0; earlier < index; ++earlier)
      newColumn = newColumn && place(sequence[earlier]).right() < b.left();
    if (!down && !right && !newColumn)
      wrong << sequence[index - 1]->objectName() + " -> " + sequence[index]->objectName();
  }
  return wrong;
}

// Access keys that more than one control of `window` claims: Alt with the letter would reach
// only one of them.
QStringList sharedAccessKeys(QWidget* window) {
  QHash<QString, QStringList> claims;
  const auto claim = [&](const QString& caption, const QString& control) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (!key.isEmpty()) claims[key.toString()] << control;
  };
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (button->window() == window && button->isVisible())
      claim(button->text(), button->objectName());
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->window() == window && label->isVisible() && label->buddy())
      claim(label->text(), label->objectName());
  QStringList shared;
  for (auto it = claims.cbegin(); it != claims.cend(); ++it)
    if (it.value().size() > 1) shared << it.key() + ": " + it.value().join(", ");
  return shared;
}

// Captions of `window` cut short, at the scale the test runs at (QT_SCALE_FACTOR): a label or
// button narrower than its text needs, or lower than the ink of its letters (the places the
// layout gives leave no room for the font's own leading, which is blank).
QStringList clippedTexts(QWidget* window) {
  QStringList clipped;
  const auto check = [&](QWidget* widget, const QString& text) {
    if (text.isEmpty()) return;
    const int wide = widget->sizeHint().width();
    const int high = widget->fontMetrics().tightBoundingRect(QString(text).remove('&')).height();
    if (wide > widget->width() || high > widget->height())
      clipped << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                     .arg(widget->objectName(), text)
                     .arg(wide)
                     .arg(high)
                     .arg(widget->width())
                     .arg(widget->height());
  };
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->window() == window && label->isVisible() && !label->wordWrap())
      check(label, label->text());
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (button->window() == window && button->isVisible()) check(button, button->text());
  return clipped;
}

}  // namespace

namespace testing {

class tst_Accessibility : public QObject {
  Q_OBJECT

 private slots:
  void mainWindowControlsAreNamed() {
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("1CRN", 327);
    QCOMPARE(unnamedControls(f.window.get()), QStringList());
    QCOMPARE(clippedTexts(f.window.get()), QStringList());
    // The command line is named by the prompt before it.
    QCOMPARE(QAccessible::queryAccessibleInterface(f.find<QLineEdit>("txtCommandLine"))
                 ->text(QAccessible::Name),
             QStringLiteral("Vormak>"));
  }

  void everyDialogIsNamedAndKeyboardReady() {
    MainWindowFixture f;
    QVERIFY(f.start());
    f.loadMolecule("1CRN", 327);
    QStringList faults;
    const auto chooseFile = [&f] {
      f.files.answers << platform::FileDialogResult{"/out/p.png", 1};
    };
    const QStringList visited = visitEveryDialog(
        *f.window,
        [&faults](QWidget* dialog) {
          for (const QString& control : unnamedControls(dialog))
            faults << dialog->objectName() + ": no name: " + control;
          for (const QString& control : missedByTab(dialog))
            faults << dialog->objectName() + ": not reached by Tab: " + control;
          for (const QString& step : stepsAgainstThePage(dialog))
            faults << dialog->objectName() + ": Tab goes against the page: " + step;
          for (const QString& text : clippedTexts(dialog))
            faults << dialog->objectName() + ": text cut short: " + text;
          for (const QString& key : sharedAccessKeys(dialog))
            faults << dialog->objectName() + ": one access key for several controls: " + key;
        },
        chooseFile);
    qInfo() << "visited" << visited;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // The tour itself works: the selection dialogs, one within another, were all met.
    for (const char* dialog :
         {"frmSelect", "frmGRange", "frmGType", "frmAType", "frmPredef", "frmPictureSize"})
      QVERIFY2(visited.contains(QLatin1String(dialog)), dialog);
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_Accessibility)
#include "tst_accessibility.moc"
