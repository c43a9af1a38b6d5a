// SPDX-License-Identifier: BSD-3-Clause
#include "LabelledValueBox.h"

#include "dialogs/Controls.h"
#include "dialogs/Twips.h"

#include <QLineEdit>

namespace representation {

QLabel* placeLabelledValueBox(QWidget* dialog, const char* labelName, const char* caption,
                              dialogs::ValueBox& value, int left, int top) {
  QLabel* label =
      dialogs::placed(dialogs::label(dialog, QLatin1String(labelName), QLatin1String(caption)),
                      dialogs::twips(left, top - 240, 2175, 195));
  label->setBuddy(value.box());
  dialogs::placed(value.box(), dialogs::twips(left, top, 1755, 285));
  // The arrows stand just inside the box's right edge, one beside the other.
  dialogs::placed(value.up(), dialogs::twips(left + 1740, top, 270, 270));
  dialogs::placed(value.down(), dialogs::twips(left + 1980, top, 270, 270));
  return label;
}

}  // namespace representation
