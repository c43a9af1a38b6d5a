// SPDX-License-Identifier: BSD-3-Clause
// What closed windows leave in Qt's caches: the accessible interfaces of the cells of item
// views that are gone are freed, those of views still shown are kept.
#include "platform/Leftovers.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QListView>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The ids of every child interface of `view`, as a screen reader that reads them all is
// handed them.
QList<QAccessible::Id> childIds(QWidget* view) {
  QList<QAccessible::Id> ids;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
  for (int i = 0; table && i < table->childCount(); ++i)
    if (QAccessibleInterface* child = table->child(i)) ids << QAccessible::uniqueId(child);
  return ids;
}

int alive(const QList<QAccessible::Id>& ids) {
  int count = 0;
  for (QAccessible::Id id : ids) count += QAccessible::accessibleInterface(id) ? 1 : 0;
  return count;
}

}  // namespace

namespace testing {

class tst_Leftovers : public QObject {
  Q_OBJECT

 private slots:
  void cellsOfGoneViewsAreFreedAndThoseOfLiveViewsKept() {
    QStandardItemModel model(5, 2);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* tree = new QTreeView;
    auto* list = new QListView;
    tree->setModel(&model);
    list->setModel(&model);
    layout->addWidget(tree);
    layout->addWidget(list);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Read twice, as a screen reader reads the window again after a change.
    const QList<QAccessible::Id> treeCells = childIds(tree) + childIds(tree);
    const QList<QAccessible::Id> listCells = childIds(list);
    QVERIFY(!treeCells.isEmpty());
    QVERIFY(!listCells.isEmpty());
    delete tree;
    const int released = platform::releaseUnreachableAccessibles();

    QCOMPARE(alive(treeCells), 0);
    QVERIFY2(released >= treeCells.size(), qPrintable(QString::number(released)));
    // The cells of the view still shown are its table's, and stay valid.
    QCOMPARE(alive(listCells), listCells.size());
    for (QAccessible::Id id : listCells) QVERIFY(QAccessible::accessibleInterface(id)->isValid());
    // The list's table frees its own cells with it; nothing is freed twice.
    delete list;
    QCOMPARE(alive(listCells), 0);
    QCOMPARE(platform::releaseUnreachableAccessibles(), 0);
  }
};

}  // namespace testing

QTEST_MAIN(testing::tst_Leftovers)
#include "tst_leftovers.moc"
