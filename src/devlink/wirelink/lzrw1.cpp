#include "devlink/wirelink/lzrw1.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/base/byte_reader.h"

namespace kest::wirelink {

namespace {

constexpr size_t kItemsPerControlWord = 16;
constexpr size_t kMinCopy = 3;
constexpr size_t kMaxCopy = 16;
constexpr size_t kMaxOffset = 4095;
constexpr size_t kHashSize = 4096;

size_t Hash(const uint8_t* bytes) {
    return (40543u * (((bytes[0] << 4 ^ bytes[1]) << 4) ^ bytes[2]) >> 4) % kHashSize;
}

struct Copy {
    size_t offset = 0;
    size_t length = 0;
};

/// Remembers where each group of three bytes was seen last.
class Matcher {
public:
    explicit Matcher(ByteSpan input) : m_input(input) {}

    Copy Find(size_t position) {
        const size_t limit = std::min(kMaxCopy, m_input.size() - position);
        if (limit < kMinCopy) return {};
        const uint8_t* const here = &m_input[position];
        const size_t offset = position - std::exchange(m_lastSeen[Hash(here)], position);
        if (offset == 0 || offset > kMaxOffset) return {};
        return {offset,
                static_cast<size_t>(std::mismatch(here, here + limit, here - offset).first - here)};
    }

private:
    ByteSpan m_input;
    std::array<size_t, kHashSize> m_lastSeen{};
};

}  // namespace

std::optional<Bytes> CompressLzrw1(ByteSpan input) {
    Matcher matcher(input);
    Bytes output;
    output.reserve(input.size());
    for (size_t position = 0; position < input.size();) {
        const size_t controlAt = output.size();
        output.resize(controlAt + sizeof(uint16_t));
        uint16_t control = 0;
        for (size_t item = 0; item < kItemsPerControlWord && position < input.size(); ++item) {
            const Copy copy = matcher.Find(position);
            if (copy.length < kMinCopy) {
                output.push_back(input[position++]);
                continue;
            }
            control |= 1 << item;
            output.push_back(static_cast<uint8_t>((copy.offset >> 8) << 4 | (copy.length - 1)));
            output.push_back(static_cast<uint8_t>(copy.offset));
            position += copy.length;
        }
        StoreLittle(&output[controlAt], control);
        if (output.size() > input.size()) return std::nullopt;
    }
    return output;
}

std::optional<Bytes> DecompressLzrw1(ByteSpan input, size_t length) {
    ByteReader in(input);
    Bytes output;
    output.reserve(length);
    while (!in.AtEnd() && output.size() <= length) {
        const uint16_t control = in.ReadU16();
        for (size_t item = 0; item < kItemsPerControlWord && !in.AtEnd(); ++item) {
            const uint8_t first = in.ReadU8();
            if (!(control >> item & 1)) {
                output.push_back(first);
                continue;
            }
            const size_t offset = (first >> 4) << 8 | in.ReadU8();
            if (offset == 0 || offset > output.size()) return std::nullopt;
            for (int i = first & 0x0F; i >= 0; --i)
                output.push_back(output[output.size() - offset]);
        }
    }
    if (!in.Ok() || output.size() != length) return std::nullopt;
    return output;
}

}  // namespace kest::wirelink
