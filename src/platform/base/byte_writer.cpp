/*
 * Appends compound values, padded fields and archive strings to a growing block, and overwrites
 * numbers already in it. Zero-terminated text is written as a fixed field one unit wider than the
 * text. Multi-byte numbers follow the byte order set at the time of the call, patches included.
 */
#include "platform/base/byte_writer.h"

#include <stdexcept>

#include "platform/base/archive_encoding.h"
#include "platform/base/calendar.h"
#include "platform/base/guid.h"

namespace kest {

void ByteWriter::WriteGuid(const Guid& guid) { WriteBytes(guid.bytes); }

void ByteWriter::WriteFileTime(FileTime time) { WriteU64(time.Ticks()); }

void ByteWriter::WriteBytes(ByteSpan bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

void ByteWriter::WriteFill(size_t count, uint8_t value) {
    m_bytes.resize(m_bytes.size() + count, value);
}

void ByteWriter::WriteFixedText(std::string_view text, size_t width, char padding) {
    // Cutting first keeps the subtraction below from wrapping. In a width of 3, "abcde" becomes
    // "abc" and "ab" gets one padding byte.
    text = text.substr(0, width);
    WriteText(text);
    WriteFill(width - text.size(), static_cast<uint8_t>(padding));
}

void ByteWriter::WriteZeroTerminated(std::string_view text) {
    WriteFixedText(text, text.size() + 1);
}

void ByteWriter::WriteUtf16(std::u16string_view text) {
    for (const char16_t unit : text) WriteU16(unit);
}

void ByteWriter::WriteFixedUtf16(std::u16string_view text, size_t width) {
    text = text.substr(0, width);
    WriteUtf16(text);
    // The width counts 16-bit units but WriteFill counts bytes.
    WriteFill((width - text.size()) * sizeof(char16_t));
}

void ByteWriter::WriteZeroTerminatedUtf16(std::u16string_view text) {
    WriteFixedUtf16(text, text.size() + 1);
}

void ByteWriter::WriteArchiveCount(size_t count) {
    archive_encoding::WriteCount(*this, static_cast<uint32_t>(count));
}

void ByteWriter::WriteArchiveString(std::string_view text) {
    // A length of 300 goes out as 0xFF and 16 bits. From 0xFFFE on it takes 32 bits, since 0xFFFE
    // in the 16-bit place marks a wide string.
    archive_encoding::WriteStringLength(*this, static_cast<uint32_t>(text.size()));
    WriteText(text);
}

void ByteWriter::PatchU16(size_t position, uint16_t value) {
    StoreNumber(Written(position, sizeof value), value, m_endian);
}

void ByteWriter::PatchU32(size_t position, uint32_t value) {
    StoreNumber(Written(position, sizeof value), value, m_endian);
}

uint8_t* ByteWriter::Written(size_t position, size_t count) {
    // Comparing with the space left, rather than adding position and count, cannot overflow. The
    // pointer returned holds only until the block grows.
    if (position > Size() || count > Size() - position)
        throw std::out_of_range("patch outside the bytes written");
    return m_bytes.data() + position;
}

}  // namespace kest
