#pragma once

#include "imaging/raster_image.h"

// The colours in which the sample maps are printed.

namespace kest::sample {

constexpr Rgba kPaper = 0xFFFDFCF6;
constexpr Rgba kWoodlandTint = 0xFFD3E9B9;
constexpr Rgba kWaterTint = 0xFFB5DCF2;
constexpr Rgba kWaterInk = 0xFF2A7FC4;
constexpr Rgba kContourInk = 0xFFA8672F;
constexpr Rgba kHighwayInk = 0xFFD8322B;
constexpr Rgba kBorderInk = 0xFF7A5C86;
constexpr Rgba kBlackInk = 0xFF1E1E1E;

/// `over` laid on `under`, covering `share` of it, from 0 to 1.
inline Rgba Blend(Rgba under, Rgba over, float share) {
    const auto weight = static_cast<uint32_t>(std::clamp(share, 0.0f, 1.0f) * 256);
    const auto mix = [&](uint32_t mask) {
        return ((under & mask) * (256 - weight) + (over & mask) * weight) >> 8 & mask;
    };
    return 0xFF000000 | mix(0xFF00FF) | mix(0x00FF00);
}

}  // namespace kest::sample
