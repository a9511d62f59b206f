#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/base/byte_order.h"
#include "platform/base/types.h"

namespace kest {

struct FileTime;
struct Guid;

/// Builds a block of bytes in memory. The counterpart of ByteReader.
class ByteWriter {
public:
    explicit ByteWriter(Endian endian = Endian::Little) : m_endian(endian) {}

    size_t Size() const { return m_bytes.size(); }
    const Bytes& Data() const { return m_bytes; }
    /// Hands the bytes over and starts again empty.
    Bytes Take() { return std::exchange(m_bytes, {}); }
    void Reserve(size_t size) { m_bytes.reserve(size); }
    void SetEndian(Endian endian) { m_endian = endian; }

    template <Number T>
    void Write(T value, Endian endian) {
        // Inline and without a fill: a document of thousands of records writes millions of these.
        uint8_t bytes[sizeof(T)];
        StoreNumber(bytes, value, endian);
        m_bytes.insert(m_bytes.end(), std::begin(bytes), std::end(bytes));
    }
    template <Number T>
    void Write(T value) {
        Write(value, m_endian);
    }

    void WriteU8(uint8_t value) { m_bytes.push_back(value); }
    void WriteU16(uint16_t value) { Write(value); }
    void WriteU32(uint32_t value) { Write(value); }
    void WriteU64(uint64_t value) { Write(value); }
    void WriteI8(int8_t value) { Write(value); }
    void WriteI16(int16_t value) { Write(value); }
    void WriteI32(int32_t value) { Write(value); }
    void WriteI64(int64_t value) { Write(value); }
    void WriteFloat(float value) { Write(value); }
    void WriteDouble(double value) { Write(value); }
    void WriteGuid(const Guid& guid);
    void WriteFileTime(FileTime time);

    void WriteBytes(ByteSpan bytes);
    void WriteFill(size_t count, uint8_t value = 0);
    /// Adds zeros up to the next multiple of `unit`.
    void Align(size_t unit) { WriteFill(AlignUp(Size(), unit) - Size()); }

    /// The characters alone.
    void WriteText(std::string_view text) { WriteBytes(AsBytes(text)); }
    /// Exactly `width` bytes: the text, cut or padded. A text that fills the field has no zero.
    void WriteFixedText(std::string_view text, size_t width, char padding = '\0');
    void WriteZeroTerminated(std::string_view text);

    /// The same three for UTF-16, with the width in 16-bit units.
    void WriteUtf16(std::u16string_view text);
    void WriteFixedUtf16(std::u16string_view text, size_t width);
    void WriteZeroTerminatedUtf16(std::u16string_view text);

    void WriteArchiveCount(size_t count);
    void WriteArchiveString(std::string_view text);

    /// Overwrites a value written earlier, such as a length or an offset that is known only now.
    /// Throws std::out_of_range if it would not lie inside the bytes written.
    void PatchU16(size_t position, uint16_t value);
    void PatchU32(size_t position, uint32_t value);

private:
    uint8_t* Written(size_t position, size_t count);

    Bytes m_bytes;
    Endian m_endian;
};

}  // namespace kest
