/*
 * Encodes street lines and labels into the bytes of a tile, packs tiles into a grid and attaches
 * either to a quad file. Lines and labels are encoded as they are added, into one buffer for each
 * variant, while their names go to a pool that both variants share. Build then only has to put a
 * header and a table of sections before those buffers. Positions are stored in tile units counted
 * from the top left corner of the bounds.
 */
#include "sampledata/street_writer.h"

#include <algorithm>
#include <cmath>

#include "geo/rounding.h"

namespace kest::sample {
namespace {

constexpr int kTileUnits = 16384;
constexpr int kCellUnits = kTileUnits / 4;
// Must equal the bytes that AddLabel writes for one label: 2 + 2 + 1 + 1 + 2 + 2 + 2. Build
// divides by it to count the labels.
constexpr size_t kLabelSize = 12;
constexpr size_t kQuadPayloadField = 112;

/// Geographic units to a pixel at which each variant has its natural size.
constexpr int32_t kDesignScales[] = {1334, 410};

void WriteBounds(ByteWriter& out, const CGeoRect& bounds) {
    for (const int32_t edge : {bounds.left, bounds.top, bounds.right, bounds.bottom})
        out.WriteI32(edge);
}

}  // namespace

void StreetTileWriter::AddLine(int variant, uint8_t kind, const std::string& name,
                               const std::vector<CGeoPoint>& points) {
    // The points are encoded apart because the cells and the byte size, which come before them in
    // the record, are known only at the end. There must be at least one point.
    ByteWriter data;
    uint16_t cells = 0;
    Local last = ToLocal(points.front());
    data.WriteI16(last.x);
    data.WriteI16(last.y);
    for (const CGeoPoint point : std::span(points).subspan(1)) {
        const Local next = ToLocal(point);
        // A step of up to 126 units each way takes two bytes. 127 is kept free as the mark that a
        // full position follows, so a step from x = 100 to 227 is written as 127 and then both new
        // coordinates in 16 bits.
        if (std::abs(next.x - last.x) < INT8_MAX && std::abs(next.y - last.y) < INT8_MAX) {
            data.WriteI8(next.x - last.x);
            data.WriteI8(next.y - last.y);
        } else {
            data.WriteI8(INT8_MAX);
            data.WriteI16(next.x);
            data.WriteI16(next.y);
        }
        cells |= CellsBetween(std::exchange(last, next), next);
    }

    ByteWriter& out = m_lines.at(variant);
    out.WriteU16(cells);
    out.WriteU16(NameOffset(name));
    out.WriteU8(kind);
    out.WriteU16(points.size());
    // Points take two or five bytes, so their count alone does not give the length of the data.
    out.WriteU32(data.Size());
    out.WriteBytes(data.Data());
}

void StreetTileWriter::AddLabel(int variant, const std::string& text, CGeoPoint anchor,
                                double degrees, uint8_t style) {
    const Local local = ToLocal(anchor);
    ByteWriter& out = m_labels.at(variant);
    out.WriteU16(CellsBetween(local, local));
    out.WriteU16(NameOffset(text));
    out.WriteU8(text.size());
    out.WriteU8(style);
    out.WriteI16(RoundToInt(degrees * 10));
    out.WriteI16(local.x);
    out.WriteI16(local.y);
}

Bytes StreetTileWriter::Build() const {
    constexpr uint32_t kHeaderSize = 128;
    constexpr uint32_t kEntrySize = 16;
    // By section and then by variant. Both variants have the same names.
    const ByteSpan sections[] = {AsBytes(m_names),  AsBytes(m_names),   m_lines[0].Data(),
                                 m_lines[1].Data(), m_labels[0].Data(), m_labels[1].Data()};
    constexpr uint32_t kEntries = std::size(sections);

    ByteWriter out;
    out.WriteText("KSL_FILE");
    out.WriteU32(0x00010100);  // The names are text.
    out.WriteU32(0);           // No time stamp.
    WriteBounds(out, m_bounds);
    for (const uint32_t word : {8u, 2u, 64u, kEntrySize, kEntries, kHeaderSize, 0u, 0u})
        out.WriteU32(word);
    for (const int32_t scale : kDesignScales) {
        out.WriteI32(0);
        out.WriteI32(scale);
    }
    out.Align(kHeaderSize);

    // The first section follows the table, at 128 + 6 * 16 = 224.
    size_t offset = kHeaderSize + kEntrySize * kEntries;
    for (uint32_t i = 0; i < kEntries; ++i) {
        // The variant is in the top byte and the section in the next: entry 3 gives 0x01010000,
        // the lines of variant 1.
        out.WriteU32(i % 2 << 24 | i / 2 << 16);
        out.WriteU32(sections[i].size() / kLabelSize);  // Only labels are counted by the reader.
        out.WriteU32(std::exchange(offset, offset + sections[i].size()));
        out.WriteU32(sections[i].size());
    }
    for (const ByteSpan section : sections) out.WriteBytes(section);
    return out.Take();
}

StreetTileWriter::Local StreetTileWriter::ToLocal(CGeoPoint point) const {
    return {
        static_cast<int16_t>(point.DeltaX(m_bounds.TopLeft()) * kTileUnits / m_bounds.Width()),
        static_cast<int16_t>(point.DeltaY(m_bounds.TopLeft()) * kTileUnits / m_bounds.Height())};
}

// Marks each cell of the 4 by 4 grid that the box around both points touches, which may be more
// than the segment crosses. From (5000, 100) to (9000, 4200) it is columns 1 to 2 and rows 0 to 1,
// so bits 1, 2, 5 and 6, or 0x66.
uint16_t StreetTileWriter::CellsBetween(Local a, Local b) {
    // Points on the far edge or outside the tile count towards the nearest outer cell.
    const auto cell = [](int units) { return std::clamp(units / kCellUnits, 0, 3); };
    uint16_t cells = 0;
    for (int row = cell(std::min(a.y, b.y)); row <= cell(std::max(a.y, b.y)); ++row) {
        for (int column = cell(std::min(a.x, b.x)); column <= cell(std::max(a.x, b.x)); ++column) {
            cells |= 1 << (4 * row + column);
        }
    }
    return cells;
}

uint16_t StreetTileWriter::NameOffset(const std::string& name) {
    if (name.empty()) return UINT16_MAX;
    // The pool's size before the name is appended is the name's offset: "Elm" and then "Oak" get 0
    // and 4. A repeated name keeps its first offset.
    const auto [entry, isNew] = m_nameOffsets.try_emplace(name, m_names.size());
    if (isNew) m_names += name + '\n';
    return entry->second;
}

Bytes BuildStreetGrid(const CGeoRect& bounds, int columns, const std::vector<Bytes>& tiles) {
    ByteWriter out;
    out.WriteFixedText("KSL_GRID", 16);
    WriteBounds(out, bounds);
    out.WriteU32(0);
    out.WriteI32(columns);
    out.WriteI32(tiles.size() / columns);
    // One offset more than there are tiles, so that each tile ends where the next begins. An empty
    // tile shows as two equal offsets.
    size_t offset = out.Size() + sizeof(uint32_t) * (tiles.size() + 1);
    for (const Bytes& tile : tiles) out.WriteU32(std::exchange(offset, offset + tile.size()));
    out.WriteU32(offset);
    for (const Bytes& tile : tiles) out.WriteBytes(tile);
    return out.Take();
}

void AttachStreets(Bytes& quad, std::string_view kind, ByteSpan payload) {
    ByteWriter field;
    field.WriteFixedText(kind, 8);
    // Taken before the insertion below, the old size is where the payload will start. The quad
    // must already reach past the 16 bytes overwritten at kQuadPayloadField.
    field.WriteU32(quad.size());
    field.WriteU32(payload.size());
    std::ranges::copy(field.Data(), quad.begin() + kQuadPayloadField);
    quad.insert(quad.end(), payload.begin(), payload.end());
}

}  // namespace kest::sample
