// SPDX-License-Identifier: BSD-3-Clause
#include "frmPictureSize.h"

#include "dialogs/Controls.h"
#include "dialogs/Twips.h"
#include "dialogs/ValueBox.h"
#include "dialogs/representation/LabelledValueBox.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <utility>

namespace view {

namespace {

const QString kSetPicture = QStringLiteral("[set picture ");
const QString kSetSupersample = QStringLiteral("[set supersample ");
const QString kTransparentOn = QStringLiteral("[set transparent on]");
const QString kTransparentOff = QStringLiteral("[set transparent off]");

constexpr int kLargest = 16384;  // pixels a side, the viewer's limit
const dialogs::ValueRule kSideRule{1, kLargest, QStringLiteral("1000"), 100, 0, true};
const dialogs::ValueRule kSupersampleRule{1, 4, QStringLiteral("2"), 1, 0, true};

// Scales `value` by to/from and rounds to the nearest pixel: width 1000 in a 1024 by 768 window
// gives height 750. The clamp holds extreme shapes in range at the cost of the shape: width 1 in a
// 4000 by 800 window rounds to 0 and becomes 1. Without a usable `from`, as before any window size
// is known, the value comes back unchanged and both sides are equal.
int follow(int value, int to, int from) {
  if (from <= 0) return value;
  return std::clamp(int(std::lround(double(value) * to / from)), 1, kLargest);
}

}  // namespace

// Joins three bracketed commands into one text: 1000, 750, 2 and false give "[set picture 1000
// 750][set supersample 2][set transparent off]". The numbers are written as given, so the caller
// must have them in range.
QString pictureCommand(int width, int height, int supersample, bool transparent) {
  return kSetPicture + QString::number(width) + QLatin1Char(' ') + QString::number(height) +
         QLatin1Char(']') + kSetSupersample + QString::number(supersample) + QLatin1Char(']') +
         (transparent ? kTransparentOn : kTransparentOff);
}

int pictureHeightFor(int width, const QSize& window) {
  return follow(width, window.height(), window.width());
}
int pictureWidthFor(int height, const QSize& window) {
  return follow(height, window.width(), window.height());
}

frmPictureSize::frmPictureSize(QWidget* parent) : KeptDialog(parent) {
  setObjectName(QStringLiteral("frmPictureSize"));
  setWindowTitle(QStringLiteral("Picture Size"));
  setFont(dialogs::dialogFont());
  setFixedSize(dialogs::twips(0, 0, 3780, 3375).size());

  // The 1000 here and the 800 for the height stand until setWindowSize first gets a usable window.
  width_ = new dialogs::ValueBox(this, {"txtWidth", "imgWidthUp", "imgWidthDown", "Picture Width"},
                                 QStringLiteral("1000"), kSideRule);
  representation::placeLabelledValueBox(this, "labWidth", "&Width (pixels):", *width_, 180, 420);
  height_ =
      new dialogs::ValueBox(this, {"txtHeight", "imgHeightUp", "imgHeightDown", "Picture Height"},
                            QStringLiteral("800"), kSideRule);
  representation::placeLabelledValueBox(this, "labHeight", "&Height (pixels):", *height_, 180,
                                        1140);
  supersample_ =
      new dialogs::ValueBox(this, {"txtSupersample", "imgSuperUp", "imgSuperDown", "Supersampling"},
                            QStringLiteral("2"), kSupersampleRule);
  representation::placeLabelledValueBox(this, "labSupersample",
                                        "&Supersampling (1-4):", *supersample_, 180, 1860);
  chkTransparent =
      dialogs::placedWhole(dialogs::checkBox(this, QStringLiteral("chkTransparent"),
                                             QStringLiteral("&Transparent background")),
                           dialogs::twips(180, 2340, 3420, 255));

  cmdOK =
      dialogs::placed(dialogs::commandButton(this, QStringLiteral("cmdOK"), QStringLiteral("&OK")),
                      dialogs::twips(1020, 2820, 1215, 375));
  cmdOK->setDefault(true);
  cmdCancel = dialogs::placed(
      dialogs::commandButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")),
      dialogs::twips(2385, 2820, 1215, 375));
  dialogs::tabOrder(
      {width_->box(), height_->box(), supersample_->box(), chkTransparent, cmdOK, cmdCancel});

  // A side the user changed, by typing or with its arrows, leads once it settles, and the other
  // follows it by the window's shape. A side that only settles again leads nothing: the other
  // would drift by its rounding.
  const auto leads = [this](dialogs::ValueBox* side, bool& changed, auto&& other) {
    // textEdited reports typing but not setText, so writing the following side does not mark it as
    // changed, and the two sides cannot lead each other in turn. `changed` refers to a member, so
    // the stored lambdas may use it after this helper has returned.
    connect(side->box(), &QLineEdit::textEdited, this, [&changed] { changed = true; });
    // A press on an arrow is not typing, so it needs a mark of its own.
    for (dialogs::ArrowImage* arrow : {side->up(), side->down()})
      connect(arrow, &QAbstractButton::pressed, this, [&changed] { changed = true; });
    connect(side, &dialogs::ValueBox::settled, this, [&changed, other](int value) {
      // Reads the mark and clears it in one step, so one change leads once. In a 1000 by 300
      // window width 501 gives height 150; if that height led in turn, the width would become 500.
      if (!std::exchange(changed, false)) return;
      other(value);
    });
  };
  leads(width_, widthChanged_,
        [this](int w) { height_->box()->setText(QString::number(pictureHeightFor(w, window_))); });
  leads(height_, heightChanged_,
        [this](int h) { width_->box()->setText(QString::number(pictureWidthFor(h, window_))); });
  connect(cmdOK, &QPushButton::clicked, this, &frmPictureSize::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmPictureSize::cmdCancel_Click);
}

void frmPictureSize::setWindowSize(const QSize& window) {
  // A window with a side of 0 or less, including the default QSize, keeps the shape from an
  // earlier opening and does not use up the first start.
  if (window.isEmpty()) return;
  window_ = window;
  // The shape follows the window at each opening, but the sizes are filled in only once, so later
  // openings keep the user's values.
  if (started_) return;
  started_ = true;
  // Each side is capped by itself, so a 20000 by 1000 window starts at 16384 by 1000. No lower cap
  // is needed, since both sides are at least 1 here.
  width_->box()->setText(QString::number(std::min(window.width(), kLargest)));
  height_->box()->setText(QString::number(std::min(window.height(), kLargest)));
}

void frmPictureSize::showEvent(QShowEvent* event) {
  // Clears the previous opening's choice, so that only OK in this opening can leave commands in
  // chosen().
  chosen_.reset();
  KeptDialog::showEvent(event);
}

void frmPictureSize::validateAll() {
  width_->validate();
  height_->validate();
  supersample_->validate();
}

void frmPictureSize::cmdOK_Click() {
  // The boxes are validated before they are read, because toInt would turn text that is not a
  // number into 0.
  validateAll();
  // The choice is stored before the dialog hides, since askPictureSize reads it once showModal has
  // returned.
  chosen_ = pictureCommand(width_->box()->text().toInt(), height_->box()->text().toInt(),
                           supersample_->box()->text().toInt(), chkTransparent->isChecked());
  hide();
}

void frmPictureSize::cmdCancel_Click() {
  // Cancel drops the commands but not the values in the boxes, which the next opening shows again,
  // so they are validated here too.
  validateAll();
  chosen_.reset();
  hide();
}

}  // namespace view
