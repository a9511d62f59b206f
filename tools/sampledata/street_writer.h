#pragma once

#include <array>
#include <map>
#include <string>

#include "geo/geo_rect.h"
#include "platform/base/byte_writer.h"

namespace kest::sample {

/// Builds one street tile. Variant 0 is for the 100K maps and variant 1 for the 7.5' maps.
class StreetTileWriter {
public:
    explicit StreetTileWriter(const CGeoRect& bounds) : m_bounds(bounds) {}

    /// The points may lie up to one tile's size outside it.
    void AddLine(int variant, uint8_t kind, const std::string& name,
                 const std::vector<CGeoPoint>& points);
    void AddLabel(int variant, const std::string& text, CGeoPoint anchor, double degrees = 0,
                  uint8_t style = 0);

    bool IsEmpty() const { return m_lines[0].Size() + m_lines[1].Size() == 0; }
    Bytes Build() const;

private:
    struct Local {
        int16_t x;
        int16_t y;
    };
    Local ToLocal(CGeoPoint point) const;
    static uint16_t CellsBetween(Local a, Local b);
    uint16_t NameOffset(const std::string& name);

    CGeoRect m_bounds;
    std::string m_names;
    std::map<std::string, uint16_t> m_nameOffsets;
    std::array<ByteWriter, 2> m_lines;
    std::array<ByteWriter, 2> m_labels;
};

/// A "KSL_GRID" payload of `tiles`, which run from the south-east row by row and may be empty.
Bytes BuildStreetGrid(const CGeoRect& bounds, int columns, const std::vector<Bytes>& tiles);

/// Appends `payload` to the bytes of a quad file and enters it in the header.
void AttachStreets(Bytes& quad, std::string_view kind, ByteSpan payload);

}  // namespace kest::sample
