/*
 * Converts records between CEPROPVAL lists and their stored bytes. Each value is stored as its id,
 * a length if the type is indirect, and its bytes, with a 16-bit zero after a string and padding
 * to an even offset. Parsed strings can thus be used in place, aligned and terminated. The string
 * "ab" takes 4 + 4 + 4 + 2 = 14 bytes, a blob of 3 bytes 4 + 4 + 3 + 1 = 12.
 */
#include "storage/engine/record.h"

#include <algorithm>
#include <cstring>

#include "platform/base/ce_codec.h"
#include "storage/common/failure.h"

namespace kest::localstore {
namespace {

/// Room for the values of most records, so that they are allocated once.
constexpr size_t kUsualValueCount = 16;
constexpr size_t kUsualSize = 256;

template <class Values>
auto FindValue(Values& values, CEPROPID id) {
    // The type is left out of the comparison, so Set also replaces a value of the same field that
    // has another type.
    return std::ranges::find_if(
        values, [id](const CEPROPVAL& value) { return PropField(value.propId) == PropField(id); });
}

void ReadValue(ByteReader& in, CEPROPVAL& value) {
    value.propId = in.ReadU32();
    // A size of 0 marks a type whose length precedes its bytes.
    const size_t scalarSize = ScalarPropSize(value.Type());
    const ByteSpan bytes = in.ReadSpan(scalarSize != 0 ? scalarSize : in.ReadU32());
    auto* const data = const_cast<uint8_t*>(bytes.data());
    if (scalarSize != 0) {
        std::ranges::copy(bytes, reinterpret_cast<uint8_t*>(&value.value));
    } else if (value.Type() == kPropTypeString) {
        value.value.text = reinterpret_cast<char16_t*>(data);
        // An odd length or a missing terminator marks the input as bad, which the constructor
        // reports as a corrupt file.
        if (bytes.size() % sizeof(char16_t) != 0 || in.ReadU16() != 0) in.Fail();
    } else {
        value.value.blob = {static_cast<uint32_t>(bytes.size()), data};
        if (!IsBlobPropType(value.Type())) in.Fail();
        in.Align(sizeof(char16_t));
    }
}

}  // namespace

Record::Record(ByteSpan stored) {
    m_values.reserve(kUsualValueCount);
    ByteReader in(stored);
    while (!in.AtEnd()) ReadValue(in, m_values.emplace_back());
    storage::Require(in.Ok(), kErrorFileCorrupt);
}

const CEPROPVAL* Record::Find(CEPROPID id) const {
    const auto found = FindValue(m_values, id);
    return found == m_values.end() ? nullptr : &*found;
}

void Record::Set(const CEPROPVAL& value) {
    m_values.reserve(kUsualValueCount);
    const auto found = FindValue(m_values, value.propId);
    // The new value goes to the end, so the stored order follows the latest changes and not the
    // columns.
    if (found != m_values.end()) m_values.erase(found);
    if (value.HasValue()) m_values.push_back(value);
}

Bytes Record::Serialize() const {
    ByteWriter out;
    out.Reserve(kUsualSize);
    for (const CEPROPVAL& value : m_values) {
        const ByteSpan bytes = PropBytes(value);
        out.WriteU32(value.propId);
        if (IsIndirectPropType(value.Type())) out.WriteU32(static_cast<uint32_t>(bytes.size()));
        out.WriteBytes(bytes);
        if (value.Type() == kPropTypeString) out.WriteU16(0);
        // ReadValue aligns only after blobs, so scalar sizes have to be even for both sides to
        // agree.
        out.Align(sizeof(char16_t));
    }
    return out.Take();
}

}  // namespace kest::localstore
