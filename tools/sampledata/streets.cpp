// The roads of the hill country as street overlays: a tile in each 7.5' quad, and a grid of the
// same tiles in each 100K quad.

#include <numbers>
#include <stdexcept>

#include "mapdata/quad_reader.h"
#include "platform/base/file_io.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "sampledata/output.h"
#include "sampledata/street_writer.h"
#include "sampledata/world/roads.h"
#include "sampledata/writers.h"

namespace kest::sample {
namespace {

constexpr int kOverview = 0;
constexpr int kDetail = 1;
constexpr int64_t kTileEdge = DegreesToFixed(0.125);
constexpr uint8_t kLabelSize = 6;
constexpr int kFirstRouteNumber = 101;

/// The marker codes of a label's style.
enum class RouteMarker { kShield = 1, kOval = 2, kTrunkShield = 3 };

uint8_t KindOf(const Road& road) {
    constexpr uint8_t kKinds[] = {20, 41, 45, 55};  // In the order of RoadKind; the last is dotted.
    return kKinds[static_cast<int>(road.kind)];
}

CGeoPoint ToGeo(Spot spot) { return CGeoPoint::FromDegrees(spot.longitude, spot.latitude); }

/// The stretches of `line` whose segments have an end in `bounds`.
std::vector<std::vector<CGeoPoint>> StretchesIn(const Line& line, const CGeoRect& bounds) {
    std::vector<std::vector<CGeoPoint>> stretches;
    for (size_t i = 1; i < line.size(); ++i) {
        const CGeoPoint from = ToGeo(line[i - 1]);
        const CGeoPoint to = ToGeo(line[i]);
        if (!bounds.ContainsPoint(from) && !bounds.ContainsPoint(to)) continue;
        if (stretches.empty() || stretches.back().back() != from) stretches.push_back({from});
        stretches.back().push_back(to);
    }
    return stretches;
}

/// Puts `number` on a route marker at the point `share` of the way along `road`, in both variants.
void AddMarker(StreetTileWriter& tile, const Road& road, double share, int number,
               RouteMarker marker, const CGeoRect& bounds) {
    const CGeoPoint at = ToGeo(road.line[static_cast<size_t>((road.line.size() - 1) * share)]);
    if (!bounds.ContainsPoint(at)) return;
    const uint8_t style = static_cast<int>(marker) << 5 | kLabelSize;
    for (const int variant : {kOverview, kDetail})
        tile.AddLabel(variant, std::to_string(number), at, 0, style);
}

/// A highway gets its number on a shield: the two-digit trunk road the red and blue one. A country
/// road is a numbered route in an oval, and its name runs along it, as do all other names.
void AddLabel(StreetTileWriter& tile, const Road& road, int routeNumber, const CGeoRect& bounds) {
    if (road.kind == RoadKind::Highway) {
        const int number = LeadingInt(road.name.substr(road.name.rfind(' ') + 1));
        const RouteMarker shield = number < 100 ? RouteMarker::kTrunkShield : RouteMarker::kShield;
        return AddMarker(tile, road, 0.5, number, shield, bounds);
    }
    if (road.kind == RoadKind::Road)
        AddMarker(tile, road, 0.25, routeNumber, RouteMarker::kOval, bounds);

    const size_t middle = (road.line.size() - 1) / 2;
    Vec from = ToPlane(road.line[middle]);
    Vec to = ToPlane(road.line[middle + 1]);
    if (to.x < from.x) std::swap(from, to);
    if (!bounds.ContainsPoint(ToGeo(ToSpot(Mix(from, to, 0.5))))) return;
    constexpr double kKilometresPerLetter = 0.03;
    constexpr double kKilometresAside = 0.025;
    const Vec along = (to - from) * (1 / (to - from).Length());
    const Vec start = Mix(from, to, 0.5) - along * (kKilometresPerLetter * road.name.size() / 2) +
                      Vec{-along.y, along.x} * kKilometresAside;
    const double degrees = std::atan2(along.y, along.x) * 180 / std::numbers::pi;
    tile.AddLabel(kDetail, road.name, ToGeo(ToSpot(start)), degrees, kLabelSize);
}

Bytes MakeTile(const CGeoRect& bounds) {
    StreetTileWriter tile(bounds);
    int routeNumber = kFirstRouteNumber;
    for (const Road& road : Roads()) {
        for (const std::vector<CGeoPoint>& stretch : StretchesIn(road.line, bounds)) {
            tile.AddLine(kDetail, KindOf(road), road.name, stretch);
            if (road.kind <= RoadKind::Road)
                tile.AddLine(kOverview, KindOf(road), road.name, stretch);
        }
        // The streets of a town are too close for names; those show under the mouse.
        if (road.kind != RoadKind::Street) AddLabel(tile, road, routeNumber, bounds);
        if (road.kind == RoadKind::Road) ++routeNumber;
    }
    return tile.IsEmpty() ? Bytes() : tile.Build();
}

Bytes MakeGrid(const CGeoRect& bounds) {
    std::vector<Bytes> tiles;
    for (int64_t south = bounds.bottom; south > bounds.top; south -= kTileEdge) {
        for (int64_t east = bounds.right; east > bounds.left; east -= kTileEdge) {
            tiles.push_back(MakeTile({east - kTileEdge, south - kTileEdge, east, south}));
        }
    }
    return BuildStreetGrid(bounds, bounds.Width() / kTileEdge, tiles);
}

void AddStreets(const Path& path, const char* kind, Bytes (*makePayload)(const CGeoRect&)) {
    CQuadReader reader;
    std::optional<Bytes> quad = ReadWholeFile(path);
    if (!quad || !reader.Open(FromPath(path)))
        throw std::runtime_error("cannot read " + path.native());
    AttachStreets(*quad, kind, makePayload(reader.GetBounds()));
    WriteFile(path, *quad);
}

}  // namespace

void WriteStreets(const Path& folder) {
    const Path quads = folder / "USMAPS/SAMPLE";
    for (const std::string& name : ListFolder(quads, "C*.ksq"))
        AddStreets(quads / name, "KSL_GRID", MakeGrid);
    for (const std::string& name : ListFolder(quads, "N*.ksq"))
        AddStreets(quads / name, "KSL_FILE", MakeTile);
}

}  // namespace kest::sample
