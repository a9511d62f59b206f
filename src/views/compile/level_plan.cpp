/*
 * Plans the tile grids of a map to be compiled, one plan per level from the starting level
 * downwards. PlanZephraLevels widens the area once and cuts each level into tiles of a fixed size
 * in degrees. PlanViewerLevels has tiles of a fixed size in pixels instead, so it fits each level
 * anew around the requested area and marks as bright what the level before it covered.
 */
#include "views/compile/level_plan.h"

#include <algorithm>
#include <cmath>

#include "document/kest_doc.h"
#include "geo/distance.h"

namespace kest {
namespace {

constexpr int kLowestZephraLevel = 4;
constexpr int kSmallestHalfWindow = 5;

/// The extent of an area in one direction, in geographic units.
struct Span {
    int64_t low;
    int64_t high;
    int64_t Length() const { return high - low; }
};

Span Across(const CGeoRect& area) { return {area.left, area.right}; }
Span Down(const CGeoRect& area) { return {area.top, area.bottom}; }

/// One direction of a viewer level.
struct Axis {
    Axis(Span natural, int pixelsPerDegree)
        : span(natural),
          pixelsPerDegree(std::max(pixelsPerDegree, 1)),
          pixels(RoundToInt(FixedToDegrees(natural.Length()) * pixelsPerDegree)) {}

    /// Widens it to whole tiles, and to at least `leastTiles`. If it takes that, `window` is what
    /// stays bright.
    void Fit(int tileEdge, int leastTiles, Span bounds, Span window, int halfWindow) {
        const bool tooSmall = pixels < leastTiles * tileEdge;
        // Rounded up to whole tiles: 500 pixels with an edge of 160 give 4 tiles and 640 pixels.
        // With 200 pixels and at least 2 tiles, the axis is too small and becomes 320.
        tiles = tooSmall ? leastTiles : (pixels + tileEdge - 1) / tileEdge;
        pixels = tiles * tileEdge;
        const int64_t half = DegreesToFixed(pixels / 2.0 / pixelsPerDegree);
        int64_t center = span.low + span.Length() / 2;
        // Only an axis enlarged to the least number of tiles is pushed back inside the bounds;
        // otherwise it grows evenly about its centre, by less than half a tile at each end.
        if (tooSmall)
            center = center - half < bounds.low ? bounds.low + half
                                                : std::min(center, bounds.high - half);
        span = {center - half, center + half};

        // ToPixel measures against the new span and pixel count, so both must be set by now.
        brightFrom = tooSmall ? ToPixel(window.low) : 0;
        brightTo = tooSmall ? ToPixel(window.high) : pixels;
        // Widens a tiny window about its middle: 100 to 104 with a half of 5 becomes 97 to 107. At
        // the low end it is moved inwards, so 0 to 2 becomes 0 to 10, but at the high end it is
        // cut off at `pixels`.
        if (brightTo - brightFrom < 2 * halfWindow) {
            brightFrom = std::max(0, (brightFrom + brightTo) / 2 - halfWindow);
            brightTo = std::min(pixels, brightFrom + 2 * halfWindow);
        }
    }

    int ToPixel(int64_t units) const {
        return std::clamp(RoundToInt(double{1} * (units - span.low) * pixels / span.Length()), 0,
                          pixels);
    }

    Span span;
    int pixelsPerDegree;
    int pixels;
    int tiles = 0;
    int brightFrom = 0;
    int brightTo = 0;
};

/// Half of the smallest bright window; up to twice as much along an area's longer side.
int HalfWindow(const Axis& own, const Axis& other) {
    // An axis of 300 pixels beside one of 200 gets 1500 / 200, which is 7; the shorter one gets 3,
    // raised to 5.
    return std::clamp<int64_t>(
        int64_t{kSmallestHalfWindow} * own.pixels / std::max(other.pixels, 1), kSmallestHalfWindow,
        int64_t{2} * kSmallestHalfWindow);
}

/// How many tiles fill the screen. A tall screen of a Palm's tiles may be turned on its side.
PixelSize CountScreenTiles(PixelSize screen, PixelSize tile) {
    if (screen.isEmpty()) return {1, 1};
    // Takes the larger side for both directions: a screen of 320 by 480 with tiles of 160 by 160
    // counts as 480 by 480, which makes 3 by 3 tiles.
    if (screen.height() >= 320 && tile.height() == 160)
        screen = screen.expandedTo(screen.transposed());
    if (screen.height() == 320 && tile.height() == 268) screen.setHeight(268);
    // Rounds to the nearest count, so a strip of less than half a tile may stay unfilled.
    return {std::max(1, RoundToInt(double{1} * screen.width() / tile.width())),
            std::max(1, RoundToInt(double{1} * screen.height() / tile.height()))};
}

}  // namespace

std::vector<LevelPlan> PlanZephraLevels(const CKestDoc& doc, const CGeoRect& area, int level) {
    // Outwards to sixteenths of a degree, which hold 2 tiles at level 4 and 4 at higher levels, so
    // the tile counts come out whole. A west edge of 10.03 becomes 10, and a north edge of 10.03
    // becomes 10.0625.
    const auto down = [](double degrees) { return std::floor(16 * degrees) / 16; };
    const auto up = [](double degrees) { return std::ceil(16 * degrees) / 16; };
    const CGeoRect widened = CGeoRect::FromDegrees(down(area.GetWest()), up(area.GetNorth()),
                                                   up(area.GetEast()), down(area.GetSouth()));

    std::vector<LevelPlan> plans;
    // A starting level below 4 yields no plans.
    for (; level >= kLowestZephraLevel; --level) {
        const double tilesPerDegree = level == kLowestZephraLevel ? 32 : 64;
        // Pixels per degree of latitude over tiles per degree; the one edge serves both
        // directions, so tiles are square.
        const int edge = std::max(
            1, RoundToInt(GetMapScaleY(widened.CenterPoint(), doc.m_aLevels[level].destScale) /
                          tilesPerDegree));
        LevelPlan plan{level,
                       widened,
                       RoundToInt(widened.GetWidthDegrees() * tilesPerDegree),
                       RoundToInt(widened.GetHeightDegrees() * tilesPerDegree),
                       {edge, edge}};
        plan.bright = PixelRect::FromSize(plan.GetPixelSize());
        plans.push_back(plan);
    }
    return plans;
}

std::vector<LevelPlan> PlanViewerLevels(const CKestDoc& doc, const ViewerRequest& request) {
    const PixelSize screenTiles = CountScreenTiles(request.screen, request.tile);
    const CGeoPoint center = request.area.CenterPoint();

    std::vector<LevelPlan> plans;
    CGeoRect window = request.area;
    for (int level = request.level; level >= request.lowestLevel; --level) {
        const int scale = doc.m_aLevels[level].destScale;
        // Each level starts again from the requested area, so the rounding of one does not add to
        // the next.
        Axis x(Across(request.area), GetMapScaleX(center, scale));
        Axis y(Down(request.area), GetMapScaleY(center, scale));
        // Both halves are needed before either Fit, which overwrites the pixel counts they
        // compare.
        const int halfX = HalfWindow(x, y);
        const int halfY = HalfWindow(y, x);
        x.Fit(request.tile.width(), screenTiles.width(), Across(request.bounds), Across(window),
              halfX);
        y.Fit(request.tile.height(), screenTiles.height(), Down(request.bounds), Down(window),
              halfY);

        // Set only after both fits, which still need the previous level's window.
        window = {x.span.low, y.span.low, x.span.high, y.span.high};
        plans.push_back({level,
                         window,
                         x.tiles,
                         y.tiles,
                         request.tile,
                         {x.brightFrom, y.brightFrom, x.brightTo, y.brightTo}});
    }
    return plans;
}

}  // namespace kest
