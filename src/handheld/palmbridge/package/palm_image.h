#pragma once

#include <string_view>

#include "handheld/palmbridge/package/palm_bitmap.h"

namespace kest::palmbridge {

/// What a Palm screen can show. The values are the bits of the device's colour mask.
enum class ColorType : uint16_t {
    None = 0,
    BlackAndWhite = 1,
    Greys4 = 2,
    Greys16 = 4,
    Colors16 = 8,
    Colors256 = 16,
    Bits16 = 32,
    Bits24 = 64,
};

/// A picture on its way to a Palm device. Failures are thrown as CMiscException.
class CPalmImage {
public:
    /// A white picture of 24 bits.
    CPalmImage(int width, int height);
    /// Decodes a ".jpg" or ".png" to 24 bits, or to 8 bits of raw values.
    CPalmImage(std::string_view type, ByteSpan encoded, int bitsPerPixel = 24);

    /// Throws unless the picture has the size that its image set announces.
    void RequireSize(uint32_t width, uint32_t height) const;

    RasterImage& Pixels() { return m_pixels; }

    /// Reduces the picture's colours to `colors` and encodes it.
    Bytes ToPalmBitmap(ColorType colors, Density density);

private:
    /// Returns the bits that a pixel then takes.
    int Reduce(ColorType colors);
    void ReduceToBlackAndWhite();
    void Match(const Palette& palette);

    RasterImage m_pixels;
    const char* m_decoder = "";  ///< As error texts name it.
};

}  // namespace kest::palmbridge
