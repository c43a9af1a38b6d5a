// SPDX-License-Identifier: BSD-3-Clause
#include "QtFileDialog.h"

#include "Leftovers.h"

#include <QFileDialog>

namespace platform {

FileDialogResult QtFileDialog::ask(QWidget* parent, const FileDialogRequest& request) {
  // "description|patterns|..." becomes Qt's "description (patterns)" entries.
  const QStringList parts = request.filter.split(QLatin1Char('|'));
  QStringList entries;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    entries << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(';', ' ') + ')';

  QFileDialog dialog(parent, request.title);
  // Qt's own dialog matches the patterns in any letter case (unless QDir::CaseSensitive is
  // asked for), so "*.PDB" finds "1crn.pdb" as well; desktop dialogs may match only the case
  // written, which would hide most files.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setNameFilters(entries);
  if (request.filterIndex >= 1 && request.filterIndex <= entries.size())
    dialog.selectNameFilter(entries[request.filterIndex - 1]);
  if (request.purpose == FileDialogRequest::Purpose::Write) {
    // The save dialog asks before it replaces an existing file.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }

  FileDialogResult result;
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    result.fileName = dialog.selectedFiles().constFirst();
  result.filterIndex = static_cast<int>(entries.indexOf(dialog.selectedNameFilter())) + 1;
  return result;
}

FileDialogResult QtFileDialog::choose(QWidget* parent, const FileDialogRequest& request) {
  const FileDialogResult result = ask(parent, request);
  // The dialog is gone: what a screen reader was handed of its list of files, and the
  // pixmaps of its icons, go too.
  releaseUnreachableAccessibles();
  releaseIconPixmaps();
  return result;
}

}  // namespace platform
