#pragma once

#include <string_view>

#include "platform/base/byte_writer.h"
#include "platform/base/safe_file.h"

namespace kest::quadraster {

/// Packs files into a container. It appears, or replaces one, only when Close() succeeds.
class RmpContainerWriter {
public:
    /// Room is left for a directory of `entryCount` entries, and as many must be added.
    RmpContainerWriter(const Path& path, size_t entryCount, Endian endian = Endian::Little);

    /// Copies the file `source`. Fails for a name with more than 8 characters before its first dot
    /// or more than 3 after it, and when the container would pass 4 GiB.
    [[nodiscard]] bool AddEntry(std::string_view name, const Path& source);
    [[nodiscard]] bool Close();

private:
    bool CopyContent(const Path& source);

    SafeFile m_file;
    size_t m_entryCount;
    Endian m_endian;
    ByteWriter m_directory;
    uint16_t m_dataChecksum = 0;
};

}  // namespace kest::quadraster
