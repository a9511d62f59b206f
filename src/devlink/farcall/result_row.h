#pragma once

#include <deque>
#include <string>
#include <vector>

#include "devlink/farcall/ruda_argument.h"

namespace kest::farcall {

/// Reads the reply of a storage call: blocks behind their lengths, and arrays of properties. As
/// with ByteReader, failure is sticky.
class ResultRow {
public:
    explicit ResultRow(ByteSpan reply) : m_reply(reply), m_in(reply) {}

    bool Ok() const { return m_in.Ok(); }
    void Require(bool condition) {
        if (!condition) m_in.Fail();
    }

    /// Empty for an absent result.
    ByteSpan ReadBlock();

    /// Stores a block as a number or structure. It may be absent only when `target` is null.
    template <class T>
    void ReadInto(T* target) {
        ByteReader block(ReadBlock());
        if (!target) return;
        T value{};
        if constexpr (requires { T::kWireSize; })
            Decode(block, value);
        else
            block.ReadInto({reinterpret_cast<uint8_t*>(&value), sizeof value});
        Require(block.Ok());
        if (Ok()) *target = value;
    }

    /// The results point into the reply and into this object.
    std::vector<CEPROPVAL> ReadPropValArray();
    std::vector<CEPROPSPEC> ReadPropSpecArray();

private:
    ByteReader DataAt(uint32_t offset) const;
    std::u16string& ReadTextAt(uint32_t offset);

    ByteSpan m_reply;
    ByteReader m_in;
    std::deque<std::u16string> m_texts;
    size_t m_dataSize = 0;
};

}  // namespace kest::farcall
