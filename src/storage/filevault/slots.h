#pragma once

// Records and statistics are rows of 16-byte slots. Slot 0 holds a flag in its first byte; slot k
// is the value of field k.

#include <span>

#include "platform/base/ce_types.h"
#include "platform/base/types.h"

namespace kest::filevault {

inline constexpr size_t kSlotSize = CEPROPVAL::kWireSize;

/// The value in a slot. It has none when the slot lies outside the row, or claims to be a text or
/// blob, which cannot be stored here.
CEPROPVAL GetSlot(ByteSpan row, size_t slot);
void SetSlot(std::span<uint8_t> row, size_t slot, const CEPROPVAL& value);

}  // namespace kest::filevault
