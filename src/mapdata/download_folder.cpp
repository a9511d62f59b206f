/*
 * Builds the folder path for a downloaded map from its file type and position. The type gives the
 * first part and the area gives the rest: Alaska and Hawaii are tested first, because the lower-48
 * branch takes whatever position is left.
 */
#include "mapdata/download_folder.h"

#include <cmath>

#include "geo/region_boxes.h"
#include "geo/rounding.h"

namespace kest {
namespace {

struct Island {
    const char* name;
    double west, north, east, south;
};

constexpr Island kIslands[] = {
    {"Hawaii", -156.125, 20.375, -154.75, 18.875},
    {"Maui", -157.333333333, 21.333333333, -155.833333333, 20.458333333},
    {"Oahu", -158.4, 21.75, -157.525, 21.25},
    {"Kauai", -160.291666667, 22.241666667, -159.291666667, 21.491666667},
};

// Where the lower 48 states are quartered, in degrees north and west.
constexpr int kFirstNorthernLatitude = 35;
constexpr int kFirstWesternLongitude = 95;
// From here north, Alaska's cells are three degrees wide instead of two.
constexpr int kWideCellLatitude = 59;

// Cuts toward zero, so it rounds down only for values that are not negative; AreaFolders passes
// absolute degrees.
int RoundDown(int value, int step) { return value / step * step; }

QString DegreeFolder(char letter, int latitude, int longitude) {
    return QString::asprintf("%c%.2d%.3d/", letter, latitude, longitude);
}

QString IslandAt(CGeoPoint position) {
    for (const auto& [name, west, north, east, south] : kIslands) {
        if (CGeoRect::FromDegrees(west, north, east, south).ContainsPoint(position)) return name;
    }
    return "other";
}

QString AreaFolders(CGeoPoint position) {
    const int lat = FloorToInt(std::abs(position.GetLatitude()));
    const int lon = FloorToInt(std::abs(position.GetLongitude()));
    if (AlaskaBox().ContainsPoint(position)) {
        // Blocks start at 56, 59, 62 and so on, in step with kWideCellLatitude, and their 18
        // degrees of longitude divide by both cell widths. Latitude 61.2, longitude -150.5 gives
        // "US_AK/B59144/D61150/".
        return "US_AK/" + DegreeFolder('B', RoundDown(lat + 1, 3) - 1, RoundDown(lon, 18)) +
               DegreeFolder('D', lat, RoundDown(lon, lat < kWideCellLatitude ? 2 : 3));
    }
    if (HawaiiBox().ContainsPoint(position)) return "US_HI/" + IslandAt(position) + '/';
    // Latitude 30.5, longitude -90.2 gives "US_SE/B30090/D30090/".
    return QString(lat < kFirstNorthernLatitude ? "US_S" : "US_N") +
           (lon < kFirstWesternLongitude ? "E/" : "W/") +
           DegreeFolder('B', RoundDown(lat, 5), RoundDown(lon, 5)) + DegreeFolder('D', lat, lon);
}

QString TypeFolder(const QString& fileName) {
    if (fileName.endsWith("ksq", Qt::CaseInsensitive)) return "Quads/";
    if (fileName.endsWith("ksl", Qt::CaseInsensitive)) return "Streets/";
    return {};
}

}  // namespace

QString MakeMyMapsFolder(const QString& myMapsFolder, CGeoPoint position, const QString& fileName) {
    // The parts are joined as they are, so `myMapsFolder` must end with a slash.
    return myMapsFolder + TypeFolder(fileName) + AreaFolders(position);
}

}  // namespace kest
