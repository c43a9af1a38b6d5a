// SPDX-License-Identifier: BSD-3-Clause
#include "Leftovers.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPixmapCache>
#include <QWidget>

#include <climits>

namespace platform {

int releaseUnreachableAccessibles() {
  // Qt hands out the ids of its cache in order from just past INT_MAX; the newest is that of
  // an interface made now.
  constexpr QAccessible::Id kFirst = QAccessible::Id(INT_MAX) + 1;
  QAccessible::Id newest = 0;
  {
    QWidget probe;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&probe))
      newest = QAccessible::uniqueId(iface);
  }
  int released = 0;
  for (QAccessible::Id id = kFirst; newest >= kFirst && id < newest; ++id) {
    QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
    // A cell or header of a view that is gone has no object, no parent and is not valid: an
    // interface that still belongs to a live table has its view as parent, and the table
    // deletes those itself.
    if (iface && !iface->object() && !iface->isValid() && !iface->parent()) {
      QAccessible::deleteAccessibleInterface(id);
      ++released;
    }
  }
  return released;
}

void releaseIconPixmaps() { QPixmapCache::clear(); }

}  // namespace platform
