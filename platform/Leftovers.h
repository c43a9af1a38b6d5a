// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QAccessible>

#include <functional>

class QAccessibleInterface;

namespace platform {

// Hands `visit` each accessible interface Qt keeps in its cache, with its id, oldest first.
// Qt hands out the ids in order from just past INT_MAX, so they are found by counting up to a
// fresh one's; `visit` may delete the interface it is handed.
void forEachCachedAccessible(
    const std::function<void(QAccessible::Id, QAccessibleInterface*)>& visit);

// What a closed dialog leaves behind in Qt's caches that nothing will use again, freed: called
// once the dialog has been destroyed.
//
// The accessible interfaces that nothing can reach any more, those of the cells and headers of
// item views that are gone: Qt 6.4 makes a new interface for a tree view's cell each time an
// assistive technology asks for one and keeps it in its accessibility cache, with no table to
// delete it, so a screen reader that reads a file dialog's list of files leaves an interface
// per file and column behind at every reading. Without an assistive technology there are
// few interfaces to look at. Returns how many were freed.
int releaseUnreachableAccessibles();

// The pixmaps Qt keeps for icons drawn at a size of their own: a new file dialog makes new
// icons, each drawn once more under a new key, so the old ones stay until the cache is full
// (10 MB). Whatever is still in use is drawn again when it is next painted.
void releaseIconPixmaps();

}  // namespace platform
