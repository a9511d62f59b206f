#pragma once

#include <QMargins>
#include <QString>

#include "geo/geo_rect.h"
#include "geo/pixel.h"

class QPainter;

namespace kest {

class CProfileView;

/// All that stands around the map on a page or in a picture, and the grid over it. In dots:
///
///                 header
///               grid labels
///                 [ map ]
///               grid labels
///     north arrows, scale bars, remark
///                 profile
struct Marginalia {
    /// The key and the header need this much, however narrow the map is.
    static constexpr int kLeastWidth = 640;

    /// What lies on each side of the map.
    QMargins GetBands() const;
    /// Draws around `map`, which shows `area`, and keeps within `page`.
    void Draw(QPainter& painter, const PixelRect& page, const PixelRect& map,
              const CGeoRect& area) const;
    void DrawGrid(QPainter& painter, const PixelRect& map, const CGeoRect& area) const;

    QString header;
    bool gridLines = false;
    bool gridLabels = false;
    bool key = true;  ///< The north arrows and the scale bars.
    bool magneticNorth = false;
    QString scaleText;  ///< Above the scale bars.
    QString remark;     ///< Right of them.
    const CProfileView* profile = nullptr;

    bool printing = false;
    bool greyscale = false;
};

/// "1:24,000".
QString FormatScale(double denominator);
/// Today as printouts date themselves: "07/04/20".
QString FormatPrintDate();

}  // namespace kest
