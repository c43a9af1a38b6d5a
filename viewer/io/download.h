// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <memory>

class QNetworkAccessManager;

namespace vorlix {

// How far a fetch goes before it gives up; tests make them small.
struct FetchLimits {
  qint64 largestFile = 2'000'000'000;         // bytes as they come over the network
  qint64 largestUnpacked = 8'000'000'000;     // bytes once a gzip file is unpacked
  std::chrono::milliseconds quietest{30000};  // the longest wait for the next data
  int mostRedirects = 5;
};

// Bytes as a person reads them: "2 GB", "3.4 MB", "512 bytes".
QString sizeText(qint64 bytes);

// Why an address is not fetched, or an empty text: https anywhere, plain http only to this
// machine (tests, local mirrors), where nothing on the way can read or change what comes.
QString refusedAddress(const QUrl& url);

// What went wrong with a reply, from its error code, HTTP status and reason phrase; `detail`
// is what the secure connection or Qt said about it.
QString failureText(QNetworkReply::NetworkError code, int httpStatus, const QString& phrase,
                    const QUrl& url, const QString& detail);

// One GET into memory, within the limits; destroying it stops it. Exactly one of succeeded and
// failed comes, unless it is destroyed first.
class Download : public QObject {
  Q_OBJECT
 public:
  Download(const QUrl& url, const FetchLimits& limits, QObject* parent = nullptr);
  ~Download() override;

 signals:
  // total is -1 while the server has not said how much comes.
  void progress(qint64 received, qint64 total);
  void succeeded(const QByteArray& body);
  // httpStatus is 0 where no answer came.
  void failed(int httpStatus, const QString& reason);

 private:
  void get(const QUrl& url);
  void arrive();
  void checkLength();
  void redirect(const QUrl& from, const QUrl& to);
  void finish();
  // Ends the transfer that runs, if one does, without a word.
  void stop();
  void fail(int httpStatus, const QString& reason);

  FetchLimits limits_;
  std::unique_ptr<QNetworkAccessManager> network_;
  QNetworkReply* reply_ = nullptr;
  QTimer quiet_;
  QByteArray body_;
  QString certificateProblem_;
  int redirects_ = 0;
};

}  // namespace vorlix
