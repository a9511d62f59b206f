/*
 * Converts colours to and from packed words, fractions and a form of hue, lightness and
 * saturation. AdjustColor passes through that form, moving lightness and saturation while the hue
 * stays. Each conversion cuts to whole numbers, so even 0 percent can alter a colour slightly, and
 * the result is opaque.
 */
#include "nui/n_color.h"

#include <algorithm>

namespace kest {
namespace {

/// Each part scaled to 0..255.
struct Hsl {
    int hue;
    int lightness;
    int saturation;
};

uint8_t ToByte(double fraction) {
    return static_cast<uint8_t>(std::clamp(fraction * 255.0, 0.0, 255.0));
}

Hsl ToHsl(NColor color) {
    const int red = color.GetRed(), green = color.GetGreen(), blue = color.GetBlue();
    const auto [low, high] = std::minmax({red, green, blue});
    const int sum = high + low;
    // Greys leave here, since the spread below would be a divisor of zero.
    if (high == low) return {0, sum / 2, 0};

    const double spread = high - low;
    // Pure green gives 2, so 120 degrees and a hue of 85. Pure red gives 6, so 360 degrees and a
    // hue of 255, not 0.
    const double sector = blue == high    ? 4 + (red - green) / spread
                          : green == high ? 2 + (blue - red) / spread
                                          : 6 + (green - blue) / spread;
    const double degrees = sector > 6 ? sector * 60 - 360 : sector * 60;
    return {static_cast<int>(degrees * 255 / 360), sum / 2,
            (high - low) * 255 / (sum <= 255 ? sum : 510 - sum)};
}

uint8_t Channel(double low, double high, double degrees) {
    // One turn is enough, as FromHsl passes -120 to 480 degrees.
    if (degrees > 360) degrees -= 360;
    if (degrees < 0) degrees += 360;
    if (degrees < 60) return ToByte(low + (high - low) * degrees / 60);
    if (degrees < 180) return ToByte(high);
    if (degrees < 240) return ToByte(low + (high - low) * (240 - degrees) / 60);
    return ToByte(low);
}

NColor FromHsl(Hsl hsl) {
    if (hsl.saturation == 0) return NColor(hsl.lightness, hsl.lightness, hsl.lightness);
    const double saturation = hsl.saturation / 255.0;
    const double lightness = hsl.lightness / 255.0;
    const double high = lightness <= 0.5 ? lightness + saturation * lightness
                                         : lightness + saturation - lightness * saturation;
    const double low = 2 * lightness - high;
    const double degrees = hsl.hue * 360.0 / 255;
    return {Channel(low, high, degrees + 120), Channel(low, high, degrees),
            Channel(low, high, degrees - 120)};
}

int Adjust(int value, int percent) {
    percent = std::clamp(percent, -100, 100);
    // A value of 100 becomes 100 + 155 * 50 / 100 = 177 at 50 percent, and 50 at -50 percent.
    return percent > 0 ? value + (255 - value) * percent / 100 : value * (percent + 100) / 100;
}

}  // namespace

NColor NColor::FromPacked(uint32_t packed) {
    return NColor(packed & 0xFF, packed >> 8 & 0xFF, packed >> 16 & 0xFF, packed >> 24);
}

void NColor::SetFloat(float red, float green, float blue, float alpha) {
    *this = {ToByte(red), ToByte(green), ToByte(blue), ToByte(alpha)};
}

NColor AdjustColor(NColor color, int lightnessPercent, int saturationPercent) {
    const Hsl hsl = ToHsl(color);
    return FromHsl({hsl.hue, Adjust(hsl.lightness, lightnessPercent),
                    Adjust(hsl.saturation, saturationPercent)});
}

}  // namespace kest
