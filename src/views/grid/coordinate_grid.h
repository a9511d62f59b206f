#pragma once

#include <QColor>
#include <QString>

#include "geo/geo_rect.h"
#include "geo/pixel.h"

class QPainter;

namespace kest {

struct GridOptions {
    /// Without lines, the labels follow the coordinate format and not the kind of grid.
    bool lines = true;
    /// With ticks, in the margins around the map.
    bool labels = false;
    /// Scales pens and fonts, which are designed for 144 dots per inch, to the paint device.
    bool printing = false;
    bool blackLines = false;
};

/// The pens of the grid lines, in the order the preference `GridColor` counts them and the grid
/// wizard lists them by name: the four colours solid, then the same four dashed.
struct GridLineStyle {
    const char* name;
    QRgb color;
    bool dashed;
};

inline constexpr GridLineStyle kGridLineStyles[] = {
    {"Black Solid", 0xff000000, false}, {"Red Solid", 0xffff0000, false},
    {"Green Solid", 0xff00ff00, false}, {"Blue Solid", 0xff0000ff, false},
    {"Black Dashed", 0xff000000, true}, {"Red Dashed", 0xffff0000, true},
    {"Green Dashed", 0xff00ff00, true}, {"Blue Dashed", 0xff0000ff, true},
};

/// Whether the preferences ask for a grid on this map level.
bool IsGridShownOnLevel(int level);

/// Draws the latitude and longitude or UTM grid that the preferences describe, on the displayed
/// datum, over `rect`, which shows the NAD83 `area`. Each UTM zone gets its own lines.
void DrawCoordinateGrid(QPainter& painter, const PixelRect& rect, const CGeoRect& area,
                        const GridOptions& options = {});

/// Two texts that, drawn over each other, read as on a survey map: small 43, large 12, small 000m.
struct UtmLabel {
    QString principal;
    QString small;
};

UtmLabel FormatUtmLabel(int meters, bool isEasting);

}  // namespace kest
