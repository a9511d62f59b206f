/*
 * Reads compound values, strings and counts on top of ReadSpan, which checks the bounds and moves
 * the position. A failed read yields empty spans and zeros from then on, so these methods need few
 * checks of their own. Stored counts go through CheckCount before they size a UTF-16 string.
 */
#include "platform/base/byte_reader.h"

#include <algorithm>

#include "platform/base/archive_encoding.h"
#include "platform/base/calendar.h"
#include "platform/base/guid.h"
#include "platform/base/text_encoding.h"

namespace kest {

bool ByteReader::Seek(size_t position) {
    // The end itself is a valid position. A seek does not clear an earlier failure.
    if (!m_ok || position > m_bytes.size()) return Fail();
    m_position = position;
    return true;
}

bool ByteReader::Skip(size_t count) {
    ReadSpan(count);
    return m_ok;
}

Guid ByteReader::ReadGuid() {
    Guid guid;
    ReadInto(guid.bytes);
    return guid;
}

FileTime ByteReader::ReadFileTime() { return FileTime::FromTicks(ReadU64()); }

bool ByteReader::ReadInto(std::span<uint8_t> target) {
    std::ranges::copy(ReadSpan(target.size()), target.begin());
    if (!m_ok) std::ranges::fill(target, 0);
    return m_ok;
}

ByteReader ByteReader::ReadBlock(size_t count) {
    ByteReader block(ReadSpan(count), m_endian);
    // The block starts on an empty span after a failure and would look healthy without this copy.
    // Later failures inside the block do not reach this reader.
    block.m_ok = m_ok;
    return block;
}

std::string ByteReader::ReadFixedText(size_t width) {
    const std::string_view field = AsText(ReadSpan(width));
    return std::string(field.substr(0, field.find('\0')));
}

std::string ByteReader::ReadZeroTerminated() {
    const size_t length = AsText(Rest()).find('\0');
    if (length == std::string_view::npos) {
        Fail();
        return {};
    }
    // The extra character takes the zero as well, and ReadFixedText cuts it off again.
    return ReadFixedText(length + 1);
}

std::u16string ByteReader::ReadUtf16(size_t length) {
    std::u16string text(CheckCount(static_cast<int64_t>(length), sizeof(char16_t)), u'\0');
    for (char16_t& unit : text) unit = ReadU16();
    return text;
}

std::u16string ByteReader::ReadFixedUtf16(size_t width) {
    const std::u16string field = ReadUtf16(width);
    return field.substr(0, field.find(u'\0'));
}

std::u16string ByteReader::ReadZeroTerminatedUtf16() {
    // A failed read gives zero, so missing input ends this loop too, and the partial text is then
    // dropped.
    std::u16string text;
    while (const char16_t unit = ReadU16()) text += unit;
    return m_ok ? text : std::u16string();
}

size_t ByteReader::CheckCount(int64_t count, size_t elementSize) {
    // Dividing what remains avoids a product that could overflow. With 10 bytes left and elements
    // of 4, a count of 2 passes and 3 fails.
    if (count >= 0 && static_cast<size_t>(count) <= Remaining() / std::max<size_t>(elementSize, 1))
        return static_cast<size_t>(count);
    Fail();
    return 0;
}

size_t ByteReader::ReadArchiveCount(size_t elementSize) {
    return CheckCount(archive_encoding::ReadCount(*this), elementSize);
}

std::string ByteReader::ReadArchiveString() {
    const auto [characters, wide] = archive_encoding::ReadStringLength(*this);
    return wide ? Utf16ToCp1252(ReadUtf16(characters)) : ReadText(characters);
}

}  // namespace kest
