// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// A small HTTP server on 127.0.0.1 for the tests of fetching, plain or over TLS: each path gives
// one answer, in one of the ways a real server or a bad network gives it. Tests link
// Qt6::Network and zlib.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <zlib.h>

#include <memory>

namespace testing {

// `data` packed as a gzip file.
inline QByteArray gzipped(const QByteArray& data) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
  QByteArray out(int(deflateBound(&z, uLong(data.size()))), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = uInt(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return out;
}

struct HttpAnswer {
  enum class Way {
    Whole,         // with Content-Length
    Chunked,       // chunked, with no length
    Trickle,       // with Content-Length, a twentieth every 50 ms
    StallHalfway,  // with Content-Length, half the body, then nothing
    ClaimTooMuch,  // Content-Length `claimed`, then the body, then nothing
  };
  HttpAnswer(int status = 200, QByteArray body = {}, Way way = Way::Whole, QByteArray location = {},
             qint64 claimed = 0)
      : status(status),
        body(std::move(body)),
        way(way),
        location(std::move(location)),
        claimed(claimed) {}
  int status;
  QByteArray body;
  Way way;
  QByteArray location;  // for a redirect
  qint64 claimed;       // the length ClaimTooMuch says
};

class LocalHttpServer : public QObject {
 public:
  QHash<QByteArray, HttpAnswer> answers;  // by path
  QList<QByteArray> requested;            // the paths asked for, in order

  // Plain HTTP.
  bool listen() { return listenOn(std::make_unique<QTcpServer>()); }
  // HTTPS with the certificate and key of `tls`.
  bool listenSecurely(const QSslConfiguration& tls) {
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    secure_ = true;
    return listenOn(std::move(server));
  }
  quint16 port() const { return server_->serverPort(); }
  QString address(const QString& path) const {
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(secure_ ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port())
        .arg(path);
  }

 private:
  bool listenOn(std::unique_ptr<QTcpServer> server) {
    server_ = std::move(server);
    // Over TLS a connection is pending once its handshake is done.
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* socket = server_->nextPendingConnection()) serve(socket);
    });
    return server_->listen(QHostAddress::LocalHost);
  }

  void serve(QTcpSocket* socket) {
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      QByteArray& request = pending_[socket];
      request += socket->readAll();
      const qsizetype end = request.indexOf("\r\n\r\n");
      if (end < 0) return;
      const QByteArray path = request.left(request.indexOf("\r\n")).split(' ').value(1);
      request.remove(0, end + 4);
      requested.append(path);
      answer(socket, answers.value(path, HttpAnswer{404, "no such file\n"}));
    });
  }

  static QByteArray reason(int status) {
    switch (status) {
      case 200:
        return "OK";
      case 301:
        return "Moved Permanently";
      case 302:
        return "Found";
      case 404:
        return "Not Found";
      default:
        return "Internal Server Error";
    }
  }

  void answer(QTcpSocket* socket, const HttpAnswer& a) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
    if (!a.location.isEmpty()) head += "Location: " + a.location + "\r\n";
    using Way = HttpAnswer::Way;
    if (a.way == Way::Chunked)
      head += "Transfer-Encoding: chunked\r\n";
    else
      head += "Content-Length: " +
              QByteArray::number(a.way == Way::ClaimTooMuch ? a.claimed : a.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    switch (a.way) {
      case Way::Whole:
        socket->write(a.body);
        socket->disconnectFromHost();
        break;
      case Way::Chunked:
        for (qsizetype at = 0; at < a.body.size(); at += 1000) {
          const QByteArray piece = a.body.mid(at, 1000);
          socket->write(QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n");
        }
        socket->write("0\r\n\r\n");
        socket->disconnectFromHost();
        break;
      case Way::Trickle:
        trickle(socket, a.body);
        break;
      case Way::StallHalfway:
        socket->write(a.body.left(a.body.size() / 2));
        break;
      case Way::ClaimTooMuch:
        socket->write(a.body);
        break;
    }
  }

  void trickle(QTcpSocket* socket, const QByteArray& body) {
    auto* timer = new QTimer(socket);
    const qsizetype piece = std::max<qsizetype>(1, body.size() / 20);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, piece, sent] {
      socket->write(body.mid(*sent, piece));
      *sent += piece;
      if (*sent >= body.size()) {
        timer->stop();
        socket->disconnectFromHost();
      }
    });
    timer->start(50);
  }

  std::unique_ptr<QTcpServer> server_;
  bool secure_ = false;
  QHash<QTcpSocket*, QByteArray> pending_;
};

}  // namespace testing
