#pragma once

// Everything on a page is laid out in dots of 1/144 inch. In a picture, a dot is a pixel.

#include <QFont>

#include "geo/pixel.h"
#include "geo/units.h"

namespace kest {

constexpr int kDotsPerInch = 144;
constexpr int kDotsPerPoint = kDotsPerInch / kPointsPerInch;

/// From thousandths of an inch.
constexpr double MilsToDots(int mils) { return mils * kDotsPerInch / 1000.0; }
/// The whole dots that fit.
constexpr PixelSize MilsToDots(PixelSize mils) {
    return {static_cast<int>(MilsToDots(mils.width())),
            static_cast<int>(MilsToDots(mils.height()))};
}

/// For a painter that counts in dots.
inline QFont PageFont(int points) {
    QFont font("Tahoma");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(points * kDotsPerPoint);
    return font;
}

}  // namespace kest
