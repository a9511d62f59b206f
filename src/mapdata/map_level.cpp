#include "mapdata/map_level.h"

#include "platform/base/byte_reader.h"
#include "platform/base/text_encoding.h"

namespace kest {

bool MapLevel::Serialize(ByteReader& reader) {
    levelName = QString::fromStdU16String(Cp1252ToUtf16(reader.ReadArchiveString()));
    reader.ReadI32();
    reader.ReadArchiveString();
    return reader.Skip(7 * sizeof(uint16_t) + 2 * sizeof(double));
}

}  // namespace kest
