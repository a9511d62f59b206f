#include "devlink/wirelink/buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace kest::wirelink {

hlvCBuffer::hlvCBuffer(uint32_t depth)
    : m_owned(depth), m_storage(m_owned.data()), m_depth(depth) {}

hlvCBuffer::hlvCBuffer(uint8_t* block, uint32_t depth, uint32_t length) {
    Set(block, depth, length);
}

hlvCBuffer& hlvCBuffer::operator=(const hlvCBuffer& other) {
    if (this == &other) return *this;
    // `other` may itself describe our block, which must then stay.
    if (other.m_storage != m_storage) m_owned = Bytes();
    m_storage = other.m_storage;
    m_depth = other.m_depth;
    m_length = other.m_length;
    m_cursor = other.m_cursor;
    return *this;
}

const hlvCBuffer hlvCBuffer::Over(ByteSpan bytes) {
    return {const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size())};
}

void hlvCBuffer::Set(uint8_t* block, uint32_t depth, uint32_t length) {
    if (block != m_storage) m_owned = Bytes();
    m_storage = block;
    m_depth = block ? depth : 0;
    m_length = std::min(length, m_depth);
    m_cursor = 0;
}

bool hlvCBuffer::Fill(const void* source, uint32_t count) {
    if (!source || count == 0) {
        Set(nullptr, 0);
        return false;
    }
    Bytes copy(size_t{count} + 1);
    std::memcpy(copy.data(), source, count);
    Set(copy.data(), count);
    m_owned = std::move(copy);
    return true;
}

uint32_t hlvCBuffer::Write(const void* source, uint32_t count) {
    if (!source || count == 0 || count > m_depth - m_length) return 0;
    std::memmove(m_storage + m_length, source, count);
    m_length += count;
    return count;
}

uint32_t hlvCBuffer::Read(void* target, uint32_t count) {
    count = target ? std::min(count, m_length - m_cursor) : 0;
    std::copy_n(GetData(), count, static_cast<uint8_t*>(target));
    m_cursor += count;
    return count;
}

void hlvCBuffer::Remove(uint32_t count) {
    count = std::min(count, m_length);
    std::shift_left(m_storage, m_storage + m_length, count);
    m_length -= count;
    m_cursor = 0;
}

hlvCBuffer& hlvCBuffer::operator+(const char* text) {
    if (text && Write(text, static_cast<uint32_t>(std::strlen(text) + 1)) != 0) --m_length;
    return *this;
}

}  // namespace kest::wirelink
