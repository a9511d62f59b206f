#pragma once

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace kest::palmbridge {

/// The kinds that are looked into; all others are carried through.
enum class RecordKind : uint16_t {
    SymbolLibrary = 2,
    SymbolStyles = 3,
    RouteStyles = 5,
    Notes = 9,
    MapData = 10,
    SymbolBitmaps = 13,
    Photo = 256,
};

struct CPackageRecord {
    RecordKind kind{};
    uint16_t version = 0;
    Bytes data;
};

// A counted integer takes one, three or five bytes; a counted block is its length and its bytes.
uint32_t ReadCounted(ByteReader& reader);
ByteSpan ReadCountedBlock(ByteReader& reader);
void WriteCounted(ByteWriter& writer, size_t value);
void WriteCountedBlock(ByteWriter& writer, ByteSpan bytes);

/// Throws if `reader` has run past the end of its record.
void RequireWhole(const ByteReader& reader);

}  // namespace kest::palmbridge
