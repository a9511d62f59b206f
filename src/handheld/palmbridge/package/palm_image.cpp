/*
 * Decodes a picture, reduces its colours in place and encodes the result as a Palm bitmap. Reduce
 * picks the palette or black-and-white path and gives the pixel size the encoder needs; the 16 and
 * 24 bit types leave the pixels as they are. Image library errors pass through Check and become a
 * CMiscException. A reduction can't be undone, so a second ToPalmBitmap call would start from the
 * reduced pixels.
 */
#include "handheld/palmbridge/package/palm_image.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "handheld/palmbridge/errors.h"
#include "imaging/color_reduction.h"
#include "imaging/image_codec.h"
#include "imaging/tone.h"
#include "platform/base/ascii.h"
#include "platform/services/qt_text.h"

namespace kest::palmbridge {
namespace {

constexpr int kLargestSymbolEdge = 32;
constexpr double kBrighteningGamma = 0.6;

void Check(ImageError error, const char* operation) {
    if (error == ImageError::None) return;
    throw CMiscException(
        QString("%1 failed with error %2").arg(operation).arg(static_cast<int>(error)));
}

// Sixteen even steps from 0 to 255, since 255 / 15 is 17.
Palette Greys16() {
    Palette greys;
    for (int level = 0; level <= 255; level += 17) greys.push_back(MakeRgb(level, level, level));
    return greys;
}

Palette Colors16() {
    return {0xFF000000, 0xFF0000FF, 0xFF00FFFF, 0xFF00FF00, 0xFFFFFF00, 0xFFFF0000,
            0xFFC0C0C0, 0xFFFF00FF, 0xFF800080, 0xFF000080, 0xFF008080, 0xFF008000,
            0xFF808000, 0xFF800000, 0xFF808080, 0xFFFFFFFF};
}

Palette Colors232() {
    Palette colors;
    // Six levels a channel, 51 apart, with blue changing fastest: i = 100 gives steps 2, 4 and 4,
    // so red 102, green 204 and blue 204.
    for (int i = 0; i < 6 * 6 * 6; ++i) {
        colors.push_back(MakeRgb(i / 36 * 51, i / 6 % 6 * 51, i % 6 * 51));
    }
    // These bring the 216 cube colours to 226, and the six below make it 232.
    for (const uint8_t level : kExtraGreys) colors.push_back(MakeRgb(level, level, level));
    colors.insert(colors.end(),
                  {0xFFC0C0C0, 0xFF808080, 0xFF800000, 0xFF800080, 0xFF008000, 0xFF008080});
    return colors;
}

}  // namespace

CPalmImage::CPalmImage(int width, int height) {
    if (const ImageError error = m_pixels.Allocate(width, height, 24); error != ImageError::None) {
        throw CMiscException(QString("Error %1 allocating image").arg(static_cast<int>(error)));
    }
    m_pixels.Fill(0xFF);
}

CPalmImage::CPalmImage(std::string_view type, ByteSpan encoded, int bitsPerPixel) {
    // The case of the type is ignored, and the dot is part of it.
    const bool jpeg = EqualsNoCase(type, ".jpg");
    if (!jpeg && !EqualsNoCase(type, ".png")) {
        throw CMiscException("Unknown tile bitmap type: " + FromCp1252(type));
    }
    // Kept for RequireSize too, which reports under the same name once decoding is over.
    m_decoder = jpeg ? "loadjpgfrombuffer" : "loadpngfrombuffer";
    ImageInfo info;
    // Data whose header can't be read fails here, under the info step's name, before decoding
    // starts.
    Check(ReadImageInfo(encoded, info), jpeg ? "jpeginfofrombuffer" : "pnginfofrombuffer");
    Check(DecodeImage(encoded, m_pixels, bitsPerPixel), m_decoder);
}

void CPalmImage::RequireSize(uint32_t width, uint32_t height) const {
    // std::cmp_not_equal compares by value, whatever the signs of the two types.
    if (std::cmp_not_equal(m_pixels.Width(), width) ||
        std::cmp_not_equal(m_pixels.Height(), height)) {
        Check(ImageError::BadRange, m_decoder);
    }
}

Bytes CPalmImage::ToPalmBitmap(ColorType colors, Density density) {
    const int pixelSize = Reduce(colors);
    return EncodePalmBitmap(m_pixels, pixelSize, density);
}

int CPalmImage::Reduce(ColorType colors) {
    switch (colors) {
    case ColorType::BlackAndWhite:
        ReduceToBlackAndWhite();
        return 1;
    case ColorType::Greys4:
        Match({0xFF000000, 0xFF808080, 0xFFC0C0C0, 0xFFFFFFFF});
        return 2;
    case ColorType::Greys16:
        Match(Greys16());
        return 4;
    case ColorType::Colors16:
        Match(Colors16());
        return 4;
    case ColorType::Colors256:
        Match(Colors232());
        return 8;
    case ColorType::Bits16:
        return 16;
    case ColorType::Bits24:
        return 24;
    // None ends here, and so does a mask of several bits, such as 3.
    default:
        throw CMiscException("Unexpected bitmap type");
    }
}

/// Maps and photos are brightened and dithered; that would only blur a symbol.
void CPalmImage::ReduceToBlackAndWhite() {
    // The longer edge decides: 32 by 20 is small, 33 by 5 isn't.
    const bool small = std::max(m_pixels.Width(), m_pixels.Height()) <= kLargestSymbolEdge;
    Check(ConvertToGrey(m_pixels, m_pixels), "colortogray");
    if (!small) {
        Check(SpreadHistogram(m_pixels), "histobrighten");
        Check(ApplyGamma(m_pixels, kBrighteningGamma), "gammabrighten");
    }
    Check(ConvertToBlackAndWhite(m_pixels, m_pixels, small ? Dither::None : Dither::Diffusion),
          "convert8bitto1bit");
}

void CPalmImage::Match(const Palette& palette) {
    Check(MatchPalette(m_pixels, palette, m_pixels), "matchcolorimage");
}

}  // namespace kest::palmbridge
