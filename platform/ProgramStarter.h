#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Starts another program detached from this one, with an argument list (no shell).
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  virtual bool start(const QString& program, const QStringList& arguments) = 0;
  // True once the program started last is known to have ended.
  virtual bool hasExited() const = 0;
};

class QtProgramStarter : public ProgramStarter {
 public:
  bool start(const QString& program, const QStringList& arguments) override;
  bool hasExited() const override;

 private:
  qint64 pid_ = 0;
};

}  // namespace platform
