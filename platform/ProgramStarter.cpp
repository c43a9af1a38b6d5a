#include "ProgramStarter.h"

#include <QFile>
#include <QProcess>

namespace platform {

bool QtProgramStarter::start(const QString& program, const QStringList& arguments) {
  pid_ = 0;
  return QProcess::startDetached(program, arguments, QString(), &pid_);
}

bool QtProgramStarter::hasExited() const {
  if (pid_ <= 0) return false;
  // A detached child is reaped by the system; until then it shows as a zombie ("Z").
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray line = stat.readAll();
  const qsizetype close = line.lastIndexOf(')');
  return close < 0 || line.mid(close + 2, 1) == "Z";
}

}  // namespace platform
