#pragma once

#include <string>
#include <vector>

#include "handheld/quadraster/rmp_level_geometry.h"
#include "handheld/quadraster/rmp_tile_tree.h"
#include "platform/base/types.h"
#include "platform/base/unique_fd.h"

namespace kest::quadraster {

/// Writes one layer: an index file "<base>.tlm" and data files "<base>.a00" and on. Files of those
/// names are replaced, never continued. They are complete once Close() has succeeded, and it is
/// the caller who deletes them, also after a failure.
class RmpTileDatabase {
public:
    static constexpr uint32_t kMaxDataFileSize = 0x7FFFFFFF;

    explicit RmpTileDatabase(uint32_t maxDataFileSize = kMaxDataFileSize)
        : m_maxDataFileSize(maxDataFileSize) {}

    /// The size of a tile is in degrees.
    [[nodiscard]] bool Create(const Path& base, double tileWidth, double tileHeight);
    /// A second tile for the same place is dropped, which is no failure.
    [[nodiscard]] bool Store(int32_t column, int32_t row, ByteSpan tile);
    /// In place of the box around the tiles stored so far.
    void SetBounds(const RmpBounds& bounds) { m_bounds = bounds; }
    [[nodiscard]] bool Close();

    Path GetIndexPath() const { return m_base.string() + ".tlm"; }
    int GetDataFileCount() const { return static_cast<int>(m_dataFiles.size()); }
    Path GetDataFilePath(int number) const;

private:
    struct DataFile {
        UniqueFd file;
        uint32_t size = sizeof(tileCount);
        uint32_t tileCount = 0;
    };

    /// The number of a data file with room for `size` more bytes, or -1 if none can be made.
    int FindRoom(size_t size);
    Bytes MakeIndex() const;

    uint32_t m_maxDataFileSize;
    Path m_base;
    double m_tileWidth = 0;
    double m_tileHeight = 0;
    RmpBounds m_bounds{180, 90, -180, -90};
    UniqueFd m_index;
    std::vector<DataFile> m_dataFiles;
    RmpTileTree m_tree;
};

}  // namespace kest::quadraster
