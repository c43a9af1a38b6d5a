// SPDX-License-Identifier: BSD-3-Clause
#include "ApplyButtons.h"

#include "dialogs/Controls.h"

#include <QVBoxLayout>

namespace dialogs {

// Creates the four buttons as children of the dialog, appends them to its column and evens out
// their widths. No signals are connected here; the caller does that through the returned pointers.
ApplyButtons addApplyButtons(QWidget* dialog, QVBoxLayout* column) {
  const ApplyButtons buttons{
      dialogs::commandButton(dialog, QStringLiteral("cmdAll"), QStringLiteral("All")),
      dialogs::commandButton(dialog, QStringLiteral("cmdCurrent"), QStringLiteral("Current")),
      dialogs::commandButton(dialog, QStringLiteral("cmdSelect"), QStringLiteral("Select...")),
      dialogs::commandButton(dialog, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"))};
  buttons.cmdAll->setDefault(true);
  // One list sets both the stacking order and which buttons share a width.
  const QList<QWidget*> inOrder{buttons.cmdAll, buttons.cmdCurrent, buttons.cmdSelect,
                                buttons.cmdCancel};
  for (QWidget* button : inOrder) column->addWidget(button);
  dialogs::sameWidth(inOrder);
  return buttons;
}

}  // namespace dialogs
