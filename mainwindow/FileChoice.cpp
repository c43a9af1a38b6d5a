// SPDX-License-Identifier: BSD-3-Clause
#include "FileChoice.h"

#include "frmMainMenu.h"
#include "platform/FileFormats.h"

#include <QMessageBox>

namespace mainwindow {

namespace {

// A bracket would end the command early and run the rest of the name as commands.
bool isSendableFileName(const QString& fileName) {
  for (const QChar c : fileName)
    if (c == QLatin1Char('[') || c == QLatin1Char(']') || c.category() == QChar::Other_Control)
      return false;
  return true;
}

}  // namespace

QString loadCommandFor(const QString& fileName) {
  const QString told = platform::formatForFile(fileName);
  const QString format = told.isEmpty() ? QStringLiteral("pdb") : told;
  return QStringLiteral("[load ") + format + QLatin1Char(' ') + fileName + QLatin1Char(']');
}

QString FileChoice::commandFor(const platform::FileDialogResult& chosen) const {
  const int entry = chosen.filterIndex;
  const QString& prefix =
      entry >= 1 && entry <= prefixes.size() ? prefixes[entry - 1] : prefixes.constLast();
  if (prefix.isNull()) return loadCommandFor(chosen.fileName);
  return prefix + chosen.fileName + ending;
}

// Cancelling sends nothing: the command would go without its file name.
bool frmMainMenu::sendChosenFile(const FileChoice& choice,
                                 const std::function<std::optional<QString>()>& before) {
  const platform::FileDialogResult chosen = platform_.files.choose(this, choice.request);
  if (chosen.fileName.isEmpty() || !acceptFileName(chosen.fileName)) return false;
  const std::optional<QString> preface = before ? before() : QString();
  if (!preface) return false;
  SendCommand(*preface + choice.commandFor(chosen));
  return true;
}

// A file name goes into a command unquoted, so one that would break the command is refused,
// and the user is told which file it was.
bool frmMainMenu::acceptFileName(const QString& fileName) {
  if (isSendableFileName(fileName)) return true;
  QString shown = fileName;
  for (QChar& c : shown)
    if (c.category() == QChar::Other_Control) c = QChar::ReplacementCharacter;
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Vormak GUI Error"),
                  QStringLiteral("The file name\n\n%1\n\nholds a square bracket or a control "
                                 "character and cannot be passed to the viewer. Nothing was "
                                 "sent.")
                      .arg(shown),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("FileNameRefused"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
  return false;
}

}  // namespace mainwindow
