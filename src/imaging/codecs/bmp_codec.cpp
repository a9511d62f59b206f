/*
 * Reads and writes Windows bitmaps in memory. Decoding takes the header first, stops there if only
 * the picture's measures are wanted, then loads the palette of an indexed file and fills the image
 * from plain or run-length rows. Both row readers go through Header::ImageRow, so the order of
 * rows is settled in one place. Encoding packs the pixels first, because the header states their
 * size. In the image, a pixel below 8 bits takes a whole byte.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "imaging/codecs/codecs.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"

namespace kest::codecs {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kOldInfoSize = 12;
constexpr uint32_t kInfoSize = 40;

enum Packing : uint32_t { kPlain = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };
/// What follows a count of zero in run-length data. Higher values count literal pixels.
enum Escape : uint8_t { kEndOfRow = 0, kEndOfPicture = 1, kJump = 2 };

struct Header {
    uint32_t pixelOffset = 0;
    uint32_t infoSize = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool topDown = false;
    int bits = 0;
    uint32_t packing = kPlain;
    uint32_t colorCount = 0;
    std::array<uint32_t, 3> masks = {0xFF0000, 0xFF00, 0xFF};  ///< Red, green, blue.

    // Files store the bottom row first unless their height is negative: with a height of 10, file
    // row 0 is image row 9.
    int ImageRow(int fileRow) const { return topDown ? fileRow : height - 1 - fileRow; }
};

// Rows are padded to a multiple of 4 bytes: 10 pixels of 4 bits are 40 bits, and (40 + 31) / 32 *
// 4 gives 8 bytes.
size_t RowSize(int width, int bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

/// Pixel `x` of a row in which pixels of `bits` bits fill each byte from its high end.
uint8_t PackedIndex(const uint8_t* row, int x, int bits) {
    // For x = 5 and 4 bits this takes byte 2 and shifts by 8 - 4 - 4 = 0, which selects the low
    // half.
    return row[x * bits / 8] >> (8 - bits - x * bits % 8) & ((1 << bits) - 1);
}

bool IsSupported(const Header& header) {
    switch (header.bits) {
    case 1:
    case 24:
        return header.packing == kPlain;
    case 4:
        return header.packing == kPlain || header.packing == kRle4;
    case 8:
        return header.packing == kPlain || header.packing == kRle8;
    case 16:
    case 32:
        return header.packing == kPlain || header.packing == kBitFields;
    default:
        return false;
    }
}

bool ReadHeader(ByteReader& in, Header& header) {
    in.Skip(10);
    header.pixelOffset = in.ReadU32();
    header.infoSize = in.ReadU32();
    const bool old = header.infoSize == kOldInfoSize;
    header.width = old ? in.ReadU16() : in.ReadI32();
    const int32_t height = old ? in.ReadU16() : in.ReadI32();
    header.topDown = height < 0;
    // The absolute value of INT32_MIN does not fit an int32_t, so that height becomes 0.
    header.height = height == INT32_MIN ? 0 : std::abs(height);
    in.Skip(2);
    header.bits = in.ReadU16();
    if (header.bits == 16) header.masks = {0x7C00, 0x03E0, 0x001F};
    if (!old) {
        header.packing = in.ReadU32();
        in.Skip(12);
        header.colorCount = in.ReadU32();
        in.Skip(4);
    }
    // The masks follow the first 40 bytes of the info header. A braced list is evaluated from left
    // to right, so red is read first.
    if (header.packing == kBitFields) header.masks = {in.ReadU32(), in.ReadU32(), in.ReadU32()};
    return in.Ok() && (old || header.infoSize >= kInfoSize) && IsSupported(header);
}

Palette ReadPalette(ByteReader& in, const Header& header) {
    const uint32_t most = 1u << header.bits;
    // A count of 0 stands for the full palette, and a larger count is cut to what the depth can
    // address.
    Palette palette(header.colorCount ? std::min(header.colorCount, most) : most);
    in.Seek(size_t{kFileHeaderSize} + header.infoSize);
    for (Rgba& color : palette) {
        // Entries are stored as blue, green and red, with a fourth byte in all but the old header.
        const Input entry = in.ReadSpan(header.infoSize == kOldInfoSize ? 3 : 4);
        if (in.Ok()) color = MakeRgb(entry[2], entry[1], entry[0]);
    }
    return palette;
}

// Scales the masked bits to 0..255: with mask 0x03E0 a field value of 16 becomes 16 * 255 / 31 =
// 131. The product is formed in 64 bits, since a wide mask would overflow 32. A zero mask returns
// early, as it would lead to a division by zero.
uint8_t MaskedLevel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    return static_cast<uint8_t>(uint64_t{(pixel & mask) >> shift} * 255 / (mask >> shift));
}

void UnpackRow(const uint8_t* from, const Header& header, uint8_t* to) {
    if (header.bits == 8 || header.bits == 24) {
        std::copy_n(from, header.width * header.bits / 8, to);
    } else if (header.bits < 8) {
        for (int x = 0; x < header.width; ++x) to[x] = PackedIndex(from, x, header.bits);
    } else {
        for (int x = 0; x < header.width; ++x, from += header.bits / 8) {
            const uint32_t pixel =
                header.bits == 16 ? LoadLittle<uint16_t>(from) : LoadLittle<uint32_t>(from);
            // The masks are listed red first and the image stores blue first, so they are taken
            // backwards.
            for (int channel = 2; channel >= 0; --channel)
                *to++ = MaskedLevel(pixel, header.masks[channel]);
        }
    }
}

void ReadPlainRows(ByteReader& in, const Header& header, RasterImage& image) {
    for (int row = 0; row < header.height; ++row) {
        const Input bytes = in.ReadSpan(RowSize(header.width, header.bits));
        if (!in.Ok()) return;
        UnpackRow(bytes.data(), header, image.Row(header.ImageRow(row)));
    }
}

void ReadRuns(ByteReader& in, const Header& header, RasterImage& image) {
    int x = 0;
    int row = 0;
    const auto put = [&](uint8_t index) {
        // Pixels past the right edge are dropped and x stays at the width, so a run cannot spill
        // into the next row.
        if (x < header.width) image.Row(header.ImageRow(row))[x++] = index;
    };
    while (in.Ok() && row < header.height) {
        const uint8_t count = in.ReadU8();
        const uint8_t value = in.ReadU8();
        if (count > 0) {
            // At 4 bits the two halves of the value alternate, high half first; at 8 bits the
            // index is always 0.
            for (int i = 0; i < count; ++i)
                put(PackedIndex(&value, i % (8 / header.bits), header.bits));
        } else if (value == kEndOfPicture) {
            return;
        } else if (value == kEndOfRow) {
            x = 0;
            ++row;
        } else if (value == kJump) {
            x = std::min(x + in.ReadU8(), header.width);
            row += in.ReadU8();
        } else {
            // Literals are padded to 2 bytes: 5 pixels of 4 bits take (20 + 15) / 16 * 2 = 4
            // bytes.
            const Input literal =
                in.ReadSpan((static_cast<size_t>(value) * header.bits + 15) / 16 * 2);
            for (int i = 0; i < value && in.Ok(); ++i)
                put(PackedIndex(literal.data(), i, header.bits));
        }
    }
}

void WritePlainRow(ByteWriter& out, Input row, int width, int bits) {
    // Starts as zeros, which the padding needs and the OR below relies on.
    Output packed(RowSize(width, bits));
    if (bits >= 8) std::ranges::copy(row, packed.begin());
    for (int x = 0; bits < 8 && x < width; ++x) {
        packed[x * bits / 8] |= (row[x] & ((1 << bits) - 1)) << (8 - bits - x * bits % 8);
    }
    out.WriteBytes(packed);
}

// Codes one 8-bit row, as literals where no run of 3 starts and as runs elsewhere. The bytes 5 5 9
// 9 9 stop the literal at length 2. That is too short for one, since values below 3 are escapes,
// so the row becomes a run of two 5s and a run of three 9s.
void WriteRunRow(ByteWriter& out, Input row) {
    constexpr size_t kShortest = 3;  // of a literal, and of a run worth ending a literal for
    constexpr size_t kLongest = 254;
    while (!row.empty()) {
        size_t length = 0;
        while (length < std::min(row.size(), kLongest) &&
               RunLength(row.subspan(length), kShortest) < kShortest) {
            ++length;
        }
        if (length >= kShortest) {
            out.WriteU8(0);
            out.WriteU8(length);
            out.WriteBytes(row.first(length));
            out.Align(2);
        } else {
            length = RunLength(row, kLongest);
            out.WriteU8(length);
            out.WriteU8(row[0]);
        }
        row = row.subspan(length);
    }
    out.WriteBytes(std::array<uint8_t, 2>{0, kEndOfRow});
}

Output EncodePixels(const RasterImage& image, Packing packing) {
    ByteWriter out;
    // The height is written as a positive number, which means that the bottom row comes first.
    for (int y = image.Area().Height() - 1; y >= 0; --y) {
        if (packing == kRle8) {
            WriteRunRow(out, AreaRow(image, y));
        } else {
            WritePlainRow(out, AreaRow(image, y), image.Area().Width(), image.BitsPerPixel());
        }
    }
    if (packing == kRle8) out.WriteBytes(std::array<uint8_t, 2>{0, kEndOfPicture});
    return out.Take();
}

}  // namespace

ImageError DecodeBmp(Input bytes, Decoding& decoding) {
    ByteReader in(bytes);
    Header header;
    if (!ReadHeader(in, header)) return ImageError::BadBmp;
    decoding.info.width = header.width;
    decoding.info.height = header.height;
    decoding.info.bitsPerPixel = header.bits > 8 ? 24 : header.bits;
    if (!decoding.image) return ImageError::None;

    if (const auto error = decoding.AllocateImage(); Failed(error)) return error;
    // The palette is read before the seek to the pixels, because reading it moves the reader.
    if (header.bits <= 8) decoding.image->SetPalette(ReadPalette(in, header));
    in.Seek(header.pixelOffset);
    const bool runs = header.packing == kRle8 || header.packing == kRle4;
    (runs ? ReadRuns : ReadPlainRows)(in, header, *decoding.image);
    return in.Ok() ? ImageError::None : ImageError::BadBmp;
}

ImageError EncodeBmp(const RasterImage& image, const EncodeOptions& options, Output& bytes) {
    const bool runs = options.compression == Compression::RunLength && image.BitsPerPixel() == 8;
    const Packing packing = runs ? kRle8 : kPlain;
    const Output pixels = EncodePixels(image, packing);
    Palette palette = FullPalette(image);
    // A 1-bit image keeps 2 entries, so its pixels start at 14 + 40 + 8 = 62.
    palette.resize(image.IsIndexed() ? 1 << image.BitsPerPixel() : 0);
    const size_t pixelOffset = kFileHeaderSize + kInfoSize + 4 * palette.size();
    const auto dotsPerMetre = static_cast<int32_t>(std::lround(options.dotsPerInch / 0.0254));

    ByteWriter out;
    out.WriteText("BM");
    out.WriteU32(pixelOffset + pixels.size());
    out.WriteU32(0);
    out.WriteU32(pixelOffset);
    out.WriteU32(kInfoSize);
    out.WriteI32(image.Area().Width());
    out.WriteI32(image.Area().Height());
    out.WriteU16(1);  // planes
    out.WriteU16(image.BitsPerPixel());
    out.WriteU32(packing);
    out.WriteU32(pixels.size());
    out.WriteI32(dotsPerMetre);
    out.WriteI32(dotsPerMetre);
    out.WriteU32(palette.size());
    out.WriteU32(0);  // all colours are important
    for (const Rgba color : palette) out.WriteU32(color & 0xFFFFFF);
    out.WriteBytes(pixels);
    bytes = out.Take();
    return ImageError::None;
}

}  // namespace kest::codecs
