#include "objectdb/base/stream.h"

#include <algorithm>

namespace kest::orbisdb {

void hlvCStreamOnBuffer::SetBuffer(void* buffer, uint32_t size) {
    m_buffer = static_cast<uint8_t*>(buffer);
    m_size = size;
    m_position = 0;
}

uint8_t* hlvCStreamOnBuffer::Take(uint32_t& count, uint32_t* done) {
    uint8_t* start = m_buffer + m_position;
    count = std::min(count, m_size - m_position);
    m_position += count;
    if (done) *done = count;
    return start;
}

Status hlvCStreamOnBuffer::Write(const void* data, uint32_t count, uint32_t* done) {
    uint8_t* target = Take(count, done);
    std::copy_n(static_cast<const uint8_t*>(data), count, target);
    return kOk;
}

Status hlvCStreamOnBuffer::Read(void* data, uint32_t count, uint32_t* done) {
    const uint8_t* source = Take(count, done);
    std::copy_n(source, count, static_cast<uint8_t*>(data));
    return kOk;
}

Status hlvCStreamOnBuffer::Seek(hlvSeekOrigin origin, int32_t offset, int32_t* newPosition) {
    int64_t position = m_position;
    if (origin == kSeekFromStart) position = offset;
    if (origin == kSeekFromCurrent) position += offset;
    if (origin == kSeekFromEnd) position = int64_t{m_size} + offset;

    m_position = static_cast<uint32_t>(std::clamp<int64_t>(position, 0, m_size));
    if (newPosition) *newPosition = static_cast<int32_t>(m_position);
    return kOk;
}

}  // namespace kest::orbisdb
