// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// What the system tells of a running process.
namespace bench {

// A field of /proc/PID/status in kB ("VmRSS:", "VmHWM:", "RssAnon:"), or -1 when the process
// is gone.
inline long statusKb(qint64 pid, const char* field) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ')[0].toLong();
  return -1;
}

}  // namespace bench
