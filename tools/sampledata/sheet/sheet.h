#pragma once

#include <QPointF>
#include <QRectF>

#include "imaging/raster_image.h"
#include "sampledata/sheet/overlay.h"
#include "sampledata/world/geometry.h"

namespace kest::sample {

/// The pixels of one map level, which all its quads share so that they join without a seam.
struct PixelGrid {
    Spot northWest;
    Spot southEast;
    double pixelsPerDegreeX = 0;
    double pixelsPerDegreeY = 0;

    QPointF ToPixel(Spot spot) const {
        return {(spot.longitude - northWest.longitude) * pixelsPerDegreeX,
                (northWest.latitude - spot.latitude) * pixelsPerDegreeY};
    }
    std::vector<QPointF> ToPixels(const Line& line) const {
        std::vector<QPointF> points;
        for (const Spot spot : line) points.push_back(ToPixel(spot));
        return points;
    }
    Spot ToSpot(QPointF pixel) const {
        return {northWest.longitude + pixel.x() / pixelsPerDegreeX,
                northWest.latitude - pixel.y() / pixelsPerDegreeY};
    }
    QRectF Extent() const { return {QPointF(), ToPixel(southEast)}; }
    double MetresPerPixel() const { return 1000 * kKilometresPerDegree.y / pixelsPerDegreeY; }
};

/// The picture of one map level: the ground, with lines and lettering over it.
class Sheet {
public:
    explicit Sheet(const PixelGrid& grid) : m_grid(grid), m_overlay(grid.Extent()) {}
    virtual ~Sheet() = default;

    const PixelGrid& Grid() const { return m_grid; }

    /// Fills a 32-bit image with the part that starts at `origin`. Threads may do so at once.
    void Paint(RasterImage& image, QPoint origin) const {
        PaintGround(image, origin);
        m_overlay.Paint(image, origin);
    }

protected:
    virtual void PaintGround(RasterImage& image, QPoint origin) const = 0;

    PixelGrid m_grid;
    Overlay m_overlay;
};

/// A page of an atlas, for level 1 or 2. Level 0 is an overview picture without lettering.
std::unique_ptr<Sheet> MakeReferenceSheet(const PixelGrid& grid, int level);

/// A topographic sheet of the hill country, for level 3, 4 or 5.
std::unique_ptr<Sheet> MakeTopoSheet(const PixelGrid& grid, int level);

/// Feet between the contours of a level; 0 where there are none.
int ContourInterval(int level);

}  // namespace kest::sample
