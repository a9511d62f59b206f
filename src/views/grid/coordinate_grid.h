#pragma once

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
