// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "dialogs/DialogSlot.h"

#include <QSize>
#include <QString>

#include <optional>

class QCheckBox;
class QPushButton;

namespace dialogs {
class ValueBox;
}  // namespace dialogs

namespace view {

// The commands that set the size in pixels, the supersampling and the background of the
// pictures the viewer writes.
QString pictureCommand(int width, int height, int supersample, bool transparent);

// The height that goes with a width in a window of the given size, and the width that goes with
// a height, within the viewer's limits.
int pictureHeightFor(int width, const QSize& window);
int pictureWidthFor(int height, const QSize& window);

// Asks how large a picture to write and how: width and height in pixels, the height following
// the width by the viewer window's shape and back, supersampling, and a clear background. Its
// values are kept from one opening to the next and start from the window's size.
class frmPictureSize : public dialogs::KeptDialog {
  Q_OBJECT
 public:
  explicit frmPictureSize(QWidget* parent);

  // The viewer's window as it is now: the shape the sizes keep, and on the first opening the
  // size they start from.
  void setWindowSize(const QSize& window);
  // The commands the last opening chose, or nothing when it was cancelled.
  const std::optional<QString>& chosen() const { return chosen_; }

  QCheckBox* chkTransparent;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 protected:
  void closeBox() override { chosen_.reset(); }
  void showEvent(QShowEvent* event) override;

 private:
  void cmdOK_Click();
  void cmdCancel_Click();
  void validateAll();

  dialogs::ValueBox* width_;
  dialogs::ValueBox* height_;
  dialogs::ValueBox* supersample_;
  QSize window_;
  bool started_ = false;
  bool widthChanged_ = false, heightChanged_ = false;  // by the user since they last settled
  std::optional<QString> chosen_;
};

}  // namespace view
