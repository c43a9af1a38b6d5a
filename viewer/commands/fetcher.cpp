// SPDX-License-Identifier: BSD-3-Clause
#include "commands/fetcher.h"

#include "commands/command.h"
#include "io/gunzip.h"
#include "io/readhelpers.h"

#include <QFileInfo>

namespace vorlix {

namespace {

// The Status item changes at most this often while a file comes.
constexpr qint64 kProgressEveryMs = 250;

// Takes one fetch from the download to a molecule that has been read, and drops the results of a
// cancelled one. The signals of the download lead to progress(), downloaded() or failed().
// downloaded() passes the bytes to the reading thread, and the result is queued back to the thread
// of the fetcher. generation_ ties these stages together: cancel() raises it, and a result that
// carries an older number is thrown away.
QString megabytes(qint64 bytes) { return QString::number(double(bytes) / 1e6, 'f', 1); }

// Unpacks and reads, on a reading thread.
LoadResult readFetched(const FetchRequest& request, QByteArray body, qint64 largestUnpacked) {
  const QString name = QFileInfo(request.url.path()).fileName();
  if (isCompressed(name)) {
    Unpacked unpacked = gunzip(body, largestUnpacked);
    body.clear();
    if (!unpacked.error.isEmpty())
      return {std::nullopt,
              unpacked.tooLarge
                  ? QStringLiteral("it unpacks to more than %1").arg(sizeText(largestUnpacked))
                  : unpacked.error};
    body = std::move(unpacked.data);
  }
  LoadResult result = readMoleculeData(request.format, std::move(body), name);
  // adopt() later takes the file name for its message from this path.
  if (result.molecule) result.molecule->path = request.url.toDisplayString();
  return result;
}

}  // namespace

// With one thread, a new reading waits until a cancelled one has ended.
Fetcher::Fetcher(QObject* parent) : QObject(parent) { readers_.setMaxThreadCount(1); }

// A result still queued for this object is discarded when the QObject is destroyed.
Fetcher::~Fetcher() { cancel(); }

void Fetcher::start(const FetchRequest& request) {
  cancel();
  request_ = request;
  download_ = new Download(request.url, limits_, this);
  connect(download_, &Download::progress, this, &Fetcher::progress);
  connect(download_, &Download::succeeded, this, &Fetcher::downloaded);
  connect(download_, &Download::failed, this, &Fetcher::failed);
  // Started with the download, so a fetch shorter than the interval reports no progress at all.
  sinceProgress_.start();
}

void Fetcher::cancel() {
  ++generation_;
  // Deleted later: cancelling may come from inside one of its own signals.
  if (download_) {
    // Until it is deleted the download may still emit, and nothing of that may reach a newer
    // fetch.
    download_->disconnect(this);
    download_->deleteLater();
  }
  download_ = nullptr;
}

// A negative total means the size is unknown, and then only the received amount is shown.
void Fetcher::progress(qint64 received, qint64 total) {
  if (sinceProgress_.elapsed() < kProgressEveryMs) return;
  sinceProgress_.start();
  const QString amount =
      total >= 0 ? QStringLiteral("%1 of %2 MB").arg(megabytes(received), megabytes(total))
                 : QStringLiteral("%1 MB").arg(megabytes(received));
  report(QStringLiteral("Fetching %1: %2").arg(request_.label, amount));
}

void Fetcher::downloaded(const QByteArray& body) {
  download_->deleteLater();
  download_ = nullptr;
  // Copies, because a new start() may overwrite the members while the reading still runs.
  const quint64 generation = generation_;
  const FetchRequest request = request_;
  const qint64 largest = limits_.largestUnpacked;
  readers_.start([this, generation, request, body, largest]() mutable {
    auto result = std::make_shared<LoadResult>(readFetched(request, std::move(body), largest));
    QMetaObject::invokeMethod(
        this,
        [this, generation, request, result] {
          // Compared on the thread of the fetcher and not on the reading one, so a cancel that
          // comes while the call waits in the queue still counts.
          if (generation == generation_ && onArrival) onArrival(std::move(*result), request);
        },
        Qt::QueuedConnection);
  });
}

void Fetcher::failed(int httpStatus, const QString& reason) {
  download_->deleteLater();
  download_ = nullptr;
  // A 404 means an unknown ID only when an entry was asked for; an address of the user's own keeps
  // the reason it was given.
  const QString why = httpStatus == 404 && !request_.entry.isEmpty()
                          ? QStringLiteral("there is no entry %1").arg(request_.entry)
                          : reason;
  report(refuse(QStringLiteral("fetch %1").arg(request_.label), why).message);
}

void Fetcher::report(const QString& status) {
  if (onStatus) onStatus(status);
}

}  // namespace vorlix
