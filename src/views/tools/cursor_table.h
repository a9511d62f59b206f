#pragma once

#include <QCursor>
#include <array>
#include <optional>

#include "geo/pixel.h"
#include "platform/base/newest_instance.h"

namespace kest {

/// The pointer's shape over a map. It also tells the tools what a press means.
enum class MapCursor {
    kArrow,
    kZoomLimit,
    kZoomIn,
    kZoomOut,
    kCentering,
    kSymbol,
    kText,
    kRouteStart,
    kRouteDrawing,
    kRouteErase,
    kRouteContinue,
    kAnchor,
    kCrosshair,
    kWaypoint,
    kTravelCenter,
    kTravelSouth,
    kTravelNorth,
    kTravelWest,
    kTravelEast,
    kTravelSouthEast,
    kTravelSouthWest,
    kTravelNorthEast,
    kTravelNorthWest,
    kEdit,
    kMove,
    kStreetLabel,
    kPan,
    kSizeAll,
    kSizeNwSe,
    kSizeNeSw,
    kSizeWe,
    kSizeNs,
    kNoDrop,
};

constexpr bool IsTravelCursor(MapCursor cursor) {
    return cursor >= MapCursor::kTravelCenter && cursor <= MapCursor::kTravelNorthWest;
}

/// The cursors, each drawn for the screen's density when it is first asked for, so that starting
/// the program draws none. The application holds one for the whole run; it must outlive the map
/// views, which find it through GetCursorTable(). For the GUI thread only.
class CCursorTable final : public NewestInstance<CCursorTable> {
public:
    CCursorTable();

    const QCursor& operator[](MapCursor cursor) const;

    /// The arrow that points from `center` towards `mouse`, or kTravelCenter within 50 pixels.
    static MapCursor GetTravelCursor(PixelPoint center, PixelPoint mouse);

private:
    mutable std::array<std::optional<QCursor>, static_cast<size_t>(MapCursor::kNoDrop) + 1>
        m_cursors;
};

inline const CCursorTable& GetCursorTable() { return *CCursorTable::Newest(); }

}  // namespace kest
