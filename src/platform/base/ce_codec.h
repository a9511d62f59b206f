#pragma once

#include <span>

// The stored and transmitted forms of the storage structures: exactly `kWireSize` bytes each.

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/ce_types.h"

namespace kest {

void Encode(ByteWriter& out, const SORTORDERSPECEX& order);
void Encode(ByteWriter& out, const CEDBASEINFOEX& info);
void Encode(ByteWriter& out, const CEOIDINFOEX& info);
void Encode(ByteWriter& out, const BY_HANDLE_DB_INFORMATION& info);
void Encode(ByteWriter& out, const CEVOLUMEOPTIONS& options);

/// Counts of keys and sort orders that exceed their arrays make the reader fail.
void Decode(ByteReader& in, SORTORDERSPECEX& order);
void Decode(ByteReader& in, CEDBASEINFOEX& info);
void Decode(ByteReader& in, CEOIDINFOEX& info);
void Decode(ByteReader& in, BY_HANDLE_DB_INFORMATION& info);
void Decode(ByteReader& in, CEVOLUMEOPTIONS& options);

/// In these two a pointer is stored as `offset`. Decoding leaves it null and returns the offset.
void Encode(ByteWriter& out, const CEPROPVAL& value, uint32_t offset = 0);
void Encode(ByteWriter& out, const CEPROPSPEC& spec, uint32_t offset);
uint32_t Decode(ByteReader& in, CEPROPVAL& value);
uint32_t Decode(ByteReader& in, CEPROPSPEC& spec);

/// Whether values of this type point to their data.
constexpr bool IsIndirectPropType(uint16_t type) {
    return type == kPropTypeString || IsBlobPropType(type);
}

/// The width of a number or time in bytes; 0 for every other type.
size_t ScalarPropSize(uint16_t type);

/// The bytes of a value where they lie: a number in its own width, a text without its terminator,
/// a blob. Empty when there is no value.
ByteSpan PropBytes(const CEPROPVAL& value);

/// A value of a number type as a double; 0 for every other type.
double PropNumber(const CEPROPVAL& value);

/// The size of a read buffer for `values`: the array, then each text and blob padded to four bytes.
size_t PackedPropsSize(std::span<const CEPROPVAL> values);
/// Fills such a buffer. The copies point into it.
void PackProps(std::span<const CEPROPVAL> values, uint8_t* buffer);

/// Copies `source` into a caller's `target`, whose name buffer takes as much of the name as fits.
void CopyPropSpec(const CEPROPSPEC& source, CEPROPSPEC& target);

}  // namespace kest
