/*
 * Builds one record of ready-drawn symbols, with an entry for each style whose symbol exists.
 * ReadLibrary decodes the strip and finds each symbol's place in it, ReadStyle takes one style at
 * a time from the list, and DrawSymbol combines the two into a framed picture. The strip's cells
 * serve as masks; the colours come from the style.
 */
#include "handheld/palmbridge/package/symbol_bitmaps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "handheld/palmbridge/errors.h"

namespace kest::palmbridge {
namespace {

constexpr int kCellSize = 32;
// One pixel of black frame and one of white inside it, on each side.
constexpr int kBorder = 2;
constexpr uint32_t kBlack = 0;

/// The strip has a cell for each symbol, and below it three more for the coloured layers.
struct SymbolLibrary {
    // Empty when the library has no symbols; a symbol in the list means that it is set.
    std::optional<CPalmImage> strip;
    std::vector<ImageArea> symbols;
};

struct SymbolStyle {
    uint16_t levels;
    ByteSpan name;
    uint32_t symbolNumber;                ///< From 1.
    std::array<uint32_t, 4> layerColors;  ///< 0xRRGGBB.
};

SymbolLibrary ReadLibrary(ByteSpan data) {
    ByteReader reader(data);
    SymbolLibrary library;
    const size_t count = reader.CheckCount(ReadCounted(reader));
    const ByteSpan strip = ReadCountedBlock(reader);
    for (size_t i = 0; i < count && reader.Ok(); ++i) {
        ReadCountedBlock(reader);  // The name.
        ReadCounted(reader);
        std::array<int, 4> box{};
        // Capped at the cell size, which also keeps it within an int: 40 becomes 32.
        for (int& value : box) value = std::min<uint32_t>(ReadCounted(reader), kCellSize);
        const auto [left, top, width, height] = box;
        const int x = static_cast<int>(i) * kCellSize + left;
        library.symbols.push_back({x, top, x + width, top + height});
    }
    RequireWhole(reader);
    if (count > 0) library.strip.emplace(".png", strip);
    return library;
}

SymbolStyle ReadStyle(ByteReader& reader) {
    // Braces evaluate their parts from left to right, which keeps the reads in the order of the
    // data.
    SymbolStyle style{reader.ReadU16(), ReadCountedBlock(reader), ReadCounted(reader)};
    // The last of four bytes is dropped: 12 34 56 78 gives 0x123456.
    for (uint32_t& color : style.layerColors) color = reader.Read<uint32_t>(Endian::Big) >> 8;
    // The first layer is black whatever was stored, but its colour must be read to reach the next.
    style.layerColors.front() = kBlack;
    RequireWhole(reader);
    return style;
}

CPalmImage DrawSymbol(const RasterImage& strip, const ImageArea& symbol, const SymbolStyle& style) {
    CPalmImage image(symbol.Width() + 2 * kBorder, symbol.Height() + 2 * kBorder);
    RasterImage& pixels = image.Pixels();
    pixels.Fill(kBlack);
    pixels.SetArea({1, 1, pixels.Width() - 1, pixels.Height() - 1});
    pixels.Fill(0xFF);
    pixels.ResetArea();

    for (int y = 0; y < symbol.Height(); ++y) {
        for (int x = 0; x < symbol.Width(); ++x) {
            uint32_t color = pixels.GetPixel(kBorder + x, kBorder + y);
            int row = symbol.top + y;
            for (const uint32_t layerColor : style.layerColors) {
                const uint32_t ink = strip.GetPixel(symbol.left + x, row);  // White is ink.
                // White ink takes the layer's colour and black keeps what is there, so later
                // layers cover earlier ones.
                color = (layerColor & ink) | (color & ~ink);
                row += kCellSize;
            }
            pixels.SetPixel(kBorder + x, kBorder + y, color);
        }
    }
    return image;
}

}  // namespace

CPackageRecord MakeSymbolBitmaps(ByteSpan libraryData, ByteSpan styles, ColorType colors,
                                 Density density) {
    SymbolLibrary library = ReadLibrary(libraryData);
    ByteReader reader(styles);
    // Collected apart, because the count goes first and is known only after the skipping: five
    // styles with one left out give 4.
    ByteWriter entries;
    size_t written = 0;
    for (uint32_t left = ReadCounted(reader); left > 0; --left) {
        const SymbolStyle style = ReadStyle(reader);
        if (style.symbolNumber < 1 || style.symbolNumber > library.symbols.size()) continue;
        const ImageArea& symbol = library.symbols[style.symbolNumber - 1];

        entries.WriteU16(style.levels);
        WriteCountedBlock(entries, style.name);
        WriteCountedBlock(entries, {});  // A second name, never used.
        WriteCounted(entries, style.symbolNumber);
        // The size without the frame; the bitmap is 4 pixels larger each way.
        WriteCounted(entries, symbol.Width());
        WriteCounted(entries, symbol.Height());
        WriteCountedBlock(
            entries,
            DrawSymbol(library.strip->Pixels(), symbol, style).ToPalmBitmap(colors, density));
        ++written;
    }

    ByteWriter data;
    WriteCounted(data, written);
    data.WriteBytes(entries.Data());
    return {RecordKind::SymbolBitmaps, 0, data.Take()};
}

}  // namespace kest::palmbridge
