// SPDX-License-Identifier: BSD-3-Clause
#include "dialogs/DialogSlot.h"
#include "frmAbout.h"
#include "frmMainMenu.h"
#include "platform/HelpOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

// The Help menu: the About box and the viewer's manual.

namespace mainwindow {

QString helpFileFor(const QString& programDir) {
  const QString kManual = QStringLiteral("vorlix.html");
  const QDir dir(programDir);
  const QString beside = dir.filePath(kManual);
  if (QFileInfo::exists(beside)) return beside;
  const QString installed =
      QDir::cleanPath(dir.filePath(QStringLiteral(VORLIX_DOC_FROM_BIN "/") + kManual));
  // Neither there: the usual place, so that the desktop's message names where it looked.
  return QFileInfo::exists(installed) ? installed : beside;
}

void frmMainMenu::mnuAbout_Click() {
  if (!aboutBox_) aboutBox_ = new frmAbout(this);
  dialogs::runModal(*aboutBox_, this);
}

void frmMainMenu::mnuManual_Click() { openHelp(); }

// Where the desktop has no program to show the manual (no handler for web pages), the user is
// told so and where the manual is, to open it by hand.
void frmMainMenu::openHelp() {
  if (platform_.help.open(helpFile_)) return;
  QMessageBox box(QMessageBox::Information, QStringLiteral("User Manual"),
                  QStringLiteral("No program on this desktop can show the user manual. It is "
                                 "the file\n\n%1")
                      .arg(QDir::toNativeSeparators(helpFile_)),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("ManualNotShown"));
  box.setTextFormat(Qt::PlainText);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

}  // namespace mainwindow
