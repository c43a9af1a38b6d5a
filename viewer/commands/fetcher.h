// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include "io/download.h"
#include "io/readers.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThreadPool>
#include <QUrl>

#include <functional>

namespace vorlix {

// What to fetch: the address, and how the messages name it.
struct FetchRequest {
  QUrl url;
  QString format;  // the format word the file is read with
  QString label;   // "1UBQ", or the address
  QString entry;   // the archive ID, empty for an address of the user's own
};

// One fetch at a time, in the background: the download, then the unpacking and reading on a
// thread of its own, so that commands and drawing go on meanwhile. It reports through the
// callbacks, on the thread that started it.
class Fetcher : public QObject {
  Q_OBJECT
 public:
  explicit Fetcher(QObject* parent = nullptr);
  ~Fetcher() override;

  // Progress and failure, as the Status item shows them.
  std::function<void(const QString& status)> onStatus;
  // The molecule read (or why the file held none), named by its address.
  std::function<void(LoadResult result, const FetchRequest& request)> onArrival;

  // Cancels the fetch that runs, if one does, and starts this one.
  void start(const FetchRequest& request);
  // Forgets the fetch that runs: nothing more is reported for it.
  void cancel();
  void setLimits(const FetchLimits& limits) { limits_ = limits; }

 private:
  void progress(qint64 received, qint64 total);
  void downloaded(const QByteArray& body);
  void failed(int httpStatus, const QString& reason);
  void report(const QString& status);

  FetchLimits limits_;
  FetchRequest request_;
  QPointer<Download> download_;
  QElapsedTimer sinceProgress_;
  // Counts the fetches started, so that a reading that ends after its fetch was cancelled is
  // told from the one that runs.
  quint64 generation_ = 0;
  // Last, so that it is destroyed first: the destructor waits for a reading still running.
  QThreadPool readers_;
};

}  // namespace vorlix
