// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "platform/FileDialog.h"
#include "platform/HelpOpener.h"
#include "platform/ProgramStarter.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testing {

class FakeStarter : public platform::ProgramStarter {
 public:
  bool start(const QString& programPath, const QStringList& args) override {
    ++starts;
    program = programPath;
    arguments = args;
    return startSucceeds;
  }
  bool hasExited() const override { return exited; }
  qint64 processId() const override { return starts > 0 ? pid : 0; }

  bool startSucceeds = true;
  bool exited = false;
  int starts = 0;
  qint64 pid = 4242;
  QString program;
  QStringList arguments;
};

class FakeHelp : public platform::HelpOpener {
 public:
  bool open(const QString& path) override {
    opened << path;
    return succeeds;
  }
  QStringList opened;
  bool succeeds = true;  // false: the desktop has no program that shows it
};

// Answers file dialogs from a queue of prepared results (cancel when it runs dry)
// and keeps every request it was shown.
class FakeFileDialog : public platform::FileDialog {
 public:
  platform::FileDialogResult choose(QWidget*, const platform::FileDialogRequest& request) override {
    requests << request;
    if (answers.isEmpty()) return {QString(), request.filterIndex};
    return answers.takeFirst();
  }

  QList<platform::FileDialogResult> answers;
  QList<platform::FileDialogRequest> requests;
};

}  // namespace testing
