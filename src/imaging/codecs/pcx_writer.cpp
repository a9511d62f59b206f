/*
 * Writes PCX files: a header of 128 bytes, then run-length rows, and a palette at the end for
 * indexed images. Each row is split into one plane per colour, and each plane is coded on its own,
 * so no run crosses from one plane to the next.
 */
#include "imaging/codecs/codecs.h"
#include "platform/base/byte_writer.h"

namespace kest::codecs {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr uint8_t kRunMark = 0xC0;
constexpr size_t kLongestRun = 0x3F;
constexpr uint8_t kPaletteMark = 12;

void WriteHeader(ByteWriter& out, const RasterImage& image, int dotsPerInch, size_t planeBytes) {
    for (const uint8_t byte : {10, 5, 1, 8}) out.WriteU8(byte);  // signature, version, RLE, bits
    out.WriteU32(0);                                             // left, top
    // The format stores the last column and row, not the measures.
    out.WriteU16(image.Area().Width() - 1);
    out.WriteU16(image.Area().Height() - 1);
    out.WriteU16(dotsPerInch);
    out.WriteU16(dotsPerInch);
    out.WriteFill(16 * 3 + 1);  // the palette of 4-bit files
    out.WriteU8(image.BytesPerPixel());
    out.WriteU16(planeBytes);
    out.WriteU16(image.IsGrey() ? 2 : 1);
    // Counts from the writer's start, so the header has to be the first thing written.
    out.WriteFill(kHeaderSize - out.Size());
}

void WriteRuns(ByteWriter& out, Input bytes) {
    while (!bytes.empty()) {
        const size_t length = RunLength(bytes, kLongestRun);
        // A byte of 0xC0 or more would be read as a count, so even a single one gets a count of 1:
        // 0xC8 becomes 0xC1 0xC8.
        if (length > 1 || bytes[0] >= kRunMark) out.WriteU8(kRunMark | length);
        out.WriteU8(bytes[0]);
        bytes = bytes.subspan(length);
    }
}

}  // namespace

ImageError EncodePcx(const RasterImage& image, const EncodeOptions& options, Output& bytes) {
    const size_t width = image.Area().Width();
    const size_t planes = image.BytesPerPixel();
    // The format wants an even length; for an odd width the last byte stays 0.
    Output plane(AlignUp(width, size_t{2}));
    // The header has 16 bits for this length.
    if (plane.size() > UINT16_MAX) return ImageError::BadRange;

    ByteWriter out;
    WriteHeader(out, image, options.dotsPerInch, plane.size());
    for (int y = 0; y < image.Area().Height(); ++y) {
        const Output row = AreaRowAsRgb(image, y);
        for (size_t channel = 0; channel < planes; ++channel) {
            for (size_t x = 0; x < width; ++x) plane[x] = row[x * planes + channel];
            WriteRuns(out, plane);
        }
    }
    if (image.IsIndexed()) {
        out.WriteU8(kPaletteMark);
        for (const Rgba color : FullPalette(image)) {
            for (const uint8_t level : {RedOf(color), GreenOf(color), BlueOf(color)})
                out.WriteU8(level);
        }
    }
    bytes = out.Take();
    return ImageError::None;
}

}  // namespace kest::codecs
