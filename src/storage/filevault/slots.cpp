/*
 * Reads and writes single values in rows of 16-byte slots, converting between the stored bytes and
 * CEPROPVAL.
 */
#include "storage/filevault/slots.h"

#include <algorithm>

#include "platform/base/ce_codec.h"

namespace kest::filevault {

CEPROPVAL GetSlot(ByteSpan row, size_t slot) {
    CEPROPVAL value{.flags = kPropNotFound};
    // Slot 0 is the flag, so a row of 48 bytes offers slots 1 and 2; other numbers read as not
    // found.
    if (slot == 0 || slot >= row.size() / kSlotSize) return value;
    ByteReader in(row.subspan(slot * kSlotSize, kSlotSize));
    Decode(in, value);
    if (IsIndirectPropType(value.Type())) return {.propId = value.propId, .flags = kPropNotFound};
    return value;
}

void SetSlot(std::span<uint8_t> row, size_t slot, const CEPROPVAL& value) {
    ByteWriter out;
    out.Reserve(kSlotSize);
    Encode(out,
           value.HasValue() ? value : CEPROPVAL{.propId = value.propId, .flags = kPropNotFound});
    std::ranges::copy(out.Data(), row.subspan(slot * kSlotSize, kSlotSize).begin());
}

}  // namespace kest::filevault
