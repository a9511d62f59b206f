#pragma once

#include <concepts>

#include "platform/base/types.h"

namespace kest::wirelink {

/// Bytes with a fixed capacity, a fill length and a read cursor, in a block of its own or in the
/// caller's. It never grows: an append that does not fit is dropped.
class hlvCBuffer {
public:
    /// As a length: the block is full.
    static constexpr uint32_t kFull = 0xFFFFFFFF;

    explicit hlvCBuffer(uint32_t depth);
    hlvCBuffer(uint8_t* block = nullptr, uint32_t depth = 0, uint32_t length = kFull);
    /// A copy describes the same block and does not own it.
    hlvCBuffer(const hlvCBuffer& other) { *this = other; }
    hlvCBuffer& operator=(const hlvCBuffer& other);

    /// A full buffer over `bytes`, only for reading.
    static const hlvCBuffer Over(ByteSpan bytes);

    void Set(uint8_t* block, uint32_t depth, uint32_t length = kFull);
    /// Becomes a full copy of the bytes, with a zero behind them. False when there are none.
    bool Fill(const void* source, uint32_t count);

    /// Appends all of the bytes or none, and returns how many.
    uint32_t Write(const void* source, uint32_t count);
    /// Reads as many as there are, up to `count`.
    uint32_t Read(void* target, uint32_t count);
    /// Drops bytes from the front and rewinds.
    void Remove(uint32_t count);
    void Empty() { m_length = m_cursor = 0; }

    /// The first unread byte.
    const uint8_t* GetData() const { return m_storage + m_cursor; }
    ByteSpan Unread() const { return {GetData(), m_length - m_cursor}; }
    uint32_t GetLength() const { return m_length; }
    uint32_t GetDepth() const { return m_depth; }
    bool IsEmpty() const { return m_length == 0; }

    template <std::integral T>
    hlvCBuffer& operator+(T value) {
        Write(&value, sizeof value);
        return *this;
    }
    /// The terminator needs room and is stored, but the next append overwrites it.
    hlvCBuffer& operator+(const char* text);

private:
    Bytes m_owned;
    uint8_t* m_storage = nullptr;
    uint32_t m_depth = 0;
    uint32_t m_length = 0;
    uint32_t m_cursor = 0;
};

template <std::integral T>
hlvCBuffer& operator<<(hlvCBuffer& buffer, T value) {
    return buffer + value;
}

/// With too few bytes left, only the low end of `value` changes.
template <std::integral T>
hlvCBuffer& operator>>(hlvCBuffer& buffer, T& value) {
    buffer.Read(&value, sizeof value);
    return buffer;
}

}  // namespace kest::wirelink
