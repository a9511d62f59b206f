#include "devlink/farcall/result_row.h"

#include <algorithm>

namespace kest::farcall {

ByteSpan ResultRow::ReadBlock() {
    const ByteSpan block = m_in.ReadSpan(m_in.ReadU32());
    const size_t padding = AlignUp(block.size(), kArgumentAlignment) - block.size();
    m_in.Skip(std::min(padding, m_in.Remaining()));
    return block;
}

ByteReader ResultRow::DataAt(uint32_t offset) const {
    ByteReader data(m_reply);
    data.Seek(offset);
    return data;
}

/// A copy, since the text may lie at an odd address.
std::u16string& ResultRow::ReadTextAt(uint32_t offset) {
    ByteReader data = Ok() ? DataAt(offset) : ByteReader();
    std::u16string& text = m_texts.emplace_back(data.ReadZeroTerminatedUtf16());
    m_dataSize += text.size() * sizeof(char16_t);
    // Offsets that all lead to the same long text would otherwise multiply it.
    Require(data.Ok() && m_dataSize <= m_reply.size());
    return text;
}

std::vector<CEPROPVAL> ResultRow::ReadPropValArray() {
    std::vector<CEPROPVAL> values(m_in.CheckCount(m_in.ReadU32(), CEPROPVAL::kWireSize));
    for (CEPROPVAL& value : values) {
        const uint32_t offset = Decode(m_in, value);
        if (!value.HasValue()) continue;
        if (value.Type() == kPropTypeString) {
            value.value.text = ReadTextAt(offset).data();
        } else if (IsBlobPropType(value.Type())) {
            ByteReader data = DataAt(offset);
            value.value.blob.data =
                const_cast<uint8_t*>(data.ReadSpan(value.value.blob.size).data());
            m_dataSize += value.value.blob.size;
            Require(data.Ok() && m_dataSize <= m_reply.size());
        }
    }
    return Ok() ? values : std::vector<CEPROPVAL>();
}

std::vector<CEPROPSPEC> ResultRow::ReadPropSpecArray() {
    std::vector<CEPROPSPEC> specs(m_in.CheckCount(m_in.ReadU32(), CEPROPSPEC::kWireSize));
    for (CEPROPSPEC& spec : specs) {
        std::u16string& name = ReadTextAt(Decode(m_in, spec));
        spec.name = name.data();
        spec.nameLength = static_cast<uint32_t>(name.size());
    }
    return Ok() ? specs : std::vector<CEPROPSPEC>();
}

}  // namespace kest::farcall
