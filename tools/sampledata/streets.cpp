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

/// A highway gets its number on one of the three markers. Other names run along the road.
void AddLabel(StreetTileWriter& tile, const Road& road, const CGeoRect& bounds) {
    const size_t middle = (road.line.size() - 1) / 2;
    Vec from = ToPlane(road.line[middle]);
    Vec to = ToPlane(road.line[middle + 1]);
    if (to.x < from.x) std::swap(from, to);
    const CGeoPoint center = ToGeo(ToSpot(Mix(from, to, 0.5)));
    if (!bounds.ContainsPoint(center)) return;

    if (road.kind == RoadKind::Highway) {
        const std::string number = road.name.substr(road.name.rfind(' ') + 1);
        const uint8_t style = (1 + LeadingInt(number) % 3) << 5 | kLabelSize;
        for (const int variant : {kOverview, kDetail})
            tile.AddLabel(variant, number, center, 0, style);
        return;
    }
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
    for (const Road& road : Roads()) {
        for (const std::vector<CGeoPoint>& stretch : StretchesIn(road.line, bounds)) {
            tile.AddLine(kDetail, KindOf(road), road.name, stretch);
            if (road.kind <= RoadKind::Road)
                tile.AddLine(kOverview, KindOf(road), road.name, stretch);
        }
        // The streets of a town are too close for names; those show under the mouse.
        if (road.kind != RoadKind::Street) AddLabel(tile, road, bounds);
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
