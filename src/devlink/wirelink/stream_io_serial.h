#pragma once

#include <deque>

#include "devlink/wirelink/lock.h"
#include "devlink/wirelink/stream_io.h"
#include "devlink/wirelink/thread.h"

namespace kest::wirelink {

/// A serial port, with one thread that announces arriving bytes and one that drains a write queue.
class hlvCStreamIOSerial : public hlvCStreamIO {
public:
    int32_t Open(const ConnectionDescriptor& descriptor) override;
    /// Drops what is still queued.
    void Close() override;
    bool IsOpen() const override { return m_open; }
    bool IsFramed() const override { return false; }

    size_t Read(std::span<uint8_t> target) override;
    /// Queues the bytes and returns at once.
    size_t Write(ByteSpan bytes) override;
    size_t GetQueuedBytes() const override;

private:
    struct Chunk {
        Bytes bytes;
        std::chrono::seconds queuedAt;
    };

    void ReaderLoop();
    void WriterLoop();
    void MarkClosed();

    UniqueFd m_port;
    size_t m_chunkSize = 0;
    std::atomic<bool> m_open = false;
    mutable hlvCLock m_queueLock;
    std::condition_variable_any m_queueChanged;
    std::deque<Chunk> m_queue;
    hlvCThread m_reader;
    hlvCThread m_writer;
};

}  // namespace kest::wirelink
