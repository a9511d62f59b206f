// Bytes that a web server or the map exchange sends back, as the program's HTTP layer reads the
// status, the headers, the announced length and the body. A server on 127.0.0.1 answers every
// connection with the input and closes it.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "fuzz/fuzz_input.h"
#include "online/http_session.h"
#include "platform/base/unique_fd.h"

namespace {

using namespace kest;

/// A peer that takes one request a connection and answers it with `answer` whole.
class RawServer {
public:
    RawServer() {
        sockaddr_in address{
            .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        if (!m_listener ||
            ::bind(m_listener.Get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_listener.Get(), 4) != 0 ||
            ::getsockname(m_listener.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
            std::abort();  // The machine gives no loopback socket.
        m_port = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }

    void SetAnswer(ByteSpan answer) {
        const std::lock_guard lock(m_mutex);
        m_answer.assign(answer.begin(), answer.end());
    }
    int Port() const { return m_port; }

private:
    void Serve() {
        for (;;) {
            const UniqueFd connection(::accept(m_listener.Get(), nullptr, nullptr));
            if (!connection) continue;
            ReadRequest(connection.Get());
            Bytes answer;
            {
                const std::lock_guard lock(m_mutex);
                answer = m_answer;
            }
            for (ByteSpan unsent = answer; !unsent.empty();) {
                const ssize_t sent =
                    ::send(connection.Get(), unsent.data(), unsent.size(), MSG_NOSIGNAL);
                if (sent <= 0) break;
                unsent = unsent.subspan(static_cast<size_t>(sent));
            }
            ::shutdown(connection.Get(), SHUT_RDWR);
        }
    }

    /// Up to the blank line that ends the head; a GET has no body.
    static void ReadRequest(int connection) {
        std::string head;
        char byte = 0;
        while (!head.ends_with("\r\n\r\n") && ::recv(connection, &byte, 1, 0) == 1) head += byte;
    }

    UniqueFd m_listener{::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    int m_port = 0;
    std::mutex m_mutex;
    Bytes m_answer;
};

/// Checks what the layer promises its receivers, and says when the response has ended.
class CheckingReceiver final : public HttpReceiver {
public:
    bool OnHeaders(const HttpResponseHead& head) override {
        fuzz::Expect(!m_head && m_received == 0 && !m_ended, "the head comes first, and once");
        m_head = head;
        return true;
    }
    bool OnData(const QByteArray& data) override {
        fuzz::Expect(m_head && !m_ended, "data comes after the head and before the end");
        m_received += data.size();
        return true;
    }
    void OnEnd(NetError error, const QString&) override {
        const std::lock_guard lock(m_mutex);
        fuzz::Expect(!m_ended, "the end comes once");
        fuzz::Expect(error != NetError::kNone || (m_head && (!m_head->contentLength ||
                                                             m_received >= *m_head->contentLength)),
                     "a response that ends well has a head and all of the announced body");
        m_ended = true;
        m_changed.notify_all();
    }

    void WaitForEnd() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_ended; });
    }

private:
    std::optional<HttpResponseHead> m_head;
    int64_t m_received = 0;
    bool m_ended = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RawServer server;
    static CHttpSession session;
    server.SetAnswer({data, size});
    const auto receiver = std::make_shared<CheckingReceiver>();
    session.Start({.url = QUrl("http://127.0.0.1:" + QString::number(server.Port()) + "/KEST.xml")},
                  receiver);
    receiver->WaitForEnd();
    return 0;
}
