/*
 * Supplies the pointers for the map and picks the one for travelling. A lookup by MapCursor fills
 * an empty slot through MakeCursor, which searches the drawn cursors and then the standard shapes,
 * and later lookups reuse the result. GetTravelCursor touches none of this: it works from two
 * points alone.
 */
#include "views/tools/cursor_table.h"

#include <cmath>
#include <utility>

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// A static library's resources are linked only when named, which cannot be done in a namespace.
static void LinkCursorDrawings() { Q_INIT_RESOURCE(views); }

namespace kest {
namespace {

using enum MapCursor;

constexpr int kCursorSize = 32;
constexpr QPoint kMiddle{15, 15};
constexpr QPoint kLens{12, 12};
constexpr QPoint kSight{8, 8};
constexpr QPoint kPencilTip{2, 29};

// A cursor missing from both this table and kStandardCursors shows as the plain arrow. Hotspots
// count in the 32 by 32 units of the cursor, whatever the screen's density.
constexpr struct {
    MapCursor cursor;
    const char* drawing;
    QPoint hotspot;
} kDrawnCursors[] = {
    {kZoomLimit, "zoom_limit", kLens},
    {kZoomIn, "zoom_in", kLens},
    {kZoomOut, "zoom_out", kLens},
    {kCentering, "centering", kMiddle},
    {kSymbol, "symbol", kSight},
    {kText, "text", kSight},
    {kRouteStart, "route_start", kPencilTip},
    {kRouteDrawing, "route_drawing", kPencilTip},
    {kRouteErase, "route_erase", {6, 27}},
    {kRouteContinue, "route_continue", kPencilTip},
    {kAnchor, "anchor", {15, 5}},
    {kCrosshair, "crosshair", kMiddle},
    {kWaypoint, "waypoint", kSight},
    {kTravelCenter, "travel_center", kMiddle},
    {kTravelSouth, "travel_south", kMiddle},
    {kTravelNorth, "travel_north", kMiddle},
    {kTravelWest, "travel_west", kMiddle},
    {kTravelEast, "travel_east", kMiddle},
    {kTravelSouthEast, "travel_south_east", kMiddle},
    {kTravelSouthWest, "travel_south_west", kMiddle},
    {kTravelNorthEast, "travel_north_east", kMiddle},
    {kTravelNorthWest, "travel_north_west", kMiddle},
    {kEdit, "edit", {13, 2}},
    {kMove, "move", kMiddle},
    {kStreetLabel, "street_label", {2, 2}},
    {kPan, "pan", kMiddle},
    {kNoDrop, "no_drop", kMiddle},
};

constexpr std::pair<MapCursor, Qt::CursorShape> kStandardCursors[] = {
    {kArrow, Qt::ArrowCursor},        {kSizeAll, Qt::SizeAllCursor},
    {kSizeNwSe, Qt::SizeFDiagCursor}, {kSizeNeSw, Qt::SizeBDiagCursor},
    {kSizeWe, Qt::SizeHorCursor},     {kSizeNs, Qt::SizeVerCursor},
};

QPixmap Render(const char* drawing) {
    const double density = qGuiApp->devicePixelRatio();
    // At a density of 2 this is a pixmap of 64 by 64 pixels, which still shows as 32 by 32 once
    // the ratio is set.
    QPixmap pixmap(QSize(kCursorSize, kCursorSize) * density);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(QString(":/cursors/%1.svg").arg(drawing)).render(&painter);
    painter.end();
    // Set last, so that the painter above fills the pixmap in its own pixels.
    pixmap.setDevicePixelRatio(density);
    return pixmap;
}

QCursor MakeCursor(MapCursor wanted) {
    for (const auto& [cursor, drawing, hotspot] : kDrawnCursors) {
        if (cursor == wanted) return QCursor(Render(drawing), hotspot.x(), hotspot.y());
    }
    for (const auto& [cursor, shape] : kStandardCursors) {
        if (cursor == wanted) return shape;
    }
    return Qt::ArrowCursor;
}

}  // namespace

CCursorTable::CCursorTable() { LinkCursorDrawings(); }

const QCursor& CCursorTable::operator[](MapCursor cursor) const {
    // A value past kNoDrop makes at() throw instead of reading beyond the array.
    std::optional<QCursor>& slot = m_cursors.at(static_cast<size_t>(cursor));
    if (!slot) slot = MakeCursor(cursor);
    return *slot;
}

MapCursor CCursorTable::GetTravelCursor(PixelPoint center, PixelPoint mouse) {
    constexpr int kRestingRadius = 50;
    const PixelPoint offset = mouse - center;
    // The edge belongs to the resting zone: an offset of (30, 40) is exactly 50 long. Past this
    // test the offset is never zero.
    if (std::hypot(offset.x(), offset.y()) <= kRestingRadius) return kTravelCenter;

    const bool west = offset.x() < 0;
    // Pixels count downwards, so a negative y is north.
    const bool north = offset.y() < 0;
    // A slope on the border between two sectors counts as the flatter one in the west, and as the
    // steeper one in the east.
    const auto isSteeperThan = [&](double slope) {
        const double excess = std::abs(offset.y()) - slope * std::abs(offset.x());
        return west ? excess > 0 : excess >= 0;
    };
    // For an offset of (100, -150), 150 - 200 is below 0, so it is too flat for north; 150 - 50 is
    // above 0, so it is too steep for east. That leaves north-east.
    if (isSteeperThan(2)) return north ? kTravelNorth : kTravelSouth;
    if (!isSteeperThan(0.5)) return west ? kTravelWest : kTravelEast;
    if (north) return west ? kTravelNorthWest : kTravelNorthEast;
    return west ? kTravelSouthWest : kTravelSouthEast;
}

}  // namespace kest
