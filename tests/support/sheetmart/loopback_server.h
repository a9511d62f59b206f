#pragma once

#include <QTcpServer>
#include <functional>
#include <optional>

#include "support/sheetmart/test_certificate.h"

namespace kest::test {

struct WebRequest {
    QByteArray method;
    QByteArray path;
    QByteArray head;  ///< All lines before the body, as they came.
    QByteArray body;
};

struct WebResponse {
    /// A response that announces all of `body` and closes the connection after `sent` bytes.
    static WebResponse Cut(const QByteArray& body, qsizetype sent) {
        return {.body = body.left(sent), .announcedLength = body.size()};
    }

    QByteArray body;
    int status = 200;
    /// In place of the body's own; a negative one leaves the header out.
    std::optional<qsizetype> announcedLength;
    /// Sends the body a byte at a time with pauses between, as the slowest line would.
    bool trickles = false;
    /// How much of the body one piece of a trickle holds, and what happens after each piece,
    /// such as moving a simulated clock on. Called on the server's thread.
    qsizetype trickleBytes = 1;
    std::function<void()> afterEachPiece;
    /// Sent as the Content-Type header when it is not empty.
    QByteArray contentType;
};

/// The least of an HTTP server on 127.0.0.1: one request a connection. It works in the event loop
/// of the thread that made it.
class LoopbackServer final : public QTcpServer {
public:
    /// The handler may keep this, and respond later.
    using Respond = std::function<void(const WebResponse&)>;
    using Handler = std::function<void(const WebRequest&, const Respond&)>;

    /// With a certificate it speaks HTTPS.
    LoopbackServer(Handler handler, std::optional<TestCertificate> certificate, QObject* parent);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Handler m_handler;
    std::optional<TestCertificate> m_certificate;
};

}  // namespace kest::test
