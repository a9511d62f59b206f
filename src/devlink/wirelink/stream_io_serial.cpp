#include "devlink/wirelink/stream_io_serial.h"

#include <poll.h>

#include <algorithm>

#include "devlink/wirelink/time_limits.h"
#include "devlink/wirelink/tty.h"
#include "platform/base/ports.h"

namespace kest::wirelink {

int32_t hlvCStreamIOSerial::Open(const ConnectionDescriptor& descriptor) {
    m_port = OpenTty(PortDevice(descriptor.comNumber), descriptor, true);
    if (!m_port) {
        RecordFailure(descriptor.DeviceName());
        return kFailure;
    }
    PurgeInput(m_port.Get());
    m_chunkSize = std::max<size_t>(descriptor.queueSize, 1);
    m_open = true;
    const auto self = shared_from_this();
    const bool started = m_writer.Launch([this, self] { WriterLoop(); }) &&
                         m_reader.Launch([this, self] { ReaderLoop(); });
    return started ? 0 : kFailure;
}

void hlvCStreamIOSerial::MarkClosed() {
    const std::lock_guard lock(m_queueLock);
    m_open = false;
    m_queue.clear();
    m_queueChanged.notify_all();
}

void hlvCStreamIOSerial::Close() {
    MarkClosed();
    m_writer.Terminate();
    m_reader.Terminate();
    m_port.Reset();
}

size_t hlvCStreamIOSerial::Read(std::span<uint8_t> target) {
    size_t total = 0;
    while (total < target.size()) {
        const ssize_t count = ::read(m_port.Get(), &target[total], target.size() - total);
        if (count <= 0) break;
        total += count;
    }
    return total;
}

size_t hlvCStreamIOSerial::Write(ByteSpan bytes) {
    const auto now = std::chrono::floor<std::chrono::seconds>(MonotonicNow());
    const std::lock_guard lock(m_queueLock);
    if (!m_open) return 0;
    while (!m_queue.empty() && now - m_queue.front().queuedAt > kSerialChunkLifetime)
        m_queue.pop_front();
    for (size_t start = 0; start < bytes.size(); start += m_chunkSize)
        m_queue.push_back(
            {ToBytes(bytes.subspan(start, std::min(m_chunkSize, bytes.size() - start))), now});
    m_queueChanged.notify_all();
    return bytes.size();
}

size_t hlvCStreamIOSerial::GetQueuedBytes() const {
    const std::lock_guard lock(m_queueLock);
    size_t total = 0;
    for (const Chunk& chunk : m_queue) total += chunk.bytes.size();
    return total;
}

void hlvCStreamIOSerial::ReaderLoop() {
    while (const int events = m_reader.WaitFor(m_port.Get(), POLLIN)) {
        if (events & POLLIN) OnDataReady();
        if (events != POLLIN) {
            MarkClosed();
            return OnDisconnected();
        }
    }
}

void hlvCStreamIOSerial::WriterLoop() {
    for (;;) {
        std::unique_lock lock(m_queueLock);
        m_queueChanged.wait(lock, [&] { return !m_open || !m_queue.empty(); });
        if (!m_open) return;
        const Bytes bytes = std::move(m_queue.front().bytes);
        m_queue.pop_front();
        lock.unlock();
        m_writer.StopSignal().Write(m_port.Get(), bytes, nullptr);
    }
}

}  // namespace kest::wirelink
