// Files for the Place Finder: the hill country under both states that it lies in, and a few real
// places, roughly located, for California, where the finder starts.

#include <map>
#include <stdexcept>

#include "geo/datum_shifter.h"
#include "platform/base/number_text.h"
#include "platform/services/qt_text.h"
#include "sampledata/output.h"
#include "sampledata/world/places.h"
#include "sampledata/world/roads.h"
#include "sampledata/world/terrain.h"
#include "sampledata/writers.h"

namespace kest::sample {
namespace {

enum Category {
    kFalls = 23,
    kLake = 34,
    kPark = 41,
    kPillar = 42,
    kTown = 44,
    kStream = 54,
    kSummit = 55,
    kTrail = 58
};

/// Those of the finder's list of types, each of which it expects a file for.
constexpr int kListedCategories[] = {6,  7,  8,  9,  19, 23, 30, 34, 41, 42, 44,
                                     45, 46, 48, 49, 52, 54, 55, 58, 63, 64};

// One line of a file. The spot is kept as given here; WriteArea shifts a copy of it to NAD27.
struct Entry {
    Category category;
    std::string name;
    Spot spot;
    int feet;
    std::string variants;
};

std::vector<Entry> California() {
    return {
        {kSummit, "MOUNT WHITNEY", {-118.29, 36.58}, 14494},
        {kSummit, "MOUNT SHASTA", {-122.19, 41.41}, 14162},
        {kSummit, "LASSEN PEAK", {-121.50, 40.49}, 10457, "Mount Lassen"},
        {kSummit, "SAN JACINTO PEAK", {-116.68, 33.81}, 10804, "Mount San Jacinto"},
        {kSummit, "TELESCOPE PEAK", {-117.09, 36.17}, 11049},
        {kPillar, "HALF DOME", {-119.53, 37.75}, 8842},
        {kFalls, "YOSEMITE FALLS", {-119.60, 37.76}, 5400},
        {kLake, "LAKE TAHOE", {-120.04, 39.09}, 6229},
        {kLake, "MONO LAKE", {-119.01, 38.01}, 6380},
        {kPark, "YOSEMITE NATIONAL PARK", {-119.56, 37.85}, 8200},
        {kTown, "LONE PINE", {-118.06, 36.61}, 3730},
        {kTown, "SACRAMENTO", {-121.49, 38.58}, 25},
    };
}

std::vector<Entry> HillCountry() {
    // Indexed by the numeric value of a place's kind, so the order must follow that of PlaceKind.
    constexpr Category kOfKind[] = {kTown, kSummit, kLake, kStream};
    std::vector<Entry> entries;
    const auto add = [&](Category category, const std::string& name, Spot spot) {
        entries.push_back({category, name, spot, RoundToInt(ElevationAt(spot) * kFeetPerMeter)});
    };
    for (const Place& place : Places())
        add(kOfKind[static_cast<int>(place.kind)], place.name, place.spot);
    for (const Road& road : Roads()) {
        // A trail is listed at the middle point of its line, by count and not by distance: the
        // third of five points. The line must not be empty.
        if (road.kind == RoadKind::Trail) add(kTrail, road.name, road.line[road.line.size() / 2]);
    }
    return entries;
}

void WriteArea(const Path& folder, const char* code, const std::vector<Entry>& entries,
               const CDatumShifter& shifter) {
    // The inner map sorts the records by name and, being a multimap, keeps places that share one.
    std::map<int, std::multimap<std::string, std::string>> files;
    // Looking a category up creates its empty entry, so that a file is written even where no place
    // belongs to it.
    for (const int category : kListedCategories) files[category];
    for (const Entry& entry : entries) {
        CGeoPoint point = CGeoPoint::FromDegrees(entry.spot.longitude, entry.spot.latitude);
        // Shifts the point in place, so this has to come before its coordinates are printed.
        shifter.ShiftPoint(point, DatumShift::kToNad27);
        // The name is the key and the rest starts with a semicolon, so joining the two gives the
        // full line. That of Lassen Peak ends in ";10457;Mount Lassen", while a place without
        // variants ends in a bare semicolon.
        files[entry.category].emplace(
            entry.name, StringPrintf(";%.5f;%.5f;%d;%s\r\n", point.GetLatitude(),
                                     point.GetLongitude(), entry.feet, entry.variants.c_str()));
    }
    for (const auto& [category, records] : files) {
        std::string text;
        for (const auto& [name, rest] : records) text += name + rest;
        // Categories have at least two digits in the file name: 6 for California gives
        // CA_GZ06.txt.
        WriteFile(folder / "US1_GNIS" / code / StringPrintf("%s_GZ%02d.txt", code, category),
                  AsBytes(text));
    }
}

}  // namespace

void WritePlaceNames(const Path& folder) {
    CDatumShifter shifter(FromPath(folder / ""));
    // The grids must be loaded before WriteArea shifts its first point. A failure ends the run
    // here, before a file of names is written.
    if (!shifter.LoadGrids()) throw std::runtime_error("cannot read the datum grids");
    WriteArea(folder, "CA", California(), shifter);
    // Both states get the same places, since the hill country is not divided at the border.
    for (const char* code : {"KS", "OK"}) WriteArea(folder, code, HillCountry(), shifter);
}

}  // namespace kest::sample
