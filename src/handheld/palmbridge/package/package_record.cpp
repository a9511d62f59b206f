#include "handheld/palmbridge/package/package_record.h"

#include "handheld/palmbridge/errors.h"

namespace kest::palmbridge {
namespace {

constexpr uint8_t kWordFollows = 254;
constexpr uint8_t kLongFollows = 255;

}  // namespace

uint32_t ReadCounted(ByteReader& reader) {
    const uint8_t first = reader.ReadU8();
    if (first == kWordFollows) return reader.ReadU16();
    return first == kLongFollows ? reader.ReadU32() : first;
}

ByteSpan ReadCountedBlock(ByteReader& reader) { return reader.ReadSpan(ReadCounted(reader)); }

void WriteCounted(ByteWriter& writer, size_t value) {
    if (value < kWordFollows) {
        writer.WriteU8(value);
    } else if (value <= UINT16_MAX) {
        writer.WriteU8(kWordFollows);
        writer.WriteU16(value);
    } else {
        writer.WriteU8(kLongFollows);
        writer.WriteU32(value);
    }
}

void WriteCountedBlock(ByteWriter& writer, ByteSpan bytes) {
    WriteCounted(writer, bytes.size());
    writer.WriteBytes(bytes);
}

void RequireWhole(const ByteReader& reader) {
    if (!reader.Ok()) throw CMiscException(Text::UnexpectedEnd);
}

}  // namespace kest::palmbridge
