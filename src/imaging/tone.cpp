/*
 * Changes tones through a table of 256 results, so that a curve is worked out once per value and
 * not per pixel. ApplyCurve() fills the table, and ForEachColorByte() checks the image and walks
 * its working area; SpreadHistogram() walks it once to measure and again to change it.
 */
#include "imaging/tone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace kest {
namespace {

template <typename Visit>
ImageError ForEachColorByte(RasterImage& image, Visit visit) {
    if (image.IsEmpty()) return ImageError::NoImage;
    if (image.IsIndexed() && !image.IsGrey()) return ImageError::BadDepth;
    const ImageArea area = image.Area();
    for (int y = area.top; y < area.bottom; ++y) {
        uint8_t* byte = image.At(area.left, y);
        const uint8_t* end = image.At(area.right, y);
        // Below 32 bits every byte is a colour or grey level. This loop then reaches `end`, so the
        // next one, which skips alpha, does not run.
        if (image.BitsPerPixel() < 32) {
            for (; byte != end; ++byte) visit(*byte);
        }
        for (; byte != end; byte += 4) {
            visit(byte[0]);
            visit(byte[1]);
            visit(byte[2]);
        }
    }
    return ImageError::None;
}

template <typename Curve>
ImageError ApplyCurve(RasterImage& image, Curve curve) {
    std::array<uint8_t, 256> table;
    for (int value = 0; value < 256; ++value) {
        // Adding 0.5 rounds to nearest. Clamping must come before the cast, which is undefined for
        // values out of range.
        table[value] = static_cast<uint8_t>(std::clamp(curve(value) + 0.5, 0.0, 255.0));
    }
    return ForEachColorByte(image, [&table](uint8_t& byte) { byte = table[byte]; });
}

}  // namespace

ImageError ChangeBrightness(RasterImage& image, int amount) {
    return ApplyCurve(image, [amount](double value) { return value + amount; });
}

ImageError ApplyGamma(RasterImage& image, double gamma) {
    // Written this way so that NaN is refused too.
    if (!(gamma > 0)) return ImageError::BadRange;
    return ApplyCurve(image, [gamma](double value) { return 255 * std::pow(value / 255, gamma); });
}

ImageError SpreadHistogram(RasterImage& image) {
    uint8_t darkest = 255;
    uint8_t lightest = 0;
    const ImageError error = ForEachColorByte(image, [&](uint8_t byte) {
        darkest = std::min(darkest, byte);
        lightest = std::max(lightest, byte);
    });
    // Equal extremes would divide by zero, and an empty area leaves 255 and 0; both return without
    // a change. With 50 and 150, a value of 100 becomes 127.5, stored as 128.
    if (Failed(error) || lightest <= darkest) return error;
    return ApplyCurve(image,
                      [=](double value) { return (value - darkest) * 255 / (lightest - darkest); });
}

}  // namespace kest
