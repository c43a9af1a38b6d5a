// SPDX-License-Identifier: BSD-3-Clause
#include "io/download.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslError>

namespace vorlix {

namespace {

bool isThisMachine(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

QString sizeText(qint64 bytes) {
  // Only whole gigabytes are written as GB: 2'000'000'000 gives "2 GB", but 1'500'000'000 falls
  // through to "1500.0 MB".
  if (bytes >= 1'000'000'000 && bytes % 1'000'000'000 == 0)
    return QStringLiteral("%1 GB").arg(bytes / 1'000'000'000);
  if (bytes >= 100'000) return QStringLiteral("%1 MB").arg(double(bytes) / 1e6, 0, 'f', 1);
  return QStringLiteral("%1 bytes").arg(bytes);
}

QString refusedAddress(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty())
    return QStringLiteral("%1 is not an address").arg(url.toDisplayString());
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return {};
  if (scheme == QLatin1String("http")) {
    if (isThisMachine(url.host())) return {};
    return QStringLiteral(
        "plain http is refused but to this machine, since anyone on the way "
        "could change the file; use https");
  }
  return QStringLiteral("%1 is not an https address").arg(url.toDisplayString());
}

QString failureText(QNetworkReply::NetworkError code, int httpStatus, const QString& phrase,
                    const QUrl& url, const QString& detail) {
  const QString host = url.host();
  // The HTTP status is looked at before the error code, since Qt also sets an error code for HTTP
  // failures and most of those would fall to the default below.
  if (httpStatus == 404 || code == QNetworkReply::ContentNotFoundError)
    return QStringLiteral("there is no file at %1").arg(url.toDisplayString());
  if (httpStatus >= 400)
    return QStringLiteral("the server answered %1 %2").arg(httpStatus).arg(phrase).trimmed();
  switch (code) {
    case QNetworkReply::HostNotFoundError:
      return QStringLiteral("the host %1 is not known, or there is no network").arg(host);
    case QNetworkReply::ConnectionRefusedError:
      return QStringLiteral("%1 refused the connection").arg(host);
    case QNetworkReply::RemoteHostClosedError:
      return QStringLiteral("%1 closed the connection before the file was complete").arg(host);
    case QNetworkReply::TimeoutError:
      return QStringLiteral("%1 did not answer").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
      return QStringLiteral("the certificate of %1 does not verify (%2)").arg(host, detail);
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
      return QStringLiteral("there is no network (%1)").arg(detail);
    default:
      return detail;
  }
}

Download::Download(const QUrl& url, const FetchLimits& limits, QObject* parent)
    : QObject(parent), limits_(limits), network_(std::make_unique<QNetworkAccessManager>()) {
  quiet_.setSingleShot(true);
  quiet_.setInterval(limits_.quietest);
  // The timer bounds the gap between two pieces of data, not the whole transfer, so a slow but
  // steady download is not cut off.
  connect(&quiet_, &QTimer::timeout, this, [this] {
    fail(0, QStringLiteral("no data came for %1 s")
                .arg(std::chrono::duration<double>(limits_.quietest).count()));
  });
  get(url);
}

// Runs once for the first address and again for each redirect followed. Body and certificate text
// start afresh, so nothing a redirecting reply sent gets into the file; redirects_ is kept, since
// it counts over the whole chain.
void Download::get(const QUrl& url) {
  QNetworkRequest request(url);
  // Redirects are followed here, each checked against the same rule as the first address.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::ManualRedirectPolicy);
  // Qt would unpack a compressed transfer itself, past every limit here; the file comes as
  // it is stored, and is unpacked within them.
  request.setRawHeader("Accept-Encoding", "identity");
  body_.clear();
  certificateProblem_.clear();
  reply_ = network_->get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &Download::arrive);
  connect(reply_, &QNetworkReply::metaDataChanged, this, &Download::checkLength);
  connect(reply_, &QNetworkReply::finished, this, &Download::finish);
  connect(reply_, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
    // Never ignored: the handshake fails, and this says why.
    if (!errors.isEmpty()) certificateProblem_ = errors.first().errorString();
  });
  // Started with the request, so the wait for the connection and the first byte is limited too.
  quiet_.start();
}

Download::~Download() { stop(); }

// The order matters: abort() emits finished at once, so reply_ is cleared and the signals are cut
// first, or finish() would report a second outcome. deleteLater is needed because this can run
// inside a signal of that same reply. With no reply it only stops the timer.
void Download::stop() {
  quiet_.stop();
  if (QNetworkReply* reply = std::exchange(reply_, nullptr)) {
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
}

void Download::arrive() {
  if (!reply_) return;
  quiet_.start();
  body_ += reply_->readAll();
  // Counts what really came, which also covers a server that states no length or a wrong one. A
  // file of exactly largestFile bytes passes.
  if (body_.size() > limits_.largestFile) {
    fail(0, QStringLiteral("the file is larger than %1").arg(sizeText(limits_.largestFile)));
    return;
  }
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  emit progress(body_.size(), length.isValid() ? length.toLongLong() : -1);
}

// Gives up as soon as the headers state too large a size, before the body is fetched; without a
// stated length, arrive() keeps the limit.
void Download::checkLength() {
  if (!reply_) return;
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid() && length.toLongLong() > limits_.largestFile)
    fail(0, QStringLiteral("the file is larger than %1").arg(sizeText(limits_.largestFile)));
}

void Download::redirect(const QUrl& from, const QUrl& to) {
  // With mostRedirects at 5 the fifth redirect is followed and the sixth fails, which also ends a
  // loop of addresses.
  if (++redirects_ > limits_.mostRedirects) {
    fail(0, QStringLiteral("the server redirects more than %1 times").arg(limits_.mostRedirects));
    return;
  }
  const auto isHttps = [](const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
  };
  // Stricter than refusedAddress, which would let http to localhost through: once on https, the
  // chain may not leave it.
  if (isHttps(from) && !isHttps(to)) {
    fail(0, QStringLiteral("the server redirects to plain http"));
    return;
  }
  if (const QString why = refusedAddress(to); !why.isEmpty()) {
    fail(0, QStringLiteral("the server redirects to %1: %2").arg(to.toDisplayString(), why));
    return;
  }
  get(to);
}

void Download::finish() {
  // Clearing reply_ first leaves it free for the get() that a redirect may lead to. The reply
  // itself stays readable below, as deleteLater waits for the event loop.
  QNetworkReply* reply = std::exchange(reply_, nullptr);
  if (!reply) return;
  reply->disconnect(this);
  reply->deleteLater();
  quiet_.stop();
  // Reads as 0 when no HTTP answer came, which is what failed() then passes on.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
  if (status >= 300 && status < 400 && location.isValid()) {
    redirect(reply->url(), reply->url().resolved(location));
    return;
  }
  // A status from 300 up that was not followed, such as a redirect without a location, counts as a
  // failure even where Qt reports no error.
  if (reply->error() != QNetworkReply::NoError || status >= 300) {
    const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QString detail =
        certificateProblem_.isEmpty() ? reply->errorString() : certificateProblem_;
    emit failed(status, failureText(reply->error(), status, phrase, reply->url(), detail));
    return;
  }
  emit succeeded(body_);
}

// Stopping first makes sure nothing further comes from the reply or the timer. The signal goes
// last, and the callers touch no member after this returns.
void Download::fail(int httpStatus, const QString& reason) {
  stop();
  emit failed(httpStatus, reason);
}

}  // namespace vorlix
