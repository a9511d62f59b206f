#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/base/byte_order.h"
#include "platform/base/types.h"

namespace kest {

struct FileTime;
struct Guid;

/// Reads values from bytes that it does not own, and never outside them.
///
/// Failure is sticky: a read past the end gives zero or an empty value, and so does every read
/// after it. Read a whole record, then ask Ok() once. A loop over a stored count first passes the
/// count through CheckCount(), so that a damaged count neither allocates nor spins.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(ByteSpan bytes, Endian endian = Endian::Little)
        : m_bytes(bytes), m_endian(endian) {}
    explicit ByteReader(Bytes&&, Endian = Endian::Little) = delete;  // would dangle

    bool Ok() const { return m_ok; }
    /// Marks the input as bad, for faults that only the caller can see. Returns false.
    bool Fail() { return m_ok = false; }

    size_t Size() const { return m_bytes.size(); }
    size_t Position() const { return m_position; }
    /// 0 after a failure.
    size_t Remaining() const { return m_ok ? m_bytes.size() - m_position : 0; }
    bool AtEnd() const { return Remaining() == 0; }
    /// The unread bytes; they stay unread.
    ByteSpan Rest() const { return m_bytes.subspan(m_position, Remaining()); }

    void SetEndian(Endian endian) { m_endian = endian; }
    bool Seek(size_t position);
    bool Skip(size_t count);
    /// Skips to the next position that is a multiple of `unit`.
    bool Align(size_t unit) { return Seek(AlignUp(m_position, unit)); }

    template <Number T>
    T Read(Endian endian) {
        const ByteSpan bytes = ReadSpan(sizeof(T));
        return bytes.empty() ? T{} : LoadNumber<T>(bytes.data(), endian);
    }
    template <Number T>
    T Read() {
        return Read<T>(m_endian);
    }

    uint8_t ReadU8() { return Read<uint8_t>(); }
    uint16_t ReadU16() { return Read<uint16_t>(); }
    uint32_t ReadU32() { return Read<uint32_t>(); }
    uint64_t ReadU64() { return Read<uint64_t>(); }
    int8_t ReadI8() { return Read<int8_t>(); }
    int16_t ReadI16() { return Read<int16_t>(); }
    int32_t ReadI32() { return Read<int32_t>(); }
    int64_t ReadI64() { return Read<int64_t>(); }
    float ReadFloat() { return Read<float>(); }
    double ReadDouble() { return Read<double>(); }
    Guid ReadGuid();
    FileTime ReadFileTime();

    /// The next `count` bytes, as a view into the input.
    ByteSpan ReadSpan(size_t count) {
        if (count > Remaining()) {
            Fail();
            return {};
        }
        m_position += count;
        return {m_bytes.data() + m_position - count, count};
    }
    Bytes ReadBytes(size_t count) { return ToBytes(ReadSpan(count)); }
    /// Fills `target`, with zeros on failure.
    bool ReadInto(std::span<uint8_t> target);
    /// A reader of its own for the next `count` bytes; a failed one if they are not there.
    ByteReader ReadBlock(size_t count);

    /// Exactly `length` characters, zeros included.
    std::string ReadText(size_t length) { return std::string(AsText(ReadSpan(length))); }
    /// A field of `width` bytes, up to its first zero.
    std::string ReadFixedText(size_t width);
    /// Up to and over the next zero; fails without one.
    std::string ReadZeroTerminated();

    /// The same three for UTF-16, with lengths in 16-bit units.
    std::u16string ReadUtf16(size_t length);
    std::u16string ReadFixedUtf16(size_t width);
    std::u16string ReadZeroTerminatedUtf16();

    /// Returns `count` if that many elements of at least `elementSize` bytes can still follow.
    /// Otherwise, and for a negative count, fails and returns 0.
    size_t CheckCount(int64_t count, size_t elementSize = 1);

    /// A count in the archive encoding, passed through CheckCount().
    size_t ReadArchiveCount(size_t elementSize = 1);
    /// A string in the archive encoding, as Windows-1252 even if it was stored wide.
    std::string ReadArchiveString();

private:
    ByteSpan m_bytes;
    size_t m_position = 0;
    Endian m_endian = Endian::Little;
    bool m_ok = true;
};

}  // namespace kest
