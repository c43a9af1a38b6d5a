// SPDX-License-Identifier: BSD-3-Clause
#include "Leftovers.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPixmapCache>
#include <QWidget>

#include <climits>

namespace platform {

void forEachCachedAccessible(
    const std::function<void(QAccessible::Id, QAccessibleInterface*)>& visit) {
  constexpr QAccessible::Id kFirst = QAccessible::Id(INT_MAX) + 1;
  QAccessible::Id newest = 0;
  {
    QWidget probe;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&probe))
      newest = QAccessible::uniqueId(iface);
  }
  for (QAccessible::Id id = kFirst; newest >= kFirst && id < newest; ++id)
    if (QAccessibleInterface* iface = QAccessible::accessibleInterface(id)) visit(id, iface);
}

int releaseUnreachableAccessibles() {
  int released = 0;
  forEachCachedAccessible([&](QAccessible::Id id, QAccessibleInterface* iface) {
    // A cell or header of a view that is gone has no object, no parent and is not valid: an
    // interface that still belongs to a live table has its view as parent, and the table
    // deletes those itself.
    if (!iface->object() && !iface->isValid() && !iface->parent()) {
      QAccessible::deleteAccessibleInterface(id);
      ++released;
    }
  });
  return released;
}

void releaseIconPixmaps() { QPixmapCache::clear(); }

}  // namespace platform
