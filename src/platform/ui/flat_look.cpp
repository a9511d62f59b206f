/*
 * Derives the shades of the flat controls from the palette and draws their frames and drop
 * buttons. A shade is made by turning a colour into hue, lightness and saturation, moving the last
 * two by a percentage, and turning it back. Text and arrow colours depend on the pressed fill, so
 * a change to that fill can also switch them between dark and light.
 */
#include "platform/ui/flat_look.h"

#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace kest {
namespace {

constexpr int kFull = 255;
constexpr int kArrowHeight = 4;
constexpr int kMidGrey = 128;

uint8_t Truncated(float value) { return static_cast<uint8_t>(static_cast<int>(value)); }

// Gives one of red, green or blue for a hue in degrees that may lie up to one turn outside the
// circle. The value climbs from low to high over 0 to 60, stays high to 180, falls back by 240 and
// is low for the rest. For pure red, with hue 0, red asks at 120 and gets high, green at 0 and
// blue at -120, wrapped to 240, get low.
int Component(float low, float high, float hue) {
    if (hue > 360)
        hue -= 360;
    else if (hue < 0)
        hue += 360;

    float value = low;
    if (hue < 60)
        value = low + (high - low) * hue / 60;
    else if (hue < 180)
        value = high;
    else if (hue < 240)
        value = low + (high - low) * (240 - hue) / 60;
    return Truncated(value * kFull);
}

// The percentage must lie within -100 and 100 for the result to fit a byte. From 100, +50 gives
// 100 + 155 * 50 / 100 = 177, and -50 gives 50.
uint8_t Moved(int value, int percent) {
    return static_cast<uint8_t>(percent > 0 ? value + (kFull - value) * percent / 100
                                            : value * (100 + percent) / 100);
}

}  // namespace

HlsColour ColourToHls(const QColor& colour) {
    const int high = std::max({colour.red(), colour.green(), colour.blue()});
    const int low = std::min({colour.red(), colour.green(), colour.blue()});
    const auto sum = static_cast<float>(high + low);
    const float lightness = sum / (2 * kFull);
    // A grey has no hue, and its spread of zero would be a divisor below.
    if (high == low) return {.lightness = Truncated(lightness * kFull)};

    const auto spread = static_cast<float>(high - low);
    const float saturation = spread / (lightness <= 0.5f ? sum : 2 * kFull - sum);
    const auto distance = [&](int value) { return static_cast<float>(high - value) / spread; };
    const float red = distance(colour.red());
    const float green = distance(colour.green());
    const float blue = distance(colour.blue());
    // The strongest component picks the sector: blue lies around 240 degrees, green around 120 and
    // red around 360. Pure red has distances 0, 1 and 1, so its hue is 60 * (1 + 6 - 1) = 360,
    // which is kept and stored as 255. Orange (255, 128, 0) comes to about 390 and wraps to 30.
    float hue = 60 * (colour.blue() == high    ? green + 4 - red
                      : colour.green() == high ? red + 2 - blue
                                               : blue + 6 - green);
    if (hue > 360) hue -= 360;
    return {Truncated(hue * kFull / 360), Truncated(lightness * kFull),
            Truncated(saturation * kFull)};
}

QColor HlsToColour(HlsColour hls) {
    if (hls.saturation == 0) return {hls.lightness, hls.lightness, hls.lightness};

    const float saturation = static_cast<float>(hls.saturation) / kFull;
    const float lightness = static_cast<float>(hls.lightness) / kFull;
    const float hue = static_cast<float>(hls.hue) * 360 / kFull;
    const float high = lightness <= 0.5f ? lightness + saturation * lightness
                                         : lightness + saturation - lightness * saturation;
    // Low and high lie equally far from the lightness, so a lightness of 0.5 at full saturation
    // spans 0 to 1.
    const float low = 2 * lightness - high;
    return {Component(low, high, hue + 120), Component(low, high, hue),
            Component(low, high, hue - 120)};
}

QColor TransformColour(const QColor& colour, int lightnessPercent, int saturationPercent) {
    const HlsColour hls = ColourToHls(colour);
    return HlsToColour({hls.hue, Moved(hls.lightness, lightnessPercent),
                        Moved(hls.saturation, saturationPercent)});
}

QColor FlatTextColour(const QPalette& palette, FlatState state) {
    if (state == FlatState::Disabled)
        return palette.color(QPalette::Disabled, QPalette::ButtonText);
    if (state == FlatState::Pressed) {
        // Near-white stands out on a dark highlight only; most highlights give a pale fill.
        constexpr QColor kNearWhite(240, 240, 240);
        // The choice goes by the grey value of the fill as it is drawn, not by that of the
        // highlight it comes from.
        return qGray(FlatPressedFill(palette).rgb()) < kMidGrey ? kNearWhite : Qt::black;
    }
    return state == FlatState::Hot ? Qt::black : palette.color(QPalette::ButtonText);
}

QColor FlatPressedFill(const QPalette& palette) {
    return TransformColour(palette.color(QPalette::Highlight), 50, -50);
}

void DrawFlatRect(QPainter& painter, const QRect& rect, const QColor& frame, const QColor& fill) {
    painter.fillRect(rect, frame);
    painter.fillRect(rect.adjusted(1, 1, -1, -1), fill);
}

void DrawDropButton(QPainter& painter, const QRect& rect, const QPalette& palette, FlatState state,
                    bool framed) {
    const QColor highlight = palette.color(QPalette::Highlight);
    if (state == FlatState::Pressed) {
        DrawFlatRect(painter, rect, highlight, FlatPressedFill(palette));
    } else if (state == FlatState::Hot) {
        // This goes further towards white than the pressed fill, 70 percent against 50, so the
        // button darkens when pressed.
        DrawFlatRect(painter, rect, highlight, TransformColour(highlight, 70, -57));
    } else {
        DrawFlatRect(painter, rect, palette.color(framed ? QPalette::Dark : QPalette::Base),
                     palette.color(QPalette::Button));
    }

    // The arrow is built upwards from its tip, two pixels below the middle, in rows 1, 3, 5 and 7
    // pixels wide.
    const QPoint tip(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2 + 2);
    for (int i = 0; i < kArrowHeight; ++i)
        painter.fillRect(tip.x() - i, tip.y() - i, 2 * i + 1, 1, FlatTextColour(palette, state));
}

}  // namespace kest
