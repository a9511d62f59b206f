/*
 * Draws a coordinate grid over a map rectangle, either as latitudes and longitudes or as UTM
 * eastings and northings. DrawCoordinateGrid converts the corners to the displayed datum and
 * passes pixels and degrees together as a GridArea to DrawGraticule or DrawUtmGrid; the latter
 * cuts the area at the zone borders and makes a CZoneGrid for each part. Both take their line
 * values from GridValues, in whole seconds or whole metres. Clipping, pens and label spacing are
 * left to CGridPainter, which refuses a label too near the last one on its edge, so the order of
 * the lines decides which labels appear.
 */
#include "views/grid/coordinate_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "document/position_text.h"
#include "geo/utm.h"
#include "prefs/kest_prefs.h"
#include "views/grid/grid_painter.h"

namespace kest {
namespace {

constexpr double kSecondsPerDegree = 3600;
constexpr int kZoneDegrees = 6;
constexpr int kZoneCount = 60;
// UTM is defined only up to this latitude; DrawUtmGrid cuts off what lies above it.
constexpr double kNorthernmostUtm = 84;

/// A rectangle of pixels and the degrees at its edges, on the displayed datum. Longitudes run on
/// past -180, so that the Aleutians are in one piece.
struct GridArea {
    double XOf(double longitude) const {
        return rect.left + rect.Width() * (longitude - west) / (east - west);
    }
    // Measured from the north, because y grows downward while latitude grows upward.
    double YOf(double latitude) const {
        return rect.top + rect.Height() * (north - latitude) / (north - south);
    }

    PixelRect rect;
    double west, north, east, south;
};

// The trailing space separates the name from the label text that follows it.
QString GetDatumName() { return GetDisplayDatum() == Datum::kNad27 ? "NAD27 " : "WGS84 "; }

/// The multiples of `spacing` from `high` down to `low`, thinned out to one a pixel at most.
std::vector<int64_t> GridValues(int64_t low, int64_t high, int64_t spacing, int pixels) {
    // A spacing of 0 would divide by zero below, so it yields no lines at all.
    if (spacing <= 0 || pixels <= 0 || high < low) return {};
    // For 0 to 1000 with a spacing of 10 on 50 pixels, 100 / 50 + 1 = 3 widens the spacing to 30,
    // which leaves 34 values. The result is a multiple of the original spacing, so the remaining
    // lines are ones that the full grid has too.
    spacing *= (high - low) / spacing / pixels + 1;
    std::vector<int64_t> values;
    // Rounding down matters for western longitudes: with a high of -5 and a spacing of 10 the
    // first value is -10, where truncation would give 0, outside the range.
    for (int64_t value = FloorDiv(high, spacing) * spacing; value >= low; value -= spacing)
        values.push_back(value);
    return values;
}

// Works in whole seconds so that the multiples are exact: -110.5 degrees becomes -397800.
std::vector<int64_t> SecondsBetween(double low, double high, int pixels) {
    return GridValues(RoundToLong(low * kSecondsPerDegree), RoundToLong(high * kSecondsPerDegree),
                      Prefs().GridSeconds, pixels);
}

void DrawGraticule(QPainter& painter, const GridArea& area, const GridOptions& options) {
    CGridPainter grid(painter, area.rect, options);
    const PixelRect& rect = area.rect;
    const auto format =
        IsUtmDisplayed() ? CoordinateFormat::kDegMinSec : GetDisplayCoordinateFormat();
    // Both edges get a tick even where no label fits. The label on the opposite edge is tried only
    // if the first was drawn, and the result is true only if both were.
    const auto mark = [&](MapEdge edge, MapEdge opposite, int position, const GridLabel& label) {
        grid.DrawTick(edge, position);
        grid.DrawTick(opposite, position);
        return grid.DrawLabel(edge, position, label) && grid.DrawLabel(opposite, position, label);
    };

    QString prefix = GetDatumName();
    // The values run from east to west, so the datum name goes to the easternmost meridians. It is
    // repeated until one label has been drawn on both edges.
    for (const int64_t seconds : SecondsBetween(area.west, area.east, rect.Width())) {
        const double longitude = static_cast<double>(seconds) / kSecondsPerDegree;
        // A meridian on the eastern edge falls on the last column inside, and the clamp keeps one
        // on the western edge in the first.
        const int x = std::clamp(CeilToInt(area.XOf(longitude)) - 1, rect.left, rect.right - 1);
        grid.DrawLine({x, rect.top}, {x, rect.bottom});
        const GridLabel label{.text = FormatLongitude(CGeoPoint::FromDegrees(longitude, 0), format),
                              .prefix = prefix};
        if (mark(MapEdge::kTop, MapEdge::kBottom, x, label)) prefix.clear();
    }

    std::vector<int64_t> parallels = SecondsBetween(area.south, area.north, rect.Height());
    // Runs from south to north, so where labels crowd, the southern one of two stays.
    std::ranges::reverse(parallels);
    for (const int64_t seconds : parallels) {
        const double latitude = static_cast<double>(seconds) / kSecondsPerDegree;
        const int y = std::clamp(FloorToInt(area.YOf(latitude)), rect.top, rect.bottom - 1);
        grid.DrawLine({rect.left, y}, {rect.right, y});
        mark(MapEdge::kLeft, MapEdge::kRight, y,
             {FormatLatitude(CGeoPoint::FromDegrees(0, latitude), format)});
    }
}

/// The UTM grid of an area within one zone. Its lines are straight between the edges.
class CZoneGrid {
public:
    // All four corners are projected in the same `zone`, also those on its border, so that their
    // eastings can be compared across the area.
    CZoneGrid(QPainter& painter, const GridArea& area, int zone, const GridOptions& options)
        : m_grid(painter, area.rect, options),
          m_rect(area.rect),
          m_northWest(Corner(area.west, area.north, zone)),
          m_northEast(Corner(area.east, area.north, zone)),
          m_southWest(Corner(area.west, area.south, zone)),
          m_southEast(Corner(area.east, area.south, zone)) {}

    void DrawEastings() {
        // Along divides by these differences, so both edges must grow eastward.
        if (m_northEast.easting <= m_northWest.easting ||
            m_southEast.easting <= m_southWest.easting)
            return;
        QString prefix =
            GetDatumName() + "Zone " + FormatUtmZone(m_northWest.zone, m_northWest.band) + " ";
        // The two edges can span different eastings, so the range covers both. A line may then
        // start or end beyond a corner, where DrawLine clips it and DrawLabel refuses the label.
        for (const int64_t meters :
             Meters(std::min(m_northWest.easting, m_southWest.easting),
                    std::max(m_northEast.easting, m_southEast.easting), m_rect.Width())) {
            const int top = m_rect.left +
                            Along(meters, m_northWest.easting, m_northEast.easting, m_rect.Width());
            const int bottom = m_rect.left + Along(meters, m_southWest.easting, m_southEast.easting,
                                                   m_rect.Width());
            m_grid.DrawLine({top, m_rect.top}, {bottom, m_rect.bottom});
            const GridLabel label = Label(meters, true, prefix);
            const bool labelledAbove = m_grid.DrawLabel(MapEdge::kTop, top, label);
            // The bottom label must be the left operand: the other way round, a label above would
            // keep this one from being drawn.
            if (m_grid.DrawLabel(MapEdge::kBottom, bottom, label) || labelledAbove) prefix.clear();
        }
    }

    void DrawNorthings(bool labelLeft, bool labelRight) {
        if (m_northWest.northing <= m_southWest.northing ||
            m_northEast.northing <= m_southEast.northing)
            return;
        for (const int64_t meters :
             Meters(std::min(m_southWest.northing, m_southEast.northing),
                    std::max(m_northWest.northing, m_northEast.northing), m_rect.Height())) {
            // Northings fall from top to bottom, so both differences in Along are negative. From
            // 4200000 to 4190000 over 500 pixels, 4198000 lies at 100.
            const int left = m_rect.top + Along(meters, m_northWest.northing, m_southWest.northing,
                                                m_rect.Height());
            const int right = m_rect.top + Along(meters, m_northEast.northing, m_southEast.northing,
                                                 m_rect.Height());
            m_grid.DrawLine({m_rect.left, left}, {m_rect.right, right});
            const GridLabel label = Label(meters, false);
            if (labelLeft) m_grid.DrawLabel(MapEdge::kLeft, left, label);
            if (labelRight) m_grid.DrawLabel(MapEdge::kRight, right, label);
        }
    }

private:
    static UtmPoint Corner(double longitude, double latitude, int zone) {
        UtmPoint utm =
            GeoToUtm(CGeoPoint::FromDegrees(longitude, latitude), GetDisplayDatum(), zone);
        utm.easting = std::round(utm.easting);
        utm.northing = std::round(utm.northing);
        return utm;
    }

    static std::vector<int64_t> Meters(double low, double high, int pixels) {
        return GridValues(RoundToLong(low), RoundToLong(high), Prefs().GridMeters, pixels);
    }

    /// Where `meters` lies on an edge of so many pixels that runs from `first` to `last`.
    static int Along(int64_t meters, double first, double last, int pixels) {
        // On a short span a line can land far beyond the edge, so the value is saturated before it
        // becomes an int.
        return SaturateTo<int>(pixels * (static_cast<double>(meters) - first) / (last - first));
    }

    static GridLabel Label(int64_t meters, bool isEasting, const QString& prefix = {}) {
        const UtmLabel parts = FormatUtmLabel(ClampToInt32(meters), isEasting);
        return {parts.principal, parts.small, prefix};
    }

    CGridPainter m_grid;
    const PixelRect m_rect;
    const UtmPoint m_northWest, m_northEast, m_southWest, m_southEast;
};

void DrawUtmGrid(QPainter& painter, GridArea area, const GridOptions& options) {
    if (area.north > kNorthernmostUtm) {
        // The new top must be computed before `north` changes, because YOf depends on it.
        area.rect.top = FloorToInt(area.YOf(kNorthernmostUtm));
        area.north = kNorthernmostUtm;
    }
    // Zones are counted from 0 at -180 here, and may be negative.
    const int first = FloorToInt((area.west + 180) / kZoneDegrees);
    // An area that ends exactly on a border does not reach into the next zone: an east of -120
    // gives 10 - 1 = 9.
    const int last = CeilToInt((area.east + 180) / kZoneDegrees) - 1;
    for (int index = last; index >= first; --index) {
        GridArea part = area;
        // Only inner borders are moved; the outermost parts keep the edges of the area. Neighbours
        // round the same border to the same pixel, so they leave no gap.
        if (index > first) part.west = index * kZoneDegrees - 180;
        if (index < last) part.east = (index + 1) * kZoneDegrees - 180;
        if (index > first) part.rect.left = FloorToInt(area.XOf(part.west));
        if (index < last) part.rect.right = FloorToInt(area.XOf(part.east));
        // A part narrower than a pixel can round to nothing.
        if (part.rect.IsEmpty()) continue;

        // Adding the count first keeps the remainder positive: index -1, just west of -180,
        // becomes zone 60, and index 9 becomes zone 10.
        CZoneGrid grid(painter, part, (index + kZoneCount) % kZoneCount + 1, options);
        grid.DrawEastings();
        // Northings are labelled only on the outer sides of the whole area, not at the borders
        // between zones.
        grid.DrawNorthings(part.rect.left == area.rect.left, part.rect.right == area.rect.right);
    }
}

}  // namespace

bool IsGridShownOnLevel(int level) {
    // 0 is every level, n that level alone, and 100 + n that level and all closer ones.
    constexpr int kAndCloser = 100;
    const int levels = Prefs().GridLevels;
    return Prefs().GridOn && (levels == 0 || levels == level ||
                              (levels > kAndCloser && level >= levels - kAndCloser));
}

void DrawCoordinateGrid(QPainter& painter, const PixelRect& rect, const CGeoRect& area,
                        const GridOptions& options) {
    const CGeoPoint northWest = ToDisplayDatum(area.TopLeft());
    const CGeoPoint southEast = ToDisplayDatum(area.BottomRight());
    // This also guards the divisions by the width and height in degrees in XOf and YOf.
    if (rect.IsEmpty() || CGeoRect(northWest, southEast).IsEmpty()) return;
    const GridArea shown{rect, northWest.GetLongitude(), northWest.GetLatitude(),
                         southEast.GetLongitude(), southEast.GetLatitude()};
    if (options.lines ? Prefs().GridLatLon : !IsUtmDisplayed()) {
        DrawGraticule(painter, shown, options);
    } else {
        DrawUtmGrid(painter, shown, options);
    }
}

// 4312000 as a northing gives 12 and "N." in the large text, and 43 and 000m in the small one. The
// lengths passed to chopped are capped, so short numbers leave parts empty. Two leading digits get
// three spaces of room, fewer get two.
UtmLabel FormatUtmLabel(int meters, bool isEasting) {
    const QString digits = QString::number(meters);
    const QString kilometers = digits.chopped(std::min<qsizetype>(3, digits.size()));
    const QString leading = kilometers.chopped(std::min<qsizetype>(2, kilometers.size())).right(2);
    return {QString(leading.size() == 2 ? 3 : 2, u' ') + kilometers.right(2) +
                kUtmTrailingRoom.toString() + (isEasting ? "E." : "N."),
            leading + "     " + digits.right(3) + "m"};
}

}  // namespace kest
