#include "mapdata/quad_reader.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace kest {
namespace {

// A stored tile width or height from here up is that of the whole level.
constexpr int kWholeLevelSize = 1000;
constexpr size_t kRectRecordSize = 16;

}  // namespace

bool CQuadReader::Open(const QString& path) { return m_file.Open(path) && ReadHeader(); }

bool CQuadReader::ReadHeader() {
    std::array<uint8_t, QuadHeader::kSize> bytes;
    if (!m_file.ReadAt(0, bytes)) return false;
    m_header = QuadHeader::Parse(bytes);
    m_header.payloadKind = m_header.payloadKind.trimmed();
    return m_header.version == QuadHeader::kVersion && TakeBounds() && TakeMapLayer() &&
           ReadRectList();
}

bool CQuadReader::TakeBounds() {
    const auto datumIs = [&](const char* name) {
        return m_header.datum.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    m_datum.reset();
    if (datumIs("GEO83")) m_datum = Datum::kNad83;
    if (datumIs("GEO27") || datumIs("")) m_datum = Datum::kNad27;
    if (!m_datum) return false;

    const QuadLevel& level = m_header.levels[0];
    // A map that lies nowhere would be placed at 0, 0 and stretched over the world.
    if (!CGeoRect::AreDegreesOnEarth(level.west, level.north, level.east, level.south))
        return false;
    m_bounds.SetDegrees(level.west, level.north, level.east, level.south);
    if (IsNad27()) m_bounds.ShiftDatum(DatumShift::kToNad83);
    return true;
}

bool CQuadReader::TakeMapLayer() {
    m_mapLayer = m_header.levels[0].tiles;
    if (m_mapLayer.CountCells() == 0) return false;
    if (m_mapLayer.tileWidth >= kWholeLevelSize) m_mapLayer.tileWidth /= m_mapLayer.columns;
    if (m_mapLayer.tileHeight >= kWholeLevelSize) m_mapLayer.tileHeight /= m_mapLayer.rows;
    return true;
}

bool CQuadReader::ReadRectList() {
    m_rectList.clear();
    if (m_header.rectListTag.trimmed() != QLatin1String("RECTLIST")) return true;
    const auto block = m_file.ReadBlock(m_header.rectListOffset, m_header.rectListSize);
    if (!block) return false;

    ByteReader reader(*block);
    while (reader.Remaining() >= kRectRecordSize) {
        const std::array edges{reader.ReadI32(), reader.ReadI32(), reader.ReadI32(),
                               reader.ReadI32()};
        m_rectList.emplace_back().SetRect(edges[0], edges[1], edges[2], edges[3]);
    }
    return true;
}

bool CQuadReader::CheckLayout() const {
    const int levels = std::clamp<int>(m_header.levelCount, 1, QuadHeader::kMaxLevels);
    int64_t images = m_header.elevation.CountImages() + m_header.relief.CountImages();
    for (int level = 0; level < levels; ++level)
        images += m_header.levels[level].tiles.CountImages();

    const std::optional<Bytes> index =
        m_file.ReadBlock(QuadHeader::kSize, (images + 1) * QuadHeader::kIndexEntrySize);
    if (!index) return false;
    ByteReader reader(*index);
    int64_t previous = QuadHeader::DataOffsetFor(images);
    for (int64_t entry = 0; entry <= images; ++entry) {
        const int64_t offset = reader.ReadU32();
        if (offset < previous) return false;
        previous = offset;
    }
    // The streets' size is not stored, so only their start can be checked.
    return previous <= m_file.GetLength() &&
           (m_header.payloadKind.isEmpty() || m_header.payloadOffset < m_file.GetLength());
}

Bytes CQuadReader::ReadImage(int64_t number) const {
    std::array<uint8_t, size_t{2} * QuadHeader::kIndexEntrySize> entries;
    if (number < 0 || number > m_file.GetLength()) return {};
    if (!m_file.ReadAt(QuadHeader::kSize + number * QuadHeader::kIndexEntrySize, entries))
        return {};
    ByteReader reader(entries);
    const int64_t start = reader.ReadU32();
    const int64_t end = reader.ReadU32();
    return m_file.ReadBlock(start, end - start).value_or(Bytes());
}

Bytes CQuadReader::ReadMapTile(int column, int row) const {
    if (!m_mapLayer.HasCell(column, row)) return {};
    return ReadImage(row * m_mapLayer.columns + column);
}

Bytes CQuadReader::ReadElevationImage(int column, int row, int plane) const {
    return ReadCellImage(m_header.elevation, m_mapLayer.CountImages(), column, row, plane);
}

Bytes CQuadReader::ReadReliefImage(int column, int row) const {
    const int64_t firstImage = m_mapLayer.CountImages() + m_header.elevation.CountImages();
    return ReadCellImage(m_header.relief, firstImage, column, row, 0);
}

Bytes CQuadReader::ReadCellImage(const QuadLayer& layer, int64_t firstImage, int column, int row,
                                 int plane) const {
    if (!layer.HasCell(column, row) || plane < 0 || plane >= layer.imagesPerCell) return {};
    const int64_t cell = row * layer.columns + column;
    return ReadImage(firstImage + cell * layer.imagesPerCell + plane);
}

}  // namespace kest
