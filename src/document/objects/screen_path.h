#pragma once

#include <QPolygon>
#include <array>
#include <vector>

#include "geo/geo_point.h"

class QPainter;

namespace kest {

class CKestLineStyle;

/// A band around a straight line, in pixels, that reaches as far beyond both ends as it does to
/// either side.
class CCorridor {
public:
    CCorridor(QPoint from, QPoint to, int reach);
    bool Contains(QPoint pixel) const;

private:
    std::array<QPoint, 4> m_corners;
};

/// Where a barb of an arrowhead ends that leaves `tip` at `angle` (radians, clockwise from east).
QPoint BarbEnd(QPoint tip, double angle);

/// The polylines by which a line object appears in the map view, and the region that a click on
/// them hits. Pixels count from the north-west corner of the view's map image.
class CScreenPath {
public:
    /// A longer path gets wider, and so fewer, corridors.
    static constexpr size_t kMaxCorridors = 3200;

    void Clear();
    void BeginPiece(QPoint pixel);
    /// Extends the last piece.
    void LineTo(QPoint pixel) { m_pieces.back().append(pixel); }
    const std::vector<QPolygon>& GetPieces() const { return m_pieces; }

    /// Draws with the path's origin at `origin`.
    void Draw(QPainter& painter, QPoint origin, const CKestLineStyle& style, double zoom) const;

    /// False when the path has no length, and so cannot be hit.
    bool BuildHitRegion(int penWidth);
    bool HitTest(QPoint pixel) const;
    /// For a point of the main map view.
    bool HitTest(CGeoPoint point) const;

private:
    /// Returns whether a wider reach could still leave some corridors out.
    bool LayCorridors(int reach);

    std::vector<QPolygon> m_pieces;
    std::vector<CCorridor> m_rgnHit;
};

}  // namespace kest
