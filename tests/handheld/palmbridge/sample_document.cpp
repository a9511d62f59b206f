/*
 * Builds a small map document in memory, field by field, so that tests know what a reader should
 * find. A fixed header is followed by tagged records, and the map, symbol and note records embed
 * pictures encoded on the spot. Offsets are computed from the bytes written so far, so the order
 * of the writes matters.
 */
#include "handheld/palmbridge/sample_document.h"

#include <gtest/gtest.h>

#include "imaging/image_codec.h"
#include "platform/base/byte_writer.h"
#include "support/hex.h"

namespace kest::test {
namespace {

Bytes Encode(const RasterImage& image, bool jpeg) {
    Bytes bytes;
    // EXPECT, because gtest's ASSERT macros can't be used in a function that returns a value.
    EXPECT_FALSE(Failed(EncodeImage(image, {jpeg ? ImageFormat::Jpeg : ImageFormat::Png}, bytes)));
    return bytes;
}

// A length up to 253 takes one byte; a longer one takes the marker 254 and 16 bits, so a block
// must stay below 64 KB.
void WriteBlock(ByteWriter& out, const Bytes& bytes) {
    if (bytes.size() > 253) {
        out.WriteU8(254);
        out.WriteU16(bytes.size());
    } else {
        out.WriteU8(bytes.size());
    }
    out.WriteBytes(bytes);
}

Bytes MapData(uint32_t tileEdge) {
    ByteWriter out;
    // Pads up to `offset`, so calls must come in ascending order; a lower offset would wrap the
    // unsigned difference.
    const auto describe = [&](size_t offset, const char* type, std::vector<uint32_t> numbers) {
        out.WriteFill(offset - out.Size());
        out.WriteText(type);
        for (const uint32_t number : numbers) out.WriteU32(number);
    };
    out.WriteU32(1);
    describe(480, ".JPG", {24, 1, 2, 1, 2 * tileEdge, tileEdge});
    describe(600, ".png", {8, 2, 1, 1, 2, 2});
    out.WriteFill(1024 - out.Size());

    const Bytes tile = PlainPicture(true, tileEdge, tileEdge, 24, 0);
    // The grid's high and low bytes are separate pictures, in PNG because JPEG could alter the
    // values.
    const Bytes images[] = {tile, tile, PlainPicture(false, 2, 2, 8, 0x12),
                            PlainPicture(false, 2, 2, 8, 0x34)};
    // The first picture follows the table of four offsets, at 1024 + 16 = 1040; exchange writes
    // the old offset and moves on by the picture's size.
    size_t offset = 1024 + 4 * std::size(images);
    for (const Bytes& image : images) out.WriteU32(std::exchange(offset, offset + image.size()));
    for (const Bytes& image : images) out.WriteBytes(image);
    return out.Take();
}

/// A symbol of 2 x 1 pixels at (3, 5): the left one in the outline, the right one in layer 3.
Bytes SymbolLibrary() {
    RasterImage strip;
    EXPECT_FALSE(Failed(strip.Allocate(32, 128, 1)));
    strip.SetPixel(3, 5, 1);
    strip.SetPixel(4, 5 + 64, 1);
    ByteWriter out;
    out.WriteU8(1);
    WriteBlock(out, Encode(strip, false));
    out.WriteBytes(Hex("00 00 03 05 02 01"));
    return out.Take();
}

Bytes Notes() {
    ByteWriter out;
    out.WriteU8(3);
    // Grey 0 stands for no photo and writes an empty block.
    for (const uint8_t grey : {0x40, 0, 0xC0}) {
        out.WriteBytes(Hex("07 0102030405060708 3E00 03 0141 00 024243 08 09"));
        WriteBlock(out, grey ? PlainPicture(true, 20, 10, 24, grey) : Bytes());
        out.WriteBytes(Hex("14 FE0001"));
    }
    return out.Take();
}

}  // namespace

Bytes PlainPicture(bool jpeg, int width, int height, int bitsPerPixel, uint8_t value) {
    RasterImage image;
    EXPECT_FALSE(Failed(image.Allocate(width, height, bitsPerPixel)));
    image.Fill(value);
    return Encode(image, jpeg);
}

Bytes SampleDocument(int tileEdge, uint8_t routeStyles) {
    const std::pair<uint32_t, Bytes> records[] = {
        {0x10000, Hex("AABBCC")},
        {0xA0000, MapData(tileEdge)},
        {0x20000, SymbolLibrary()},
        {0x30000, Hex("03  3E00 0158 00 00000000 00000000 00000000 00000000"
                      "    3E00 0159 01 FFFFFF00 00FF0000 FF800000 0000FF00"
                      "    3E00 015A 02 00000000 00000000 00000000 00000000")},
        {0x50000, {routeStyles}},
        {0x90000, Notes()},
    };
    ByteWriter out;
    out.WriteFixedText("\x10KEST! Ver. 4.5.0\3ZZZ", 512);
    for (const auto& [tag, data] : records) {
        out.WriteU32(tag);
        // The position where the next record starts: after a 512-byte header the first record ends
        // at 516 + 4 + 3 = 523. The last record has 0 instead.
        out.WriteU32(tag == 0x90000 ? 0 : out.Size() + 4 + data.size());
        out.WriteBytes(data);
    }
    return out.Take();
}

}  // namespace kest::test
