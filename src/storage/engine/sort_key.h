#pragma once

// Keys whose byte order is the order of their records. A key is the number of its sort order, the
// values, and the record's identifier, which keeps equal values in the order of writing. The order
// of writing itself has keys of just the table's identifier and the record's.

#include <span>

#include "storage/engine/record.h"
#include "storage/engine/table.h"

namespace kest::localstore {

/// What every key of one order begins with.
Bytes OrderPrefix(uint32_t orderId);

Bytes WritingOrderKey(CEOID table, CEOID record);
Bytes RecordKey(const Table& table, const SortOrder& order, const Record& record, CEOID id);

/// What the keys of all records with these leading values begin with. With `textPrefix` the last
/// value is only the beginning of a text. A value that its column cannot be compared with fails.
Bytes SearchKey(const Table& table, const SortOrder& order, std::span<const CEPROPVAL> values,
                bool textPrefix);

/// Whether the record has every value of the key. Only such keys collide in a unique order.
bool HasWholeKey(const SortOrder& order, const Record& record);

CEOID RecordOfKey(ByteSpan key);
ByteSpan WithoutRecord(ByteSpan key);
bool StartsWith(ByteSpan key, ByteSpan prefix);

/// The least byte string above all that begin with `prefix`.
Bytes After(ByteSpan prefix);

}  // namespace kest::localstore
