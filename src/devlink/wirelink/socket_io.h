#pragma once

#include <atomic>
#include <mutex>
#include <span>

#include "devlink/wirelink/buffer.h"
#include "devlink/wirelink/stream_io.h"
#include "devlink/wirelink/thread.h"

namespace kest::wirelink {

/// A non-blocking TCP socket over IPv4, or none.
UniqueFd NewSocket();

/// One end of a TCP connection. Its thread cuts what arrives into messages by their headers, and
/// ends the connection at bytes that are not one.
class SocketIO : public hlvCStreamIO {
public:
    void Close() override;
    bool IsOpen() const override { return m_open; }
    size_t Read(std::span<uint8_t> target) override;
    /// All of the bytes, unmixed with those of other threads, or 0.
    size_t Write(ByteSpan bytes) override;

protected:
    bool StartReading(UniqueFd socket);
    /// The message being announced by OnDataReady().
    ByteSpan CurrentMessage() const { return m_handOver.Unread(); }
    /// Runs last on the reader thread, unless the connection was closed from this side.
    virtual void OnConnectionEnded() = 0;

private:
    void ReaderLoop();
    bool DeliverMessages(hlvCBuffer& received);
    void Shutdown();

    UniqueFd m_socket;
    std::atomic<bool> m_open = false;
    std::atomic<bool> m_closedHere = false;
    std::mutex m_writeMutex;
    hlvCBuffer m_handOver;
    hlvCThread m_reader;
};

}  // namespace kest::wirelink
