/*
 * Creates, parses and prints 16-byte identifiers. The bytes are held in stored order, while text
 * shows the first three groups with their highest byte first, so Parse and ToString both pass
 * through SwapGroups. Random bytes come from FillRandom, which Create then marks with version and
 * variant.
 */
#include "platform/base/guid.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/base/byte_order.h"
#include "platform/base/number_text.h"

namespace kest {
namespace {

constexpr size_t kTextLength = 36;
// Indexes in the finished text, in ascending order: ToString inserts from left to right, and each
// position counts the dashes before it.
constexpr size_t kDashPositions[] = {8, 13, 18, 23};

/// Converts between stored order and text order, in either direction.
Guid SwapGroups(Guid guid) {
    const auto start = guid.bytes.begin();
    // The text group "00112233" is stored as 33 22 11 00. Reversing twice restores the order, so
    // one function serves both directions; the last eight bytes stay as they are.
    std::reverse(start, start + 4);
    std::reverse(start + 4, start + 6);
    std::reverse(start + 6, start + 8);
    return guid;
}

}  // namespace

Guid Guid::Create() {
    Guid guid;
    FillRandom(guid.bytes);
    // The third group is little-endian, so its high byte is byte 7, and the 4 becomes the first
    // digit of that group in the text.
    guid.bytes[7] = (guid.bytes[7] & 0x0F) | 0x40;  // version 4
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;  // RFC 4122 variant
    return guid;
}

Guid Guid::FromWords(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth) {
    Guid guid;
    size_t offset = 0;
    for (const uint32_t word : {first, second, third, fourth}) {
        StoreLittle(&guid.bytes[offset], word);
        offset += sizeof word;
    }
    return guid;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    // A brace at one end alone stays in the text, which then fails the length test.
    if (text.starts_with('{') && text.ends_with('}')) text = text.substr(1, text.size() - 2);
    if (text.size() != kTextLength) return std::nullopt;
    for (const size_t position : kDashPositions)
        if (text[position] != '-') return std::nullopt;

    std::string digits(text);
    std::erase(digits, '-');
    const auto bytes = FromHex(digits);
    Guid guid;
    // A dash in the place of a digit is erased with the others and leaves too few digits for 16
    // bytes, so it is caught here.
    if (!bytes || bytes->size() != guid.bytes.size()) return std::nullopt;
    std::ranges::copy(*bytes, guid.bytes.begin());
    return SwapGroups(guid);
}

uint32_t Guid::Word(size_t index) const {
    // at() throws for an index above 3, as byte 16 does not exist.
    return LoadLittle<uint32_t>(&bytes.at(index * sizeof(uint32_t)));
}

std::string Guid::ToString() const {
    std::string text = ToHex(SwapGroups(*this).bytes);
    for (const size_t position : kDashPositions) text.insert(position, 1, '-');
    return text;
}

void FillRandom(std::span<uint8_t> bytes) {
    while (!bytes.empty()) {
        // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the
        // loop goes on with the rest. Other errors throw, and the caller never goes on with a
        // partly filled span.
        const ssize_t count = getrandom(bytes.data(), bytes.size(), 0);
        if (count >= 0)
            bytes = bytes.subspan(static_cast<size_t>(count));
        else if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "getrandom");
    }
}

}  // namespace kest
