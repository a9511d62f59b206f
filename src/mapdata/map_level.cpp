/*
 * Reads an older level record in its stored order, keeping the name and stepping over the rest.
 */
#include "mapdata/map_level.h"

#include "platform/base/byte_reader.h"
#include "platform/services/qt_text.h"

namespace kest {

bool MapLevel::Serialize(ByteReader& reader) {
    levelName = FromCp1252(reader.ReadArchiveString());
    reader.ReadI32();
    reader.ReadArchiveString();
    // Together with the four bytes read above, these 14 and 16 make up the 34.
    return reader.Skip(7 * sizeof(uint16_t) + 2 * sizeof(double));
}

}  // namespace kest
