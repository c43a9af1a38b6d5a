// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace mainwindow {

// The About box: the program's icon, name and version. OK only hides it, so the next
// About command shows the same box again.
class frmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit frmAbout(QWidget* parent);

 private:
  void cmdOK_Click();

  QLabel* imgIcon = nullptr;
  QLabel* labTitle = nullptr;
  QLabel* labVersion = nullptr;
  QLabel* labOwner = nullptr;
  QLabel* labOrganisation = nullptr;
  QLabel* labLocation = nullptr;
  QPushButton* cmdOK = nullptr;
};

}  // namespace mainwindow
