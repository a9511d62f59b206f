#pragma once

#include <QString>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

#include "mapdata/kest_file.h"
#include "mapdata/quad_header.h"

namespace kest {

/// Reads back a quad that was compiled for a device: up to six levels, numbered from 0, with
/// their tile sizes exactly as stored. Call Open, ReadHeader and ReadIndex in this order.
class CExportedQuadReader {
public:
    /// The screen that FindTile serves.
    static constexpr int kViewportWidth = 320;
    static constexpr int kViewportHeight = 240;
    static constexpr int kViewportColumns = 3;
    static constexpr int kViewportRows = 2;

    bool Open(const QString& path);
    void Close();
    bool ReadHeader();
    /// False for a quad without tiles and for an index that is cut off or runs backwards.
    bool ReadIndex();

    const QString& GetMapName() const { return m_mapName; }
    const std::vector<QuadLevel>& GetLevels() const { return m_levels; }
    int64_t GetTileCount() const { return FirstTileOf(m_levels.size()); }

    /// The size of a tile in bytes; 0 when there is no such tile.
    int GetTileSize(int level, int column, int row) const;
    /// Reads a tile into the front of `buffer`, which must have room for it.
    bool ReadTile(int level, int column, int row, std::span<uint8_t> buffer) const;

    /// Keeps a window of viewport tiles over a point, given in degrees. When the window that
    /// starts at `column`, `row` shows the viewport around the point, returns true and replaces
    /// the two by the point's pixel offset in that window. Otherwise returns false with the
    /// start of the best window, or with -1, -1 for a point outside the level.
    bool FindTile(int level, double longitude, double latitude, int& column, int& row) const;

    /// The header and the ends of the index as text, for traces.
    QString Describe() const;

private:
    bool HasLevel(int level) const { return level >= 0 && level < std::ssize(m_levels); }
    int64_t FirstTileOf(size_t level) const;
    std::optional<size_t> FindIndexEntry(int level, int column, int row) const;

    CKestFile m_file;
    QString m_mapName;
    std::vector<QuadLevel> m_levels;
    std::vector<uint32_t> m_tileOffsets;
};

}  // namespace kest
