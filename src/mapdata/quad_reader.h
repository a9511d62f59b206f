#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "geo/geo_rect.h"
#include "mapdata/kest_file.h"
#include "mapdata/quad_header.h"

namespace kest {

/// Reads a quad of one map level for display and cataloguing. Once it is open, threads may read
/// images from it at once.
class CQuadReader {
public:
    /// Opens the file at the host path `path` and reads its header.
    bool Open(const QString& path);

    /// Reads the header and the rectangle list of the open file. False for a short file, an
    /// unknown version or datum, a level without tiles, or a rectangle list that is cut off.
    bool ReadHeader();

    /// Whether the images of every level and layer lie whole in the file after their index, in
    /// order, and the embedded streets too: what a file that came cut short or damaged fails.
    /// Reads the whole index, so it is for a file that is about to be taken in, not for drawing.
    bool CheckLayout() const;

    const CKestFile& GetFile() const { return m_file; }
    /// The header as stored, for its texts and its street payload.
    const QuadHeader& GetHeader() const { return m_header; }

    /// The map tiles. Their size is that of one tile, even where the file gives the whole level's.
    const QuadLayer& GetMapLayer() const { return m_mapLayer; }
    const QuadLayer& GetElevationLayer() const { return m_header.elevation; }
    const QuadLayer& GetReliefLayer() const { return m_header.relief; }
    /// Whether the map tiles already carry their relief shading.
    bool IsShaded() const { return m_header.levels[0].reliefState == kQuadImagesShaded; }

    /// Always NAD83: bounds stored in NAD27 have been shifted.
    const CGeoRect& GetBounds() const { return m_bounds; }
    bool IsNad27() const { return m_datum == Datum::kNad27; }
    bool IsNad83() const { return m_datum == Datum::kNad83; }

    /// The parts of the bounds where this quad has no map. They are never datum-shifted.
    const std::vector<CGeoRect>& GetRectList() const { return m_rectList; }

    /// The encoded bytes of an image; empty when it is absent, out of range or damaged.
    Bytes ReadImage(int64_t number) const;
    Bytes ReadMapTile(int column, int row) const;
    /// `plane` 0 holds the high bytes of the cell's elevations and 1 the low bytes.
    Bytes ReadElevationImage(int column, int row, int plane) const;
    Bytes ReadReliefImage(int column, int row) const;

private:
    bool TakeBounds();
    bool TakeMapLayer();
    bool ReadRectList();
    Bytes ReadCellImage(const QuadLayer& layer, int64_t firstImage, int column, int row,
                        int plane) const;

    CKestFile m_file;
    QuadHeader m_header;
    QuadLayer m_mapLayer;
    CGeoRect m_bounds;
    std::optional<Datum> m_datum;
    std::vector<CGeoRect> m_rectList;
};

}  // namespace kest
