#pragma once

#include <QRgb>
#include <QString>
#include <vector>

#include "geo/geo_rect.h"
#include "platform/base/types.h"

namespace kest::test {

/// A quad with real pictures: plain map tiles, and ground that rises evenly towards the east.
struct PaintedQuad {
    /// The ground is at 1000 m on the west edge and rises by this much to the east edge.
    static constexpr int kRiseMeters = 1000;

    CGeoRect bounds = CGeoRect::FromDegrees(-119.625, 37.625, -119.375, 37.375);
    int level = 5;
    int columns = 10;
    int rows = 20;
    QRgb color = qRgb(120, 180, 100);
    /// Gives each tile another red, so that one in the wrong place shows.
    bool checkered = false;
    bool hasElevations = true;
    QString datum = "GEO83";
    std::vector<CGeoRect> gaps;

    /// Creates the folders on the way.
    void Write(const Path& path) const;
    double FeetAt(CGeoPoint point) const;
};

/// Whether two colours are the same but for the losses of JPEG.
bool IsNear(QRgb a, QRgb b);

}  // namespace kest::test
