/*
 * Reads one street tile, places it on the screen, draws it and finds street names in it. Load
 * checks the header and section table, then reads the selected variants; LoadSections later
 * reopens the same file to switch them. Points are kept in tile units, so a move or zoom needs
 * only a new call of Place, which must come before drawing and name search. Lines and labels carry
 * a mask of the cells they touch, which lets drawing and searching skip records elsewhere.
 */
#include "views/streets/street_overlay_tile.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>
#include <utility>

#include <QPolygon>

#include "geo/rounding.h"
#include "mapdata/kest_file.h"
#include "platform/base/ascii.h"
#include "platform/base/byte_reader.h"
#include "platform/services/qt_text.h"
#include "views/streets/street_painter.h"
#include "views/streets/street_search.h"

namespace kest {
namespace {

constexpr uint32_t kHeaderSize = 128;
constexpr uint32_t kEntrySize = 16;
constexpr uint32_t kVariantSlots = 8;
constexpr uint32_t kVariantTableOffset = 64;
constexpr int kCellsPerEdge = 4;
constexpr int kSearchRadiusPixels = 4;

/// Far beyond any image, and small enough for the painter's arithmetic.
constexpr int kFarthestPixel = 1 << 24;

// The cap lets a corner far off the view still be added and subtracted as an int.
int ToPixel(double value) { return std::clamp(RoundToInt(value), -kFarthestPixel, kFarthestPixel); }

}  // namespace

// Starts from an empty tile, which also resets m_nSelected, so that ReadSections compares with a
// fresh selection and not with the one of an earlier tile. After false the tile may be partly
// filled and should be discarded.
bool CStreetOverlayTile::Load(const CKestFile& file, int64_t offset,
                              const StreetVariants& variants) {
    *this = {};
    const Bytes header = file.ReadBlock(offset, kHeaderSize).value_or(Bytes());
    ByteReader headerReader(header);
    uint32_t entryCount = 0;
    if (!ReadHeader(headerReader, entryCount)) return false;

    const Bytes table =
        file.ReadBlock(offset + kHeaderSize, int64_t{entryCount} * kEntrySize).value_or(Bytes());
    ByteReader tableReader(table);
    if (!ReadSectionTable(tableReader, offset, file.GetLength())) return false;

    m_strPath = file.GetFilePath();
    ReadSections(file, variants);
    return true;
}

// Each read advances the reader, so values that are not needed must still be read, in file order.
bool CStreetOverlayTile::ReadHeader(ByteReader& reader, uint32_t& entryCount) {
    if (!EqualsNoCase(reader.ReadText(8), "KSL_FILE")) return false;
    const uint32_t version = reader.ReadU32();
    // The second lowest byte of the version may be at most 1, and the third tells whether names
    // are text: 0x00010100 is accepted with text names, 0x00000200 is refused.
    if ((version >> 8 & 0xFF) > 1) return false;
    m_bNamesAreText = (version >> 16 & 0xFF) == 1;
    reader.ReadU32();  // The time stamp.
    m_rcBounds = {reader.ReadI32(), reader.ReadI32(), reader.ReadI32(), reader.ReadI32()};

    if (reader.ReadU32() != kVariantSlots) return false;
    const uint32_t variantCount = reader.ReadU32();
    // Keeps the span below within the two elements of m_nDesignScale. A variant that the header
    // leaves out keeps scale 0.
    if (variantCount > kVariantCount) return false;
    if (reader.ReadU32() != kVariantTableOffset || reader.ReadU32() != kEntrySize) return false;
    entryCount = reader.ReadU32();
    if (reader.ReadU32() != kHeaderSize) return false;

    reader.Seek(kVariantTableOffset);
    for (int32_t& scale : std::span(m_nDesignScale).first(variantCount)) {
        reader.ReadU32();  // A reference value.
        scale = reader.ReadI32();
    }
    return reader.Ok();
}

// False for a table with no usable entry. If two entries name the same section and variant, the
// later one counts.
bool CStreetOverlayTile::ReadSectionTable(ByteReader& reader, int64_t tileOffset,
                                          int64_t fileLength) {
    bool accepted = false;
    while (!reader.AtEnd()) {
        reader.ReadU16();
        const uint8_t section = reader.ReadU8();
        const uint8_t variant = reader.ReadU8();
        // Braces fix the order of the reads: record count, offset, size. Offsets count from the
        // tile's start, so one of 144 in a tile at 5000 becomes 5144 in the file; the sum is 64
        // bits wide and does not wrap.
        const CStreetOverlaySection entry{reader.ReadU32(), tileOffset + reader.ReadU32(),
                                          reader.ReadU32()};
        // Unknown kinds are skipped before the length check, so they cannot cause the tile to be
        // refused.
        if (section >= kSectionCount || variant >= kVariantCount) continue;
        // A file cut short, such as a download that stopped: taking it would hide the streets
        // that the quad itself carries.
        if (entry.m_nOffset + entry.m_nSize > fileLength) return false;
        m_sections[section][variant] = entry;
        accepted = true;
    }
    return accepted;
}

// If the file cannot be opened, the data and m_nSelected stay as they were, and the next call
// tries again.
void CStreetOverlayTile::LoadSections(const StreetVariants& variants) {
    if (variants == m_nSelected) return;
    CKestFile file;
    if (file.Open(m_strPath)) ReadSections(file, variants);
}

// Replaces just the sections whose variant changes. A block that cannot be read counts as empty,
// and its variant still becomes the selected one, so it is not tried again until the selection
// changes.
void CStreetOverlayTile::ReadSections(const CKestFile& file, const StreetVariants& variants) {
    const auto read = [&](Section section, int variant) {
        const CStreetOverlaySection entry = FindSection(section, variant);
        return file.ReadBlock(entry.m_nOffset, entry.m_nSize).value_or(Bytes());
    };
    if (variants.names != m_nSelected.names && m_bNamesAreText) {
        m_strNames = AsText(read(kNames, variants.names));
    }
    if (variants.lines != m_nSelected.lines)
        m_lines = DecodeStreetLines(read(kLines, variants.lines));
    if (variants.labels != m_nSelected.labels) {
        m_labels = DecodeStreetLabels(read(kLabels, variants.labels),
                                      FindSection(kLabels, variants.labels).m_nRecords);
    }
    // Must come last, since the comparisons above need the old selection.
    m_nSelected = variants;
}

// A variant outside the table yields an entry of size 0, so a selection may name one that does not
// exist.
CStreetOverlaySection CStreetOverlayTile::FindSection(Section section, int variant) const {
    return variant >= 0 && variant < kVariantCount ? m_sections[section][variant]
                                                   : CStreetOverlaySection();
}

// Bit row * 4 + column stands for a cell, counted from the top left: column 2 of row 1 is bit 6,
// or 0x40.
uint16_t CStreetOverlayTile::GetCellMask(const CGeoRect& area) const {
    if (!m_rcBounds.Intersects(area)) return 0;
    // Neighboring cells get their common edge from the same formula, so no gap opens between them,
    // and the last edge falls exactly on the bounds.
    const auto x = [&](int column) {
        return m_rcBounds.left + m_rcBounds.Width() * column / kCellsPerEdge;
    };
    const auto y = [&](int row) {
        return m_rcBounds.top + m_rcBounds.Height() * row / kCellsPerEdge;
    };
    uint16_t mask = 0;
    for (int cell = 0; cell < kCellsPerEdge * kCellsPerEdge; ++cell) {
        const int row = cell / kCellsPerEdge;
        const int column = cell % kCellsPerEdge;
        if (area.Intersects({x(column), y(row), x(column + 1), y(row + 1)})) mask |= 1 << cell;
    }
    return mask;
}

// Neither rectangle may be empty, as both sizes are divided by. With 8000 units across 400 pixels,
// a pixel is 20 units, and a corner 1000 units right of the area's left edge lands 50 pixels in.
void CStreetOverlayTile::Place(const CGeoRect& area, const PixelRect& pixels) {
    const double unitsX = double{1} * area.Width() / pixels.Width();
    const double unitsY = double{1} * area.Height() / pixels.Height();
    const auto place = [&](CGeoPoint point) {
        return pixels.TopLeft() + QPoint(ToPixel(point.DeltaX(area.TopLeft()) / unitsX),
                                         ToPixel(point.DeltaY(area.TopLeft()) / unitsY));
    };
    m_rcPixels =
        PixelRect::FromCorners(place(m_rcBounds.TopLeft()), place(m_rcBounds.BottomRight()));
    // At least 1 once placed, so that 0 can tell GetStreetNameAt that the tile has no place yet.
    m_nUnitsPerPixelX = std::max(1, RoundToInt(unitsX));
    m_nUnitsPerPixelY = std::max(1, RoundToInt(unitsY));
}

void CStreetOverlayTile::DrawLines(QPainter& painter, uint16_t cellMask, double printScale) const {
    if (m_lines.empty()) return;
    StreetLinePainter linePainter(painter, GetZoom(m_nSelected.lines), printScale);
    for (const StreetLine& line : m_lines) {
        // One shared cell is enough; a line that crosses several cells is still drawn once per
        // call.
        if (!(line.cellMask & cellMask)) continue;
        QPolygon pixels(std::ssize(line.points));
        std::ranges::transform(line.points, pixels.begin(),
                               [this](QPoint point) { return ToPixels(point); });
        linePainter.Draw(line.kind, std::move(pixels));
    }
    linePainter.Finish();
}

void CStreetOverlayTile::DrawLabels(QPainter& painter, uint16_t cellMask) const {
    if (m_labels.empty()) return;
    const double zoom = GetZoom(m_nSelected.labels);
    for (const StreetLabel& label : m_labels) {
        if (!(label.cellMask & cellMask)) continue;
        DrawStreetLabel(painter, label, GetName(label.nameOffset, label.nameLength),
                        ToPixels(label.anchor), zoom);
    }
}

// Searches in tile units, so the pixel radius is first turned into geographic units: at 20 units a
// pixel, 4 pixels are 80 units each way. A point outside the bounds gets mask 0 and finds nothing.
QString CStreetOverlayTile::GetStreetNameAt(CGeoPoint point) const {
    if (m_nUnitsPerPixelX == 0 || m_rcBounds.IsEmpty()) return {};
    const int64_t dx = int64_t{kSearchRadiusPixels} * m_nUnitsPerPixelX;
    const int64_t dy = int64_t{kSearchRadiusPixels} * m_nUnitsPerPixelY;
    const PixelRect box = PixelRect::FromCorners(ToLocal(point.x - dx, point.y - dy),
                                                 ToLocal(point.x + dx + 1, point.y + dy + 1));
    const uint16_t cellMask = GetCellMask(CGeoRect::FromPoint(point));

    // Lines with a vertex in the box are tried before those that merely cross it. Within a pass
    // the first line with a readable name wins, not the nearest.
    for (const auto touches : {HasVertexIn, HasSegmentIn}) {
        for (const StreetLine& line : m_lines) {
            if (!(line.cellMask & cellMask) || line.nameOffset == kNoStreetName) continue;
            if (!touches(line.points, box)) continue;
            // A line stores just where its name starts; the name runs to the line break. Without
            // one, end is npos and the length is huge, which substr cuts to the rest of the text.
            const size_t end = m_strNames.find('\n', line.nameOffset);
            if (QString name = GetName(line.nameOffset, end - line.nameOffset); !name.isEmpty())
                return name;
        }
    }
    return {};
}

// A variant designed for 20 units a pixel and shown at 10 gives 2. The at() call throws for a
// variant out of range; both draw methods return before this when they hold no records.
double CStreetOverlayTile::GetZoom(int variant) const {
    return double{1} * m_nDesignScale.at(variant) / std::max(1, m_nUnitsPerPixelY);
}

// Scales a point from tile units to the rectangle set by Place. The product needs 64 bits, because
// a tile enlarged far beyond the view can be millions of pixels wide.
QPoint CStreetOverlayTile::ToPixels(QPoint local) const {
    return m_rcPixels.TopLeft() +
           QPoint(static_cast<int>(int64_t{local.x()} * m_rcPixels.Width() / kStreetTileUnits),
                  static_cast<int>(int64_t{local.y()} * m_rcPixels.Height() / kStreetTileUnits));
}

// Takes geographic coordinates to the units of the line points. The bounds must not be empty,
// which GetStreetNameAt checks first.
QPoint CStreetOverlayTile::ToLocal(int64_t x, int64_t y) const {
    return {ToPixel(double{kStreetTileUnits} * (x - m_rcBounds.left) / m_rcBounds.Width()),
            ToPixel(double{kStreetTileUnits} * (y - m_rcBounds.top) / m_rcBounds.Height())};
}

QString CStreetOverlayTile::GetName(size_t offset, size_t length) const {
    // An offset past the end would make substr throw; a length past the end is merely cut.
    if (offset >= m_strNames.size()) return {};
    return FromCp1252(std::string_view(m_strNames).substr(offset, length));
}

}  // namespace kest
