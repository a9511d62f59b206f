#pragma once

// The other ends of Wirelink's connections, as plain descriptors.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

#include "devlink/wirelink/comm_api.h"
#include "devlink/wirelink/stream.h"
#include "platform/base/unique_fd.h"

namespace kest::test {

/// Only ends a test that would otherwise hang.
inline constexpr std::chrono::seconds kPatience{120};

Bytes RandomBytes(size_t count);
Bytes operator+(Bytes front, const Bytes& back);
/// A message with its header, as it travels over a socket.
Bytes RawMessage(ByteSpan payload, wirelink::MessageFormat format = wirelink::MessageFormat::Nmea);
Bytes Frame(uint8_t type, ByteSpan payload, uint8_t status = 0);

struct Peer {
    UniqueFd fd;

    void Send(ByteSpan bytes) const;
    void SendText(std::string_view text) const { Send(RawMessage(AsBytes(text))); }
    /// Fewer bytes when the other side closes.
    Bytes Receive(size_t count) const;
    /// The payload of the next message.
    std::string ReceiveText() const;
};

Peer ConnectTo(uint16_t port);

class Listener {
public:
    /// Port 0 is any free one.
    explicit Listener(const std::string& address = "127.0.0.1", uint16_t port = 0);
    uint16_t Port() const;
    Peer Accept() const;

private:
    UniqueFd m_socket;
};

/// A pseudo-terminal that the settings name as COM `number`.
Peer MakeComPort(int number);

/// Opens the server path that `pattern` gives for a free port, and returns the port.
uint16_t OpenServer(wirelink::hlvCStream& stream, const char* pattern);

/// Values that one thread puts and another waits for.
template <class T>
class Mailbox {
public:
    void Put(T value) {
        const std::lock_guard lock(m_mutex);
        m_values.push_back(std::move(value));
        m_changed.notify_all();
    }

    T Take() {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, kPatience, [&] { return !m_values.empty(); }))
            throw std::runtime_error("nothing arrived");
        T value = std::move(m_values.front());
        m_values.pop_front();
        return value;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<T> m_values;
};

/// Notes each event as a text: the payload of what was received, or a word in brackets.
class RecordingApi : public wirelink::hlvCCommAPI {
public:
    ~RecordingApi() override { Shutdown(); }

    void OnReceive(const wirelink::hlvCMessage* m) override {
        events.Put(std::string(AsText(m->GetData())));
    }
    void OnSend(const wirelink::hlvCMessage*) override { events.Put("[sent]"); }
    void OnDisconnect() override { events.Put("[gone]"); }
    void OnReconnect() override { events.Put("[back]"); }

    int32_t WriteBytes(ByteSpan bytes);

    Mailbox<std::string> events;
};

}  // namespace kest::test
