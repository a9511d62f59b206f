#include "mapdata/quad_header.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

// Far above any real quad, and low enough that no sum of image numbers overflows.
constexpr int64_t kMaxCells = 1 << 24;

struct FieldReader {
    void Text(QString& text, size_t width) { text = FromCp1252(bytes.ReadFixedText(width)); }
    template <typename... T>
    void Numbers(T&... values) {
        ((values = bytes.Read<T>()), ...);
    }
    void Zeros(size_t count) { bytes.Skip(count); }

    ByteReader bytes;
};

struct FieldWriter {
    void Text(const QString& text, size_t width) { bytes.WriteFixedText(ToCp1252(text), width); }
    template <typename... T>
    void Numbers(T... values) {
        (bytes.Write(values), ...);
    }
    void Zeros(size_t count) { bytes.WriteFill(count); }

    ByteWriter bytes;
};

// The layout, stated once for both directions.

void VisitLayer(auto& io, auto& layer) {
    io.Text(layer.format, 4);
    io.Numbers(layer.bitsPerPixel, layer.imagesPerCell, layer.columns, layer.rows, layer.tileWidth,
               layer.tileHeight);
}

void VisitBounds(auto& io, auto& level) {
    io.Numbers(level.west, level.north, level.east, level.south);
}

void VisitTiles(auto& io, auto& level) {
    VisitLayer(io, level.tiles);
    io.Numbers(level.number, level.reliefState);
}

void VisitFileBlock(auto& io, auto& header) {
    io.Numbers(header.version);
    VisitBounds(io, header.levels[0]);
    io.Text(header.creator, 32);
    io.Numbers(header.creationTime);
    io.Text(header.datum, 8);
    io.Numbers(header.latitudeShift, header.longitudeShift, header.declination);
    io.Zeros(8);
    io.Text(header.payloadKind, 8);
    io.Numbers(header.payloadOffset, header.payloadSize);
    io.Text(header.rectListTag, 8);
    io.Numbers(header.rectListOffset, header.rectListSize);
    io.Zeros(112);
}

void VisitMapBlock(auto& io, auto& header) {
    io.Text(header.mapName, 128);
    io.Text(header.nameSuffix, 32);
    io.Text(header.secondSuffix, 32);
    io.Text(header.mapVersion, 4);
    io.Text(header.currencyYear, 4);
    io.Text(header.contourInterval, 16);
    io.Zeros(4);
    io.Numbers(header.scale);
    VisitTiles(io, header.levels[0]);
    io.Numbers(header.levelCount);
    io.Zeros(1);
}

void VisitTerrainBlock(auto& io, auto& header) {
    io.Text(header.elevationSource, 64);
    io.Zeros(4);
    io.Numbers(header.elevationZero, header.elevationFactor);
    io.Zeros(8);
    VisitLayer(io, header.elevation);
    io.Zeros(12);
    io.Numbers(header.lightAzimuth, header.lightAltitude, header.reliefParameter);
    VisitLayer(io, header.relief);
}

void VisitHeader(auto& io, auto& header) {
    VisitFileBlock(io, header);
    VisitMapBlock(io, header);
    VisitTerrainBlock(io, header);
    for (int i = 1; i < std::min<int>(header.levelCount, QuadHeader::kMaxLevels); ++i) {
        VisitBounds(io, header.levels[i]);
        VisitTiles(io, header.levels[i]);
        io.Zeros(2);
    }
}

}  // namespace

int64_t QuadLayer::CountCells() const {
    const int64_t cells = int64_t{columns} * rows;
    return columns > 0 && rows > 0 && cells <= kMaxCells ? cells : 0;
}

int64_t QuadLayer::CountImages() const { return CountCells() * std::max(imagesPerCell, 0); }

bool QuadLayer::HasCell(int column, int row) const {
    return CountCells() > 0 && column >= 0 && column < columns && row >= 0 && row < rows;
}

bool QuadLayer::SameGrid(const QuadLayer& other) const {
    return columns == other.columns && rows == other.rows && tileWidth == other.tileWidth &&
           tileHeight == other.tileHeight;
}

QuadHeader QuadHeader::Parse(std::span<const uint8_t, kSize> bytes) {
    QuadHeader header;
    FieldReader reader{ByteReader(bytes)};
    VisitHeader(reader, header);
    return header;
}

Bytes QuadHeader::Store() const {
    FieldWriter writer{ByteWriter()};
    VisitHeader(writer, *this);
    writer.bytes.Align(kSize);
    return writer.bytes.Take();
}

}  // namespace kest
