#pragma once

#include <QTcpServer>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "support/sheetmart/test_certificate.h"

namespace kest::test {

struct WebRequest {
    QByteArray method;
    QByteArray path;
    QByteArray head;  ///< All lines before the body, as they came.
    QByteArray body;
};

/// Paces a trickle from the test's thread: the server sends a piece only once the gate has been
/// opened for it, so that no two pieces come together however the threads are scheduled.
class PieceGate {
public:
    void Open() { ++m_open; }
    /// On the server's thread: whether one more piece may go, which then uses up one opening.
    bool Pass() {
        for (int open = m_open; open > 0;) {
            if (m_open.compare_exchange_weak(open, open - 1)) return true;
        }
        return false;
    }

private:
    std::atomic<int> m_open = 0;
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
    /// How much of the body one piece of a trickle holds.
    qsizetype trickleBytes = 1;
    /// With a gate, each piece waits until the test lets one more through.
    std::shared_ptr<PieceGate> gate;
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
