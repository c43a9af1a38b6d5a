#include "LabelledValueBox.h"

#include "dialogs/Controls.h"
#include "mainwindow/Twips.h"

#include <QLineEdit>

namespace representation {

QLabel* placeLabelledValueBox(QWidget* dialog, const char* labelName, const char* caption,
                              dialogs::ValueBox& value, int left, int top) {
  QLabel* label = placed(dialogs::label(dialog, QLatin1String(labelName), QLatin1String(caption)),
                         twips(left, top - 240, 2175, 195));
  label->setBuddy(value.box());
  placed(value.box(), twips(left, top, 1755, 285));
  // The arrows stand just inside the box's right edge, one beside the other.
  placed(value.up(), twips(left + 1740, top, 270, 270));
  placed(value.down(), twips(left + 1980, top, 270, 270));
  return label;
}

}  // namespace representation
