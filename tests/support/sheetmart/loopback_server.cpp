#include "support/sheetmart/loopback_server.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

namespace kest::test {
namespace {

/// Nothing until all of the request has come.
std::optional<WebRequest> TakeRequest(QTcpSocket& socket) {
    static const QRegularExpression lengthHeader("\ncontent-length: *(\\d+)",
                                                 QRegularExpression::CaseInsensitiveOption);
    const QByteArray received = socket.peek(socket.bytesAvailable());
    const qsizetype headSize = received.indexOf("\r\n\r\n");
    if (headSize < 0) return std::nullopt;
    const QByteArray head = received.left(headSize);
    const QByteArray body = received.mid(headSize + 4);
    if (body.size() < lengthHeader.match(QString::fromLatin1(head)).captured(1).toInt())
        return std::nullopt;

    socket.skip(received.size());
    const QByteArrayList words = head.split(' ');
    return WebRequest{words.value(0), words.value(1), head, body};
}

constexpr std::chrono::milliseconds kTricklePause{5};

/// Writes the body piece by piece, and then closes the connection.
void Trickle(QTcpSocket& socket, const WebResponse& response) {
    auto* const timer = new QTimer(&socket);
    QObject::connect(timer, &QTimer::timeout, &socket,
                     [&socket, timer, response, sent = qsizetype{0}]() mutable {
                         if (sent >= response.body.size()) {
                             timer->stop();
                             return socket.disconnectFromHost();
                         }
                         if (response.gate && !response.gate->Pass()) return;
                         socket.write(response.body.mid(sent, response.trickleBytes));
                         sent += response.trickleBytes;
                     });
    timer->start(kTricklePause);
}

void Send(QTcpSocket& socket, const WebResponse& response) {
    socket.write("HTTP/1.1 " + QByteArray::number(response.status) +
                 " Simulated\r\nConnection: close\r\n");
    if (const qsizetype length = response.announcedLength.value_or(response.body.size());
        length >= 0)
        socket.write("Content-Length: " + QByteArray::number(length) + "\r\n");
    if (!response.contentType.isEmpty())
        socket.write("Content-Type: " + response.contentType + "\r\n");
    socket.write("\r\n");
    if (response.trickles) return Trickle(socket, response);
    socket.write(response.body);
    socket.disconnectFromHost();
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler, std::optional<TestCertificate> certificate,
                               QObject* parent)
    : QTcpServer(parent), m_handler(std::move(handler)), m_certificate(std::move(certificate)) {
    listen(QHostAddress::LocalHost);
}

void LoopbackServer::incomingConnection(qintptr descriptor) {
    const QPointer<QSslSocket> socket = new QSslSocket(this);
    socket->setSocketDescriptor(descriptor);
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] {
        const std::optional<WebRequest> request = TakeRequest(*socket);
        if (!request) return;
        m_handler(*request, [socket](const WebResponse& response) {
            if (socket) Send(*socket, response);
        });
    });
    if (!m_certificate) return;
    socket->setLocalCertificate(QSslCertificate(m_certificate->certificate));
    socket->setPrivateKey(QSslKey(m_certificate->key, QSsl::Ec));
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    socket->startServerEncryption();
}

}  // namespace kest::test
