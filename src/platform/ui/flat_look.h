#pragma once

// The shades and shapes that the flat controls share.

#include <QColor>
#include <cstdint>

class QPainter;
class QPalette;
class QRect;

namespace kest {

/// Each from 0 to 255; a hue of 255 is 360 degrees.
struct HlsColour {
    uint8_t hue = 0;
    uint8_t lightness = 0;
    uint8_t saturation = 0;

    bool operator==(const HlsColour&) const = default;
};

/// Both conversions truncate, so a round trip can lose one step of a component.
HlsColour ColourToHls(const QColor& colour);
QColor HlsToColour(HlsColour hls);

/// Moves lightness and saturation so many percent towards full (positive) or none (negative).
QColor TransformColour(const QColor& colour, int lightnessPercent, int saturationPercent);

enum class FlatState { Disabled, Normal, Hot, Pressed };

/// The colour of a text or arrow on a flat button. A pressed one takes near-white or black,
/// whichever stands out on the pressed fill.
QColor FlatTextColour(const QPalette& palette, FlatState state);
QColor FlatPressedFill(const QPalette& palette);

/// A filled rectangle whose one-pixel frame lies inside `rect`.
void DrawFlatRect(QPainter& painter, const QRect& rect, const QColor& frame, const QColor& fill);

/// The button that opens a list. One on a toolbar is not `framed`.
void DrawDropButton(QPainter& painter, const QRect& rect, const QPalette& palette, FlatState state,
                    bool framed = true);

}  // namespace kest
