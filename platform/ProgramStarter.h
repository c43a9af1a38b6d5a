// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace platform {

// Starts another program as a child of this one, with an argument list (no shell).
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // False when the program could not be started. Asked again for the program started last,
  // with the same arguments, it starts nothing and answers as it did then.
  virtual bool start(const QString& program, const QStringList& arguments) = 0;
  // True once the program started last is known to have ended.
  virtual bool hasExited() const = 0;
  // The process of the program started last; 0 before a start.
  virtual qint64 processId() const = 0;
};

// The child does not outlive this program, however this program ends: the system ends it
// when its parent dies.
class QtProgramStarter : public ProgramStarter {
 public:
  QtProgramStarter();
  ~QtProgramStarter() override;
  bool start(const QString& program, const QStringList& arguments) override;
  bool hasExited() const override;
  qint64 processId() const override;

 private:
  std::unique_ptr<QProcess> process_;
  bool started_ = false;
};

}  // namespace platform
