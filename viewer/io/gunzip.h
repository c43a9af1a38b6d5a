// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace vorlix {

struct Unpacked {
  QByteArray data;
  QString error;          // empty on success
  bool tooLarge = false;  // the error is that it unpacks to more than the limit
};

// The contents of a gzip file held in memory (of every member, where several follow each
// other), or why it gives none: damaged, cut short, or unpacking to more than `limit` bytes,
// which is found without ever holding more than that.
Unpacked gunzip(QByteArrayView compressed, qint64 limit);

}  // namespace vorlix
