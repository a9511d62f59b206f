#include "handheld/palmbridge/package/palm_bitmap.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/base/byte_writer.h"

namespace kest::palmbridge {
namespace {

constexpr uint16_t kDirectColorFlag = 0x0400;
constexpr uint8_t kHighDensityHeaderSize = 24;
constexpr uint16_t kDoubleDensity = 144;

constexpr Rgba Grey(uint8_t level) { return MakeRgb(level, level, level); }

Palette SystemColors() {
    constexpr uint8_t kLevels[] = {255, 204, 153, 102, 51, 0};
    Palette colors;
    for (const uint8_t red : kLevels) {
        for (const uint8_t blue : kLevels) {
            for (const uint8_t green : kLevels) colors.push_back(MakeRgb(red, green, blue));
        }
    }
    colors.pop_back();  // Black stands at the very end.
    for (const uint8_t level : kExtraGreys) colors.push_back(Grey(level));
    colors.insert(colors.end(), {Grey(192), MakeRgb(128, 0, 0), MakeRgb(128, 0, 128),
                                 MakeRgb(0, 128, 0), MakeRgb(0, 128, 128)});
    colors.resize(256, Grey(0));
    return colors;
}

Palette ColorTable(int pixelSize) {
    if (pixelSize == 1) return {Grey(255), Grey(0)};
    if (pixelSize == 2) return {Grey(255), Grey(192), Grey(128), Grey(0)};
    if (pixelSize == 8) return SystemColors();
    Palette greys;
    for (int level = 255; level >= 0; level -= 17) greys.push_back(Grey(level));
    return greys;
}

/// Of equally near entries the last wins.
uint8_t NearestEntry(const Palette& table, Rgba color) {
    const auto square = [](int value) { return value * value; };
    size_t nearest = 0;
    int least = INT_MAX;
    for (size_t i = 0; i < table.size(); ++i) {
        const int distance = square(RedOf(table[i]) - RedOf(color)) +
                             square(GreenOf(table[i]) - GreenOf(color)) +
                             square(BlueOf(table[i]) - BlueOf(color));
        if (distance <= least) {
            least = distance;
            nearest = i;
        }
    }
    return nearest;
}

void WriteHeader(ByteWriter& out, const RasterImage& image, int pixelSize, Density density,
                 size_t rowBytes) {
    const bool direct = pixelSize > 8;
    out.WriteU16(image.Width());
    out.WriteU16(image.Height());
    out.WriteU16(rowBytes);
    out.WriteU16(direct ? kDirectColorFlag : 0);
    out.WriteU8(pixelSize);
    if (density == Density::High) {
        out.WriteU8(3);  // The version.
        out.WriteU8(kHighDensityHeaderSize);
        out.WriteU8(direct ? 1 : 0);  // The pixel format: 5-6-5 or indexed.
        out.WriteFill(2);             // No compression.
        out.WriteU16(kDoubleDensity);
        out.WriteFill(8);  // No transparent value, and no further bitmap.
        return;
    }
    out.WriteU8(pixelSize < 8 ? 1 : 2);  // The version.
    out.WriteFill(6);                    // No further depth, no transparent index, no compression.
    if (direct) {
        out.WriteBytes(pixelSize == 16 ? Bytes{5, 6, 5} : Bytes{8, 8, 8});  // Bits a channel.
        out.WriteFill(5);  // No transparent colour.
    }
}

void WriteIndexedRows(ByteWriter& out, const RasterImage& image, int pixelSize, size_t rowBytes) {
    const Palette table = ColorTable(pixelSize);
    std::vector<uint8_t> entryOfIndex;
    for (const Rgba color : FullPalette(image)) entryOfIndex.push_back(NearestEntry(table, color));

    for (int y = 0; y < image.Height(); ++y) {
        Bytes row(rowBytes);
        for (int x = 0; x < image.Width(); ++x) {
            const uint8_t entry = image.IsIndexed() ? entryOfIndex[image.Row(y)[x]]
                                                    : NearestEntry(table, image.GetColor(x, y));
            const int bit = x * pixelSize;
            row[bit / 8] |= entry << (8 - pixelSize - bit % 8);
        }
        out.WriteBytes(row);
    }
}

void WriteDirectRows(ByteWriter& out, const RasterImage& image, int pixelSize) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgba color = image.GetColor(x, y);
            const uint8_t rgb[] = {RedOf(color), GreenOf(color), BlueOf(color)};
            if (pixelSize == 16) {
                out.WriteU16((rgb[0] & 0xF8) << 8 | (rgb[1] & 0xFC) << 3 | rgb[2] >> 3);
            } else {
                out.WriteBytes(rgb);
            }
        }
        out.Align(2);
    }
}

}  // namespace

Bytes EncodePalmBitmap(const RasterImage& image, int pixelSize, Density density) {
    const size_t rowBytes = AlignUp(static_cast<size_t>(image.Width()) * pixelSize, 16) / 8;
    ByteWriter out(Endian::Big);
    WriteHeader(out, image, pixelSize, density, rowBytes);
    if (pixelSize <= 8) {
        WriteIndexedRows(out, image, pixelSize, rowBytes);
    } else {
        WriteDirectRows(out, image, pixelSize);
    }
    return out.Take();
}

}  // namespace kest::palmbridge
