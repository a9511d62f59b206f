/*
 * Decodes the arguments of storage calls and encodes their results. Single arguments travel as
 * blocks: a length, the bytes and padding. Arrays of values or specs have a count and fixed-size
 * entries, whose strings and blobs lie elsewhere and are found by an offset from the start of the
 * message.
 */
#include "support/handheld/simulator/storage_wire.h"

#include <algorithm>

#include "platform/base/last_error.h"

namespace kest::test::handheld {

namespace {

// Blocks are padded to this: five bytes take 4 for the length, 5 for the data and 3 of padding, 12
// in all.
constexpr size_t kAlignment = 4;

}  // namespace

ByteSpan ArgumentReader::Block() {
    const ByteSpan block = m_in.ReadSpan(m_in.ReadU32());
    m_in.Align(kAlignment);
    return block;
}

// An empty block is a null argument, which differs from a block that holds 0.
std::optional<uint32_t> ArgumentReader::OptionalWord() {
    ByteReader block(Block());
    if (block.AtEnd()) return std::nullopt;
    return block.Size() == sizeof(uint16_t) ? block.ReadU16() : block.ReadU32();
}

const char16_t* ArgumentReader::Text() {
    ByteReader block(Block());
    // The texts are in a deque because adding to its end leaves earlier elements in place, so
    // pointers handed out before stay valid.
    return block.AtEnd() ? nullptr : m_texts.emplace_back(block.ReadZeroTerminatedUtf16()).c_str();
}

Guid ArgumentReader::Volume() { return ByteReader(Block()).ReadGuid(); }

ByteReader ArgumentReader::At(uint32_t offset) const {
    // An offset beyond the end gives an empty reader instead of an invalid span.
    return ByteReader(m_request.subspan(std::min<size_t>(offset, m_request.size())));
}

std::vector<CEPROPVAL> ArgumentReader::Values() {
    std::vector<CEPROPVAL> values(m_in.CheckCount(m_in.ReadU32(), CEPROPVAL::kWireSize));
    for (CEPROPVAL& value : values) {
        // Decode fills in the fixed part and returns the offset of the data, which matters for
        // strings and blobs alone.
        ByteReader data = At(Decode(m_in, value));
        if (!value.HasValue()) continue;
        if (value.Type() == kPropTypeString)
            value.value.text = m_texts.emplace_back(data.ReadZeroTerminatedUtf16()).data();
        if (IsBlobPropType(value.Type()))
            value.value.blob.data =
                const_cast<uint8_t*>(data.ReadSpan(value.value.blob.size).data());
    }
    return values;
}

std::vector<CEPROPSPEC> ArgumentReader::Specs() {
    std::vector<CEPROPSPEC> specs(m_in.CheckCount(m_in.ReadU32(), CEPROPSPEC::kWireSize));
    for (CEPROPSPEC& spec : specs) {
        ByteReader data = At(Decode(m_in, spec));
        std::u16string& name = m_texts.emplace_back(data.ReadUtf16(spec.nameLength));
        spec.name = name.data();
        // Set to the length of the text actually read, so that it matches the buffer behind the
        // pointer.
        spec.nameLength = static_cast<uint32_t>(name.size());
    }
    return specs;
}

void ResultWriter::Block(ByteSpan bytes) {
    m_out.WriteU32(static_cast<uint32_t>(bytes.size()));
    m_out.WriteBytes(bytes);
    m_out.Align(kAlignment);
}

void ResultWriter::Outcome(uint32_t result, uint32_t failed) {
    Value(result == failed ? GetLastError() : kErrorSuccess);
    Value(result);
}

void ResultWriter::Values(std::span<const CEPROPVAL> values) {
    m_out.WriteU32(static_cast<uint32_t>(values.size()));
    // The data starts behind all entries, so its place is known before the first is written. With
    // 12 bytes written and two entries of 16, it would start at 12 + 32 = 44.
    const size_t dataStart = m_out.Size() + values.size() * CEPROPVAL::kWireSize;
    ByteWriter data;
    for (const CEPROPVAL& value : values) {
        Encode(m_out, value, static_cast<uint32_t>(dataStart + data.Size()));
        if (!value.HasValue() || !IsIndirectPropType(value.Type())) continue;
        data.WriteBytes(PropBytes(value));
        // A string gets its two-byte terminator here; a blob gets nothing.
        data.WriteFill(value.Type() == kPropTypeString ? sizeof(char16_t) : 0);
        data.Align(kAlignment);
    }
    m_out.WriteBytes(data.Data());
}

void ResultWriter::Specs(std::span<const CEPROPSPEC> specs) {
    m_out.WriteU32(static_cast<uint32_t>(specs.size()));
    // As in Values, the names are collected apart and appended last, so that each entry can
    // already hold its final offset.
    const size_t namesStart = m_out.Size() + specs.size() * CEPROPSPEC::kWireSize;
    ByteWriter names;
    for (const CEPROPSPEC& spec : specs) {
        Encode(m_out, spec, static_cast<uint32_t>(namesStart + names.Size()));
        names.WriteZeroTerminatedUtf16(spec.name);
    }
    m_out.WriteBytes(names.Data());
}

}  // namespace kest::test::handheld
