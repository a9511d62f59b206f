/*
 * Turns text sketches into lines of longitude and latitude, and tells land from water by them.
 * Parse() reads a sketch and Roughen() adds small bends to shores, rivers and highways, while
 * borders keep their sketched points. Each list is built on first use, kept in a static variable
 * of its function and handed out by reference, so callers can hold on to it. IsLand() sorts the
 * edges of Shores() into bands of latitude once, and from then on looks only at the edges in the
 * spot's own band.
 */
#include "sampledata/world/outlines.h"

#include <map>
#include <sstream>

#include "sampledata/world/noise.h"
#include "sampledata/world/outline_data.h"

namespace kest::sample {
namespace {

// Sketches count longitude westwards and end each line with a semicolon: "120.5,47 121,46;"
// becomes one line from {-120.5, 47} to {-121, 46}. Points after the last semicolon are read but
// not returned, so the final line needs one too.
std::vector<Line> Parse(std::string_view sketch) {
    std::istringstream text{std::string(sketch)};
    std::vector<Line> lines;
    Line line;
    Spot spot;
    for (char comma; text >> spot.longitude >> comma >> spot.latitude;) {
        line.push_back({-spot.longitude, spot.latitude});
        // The semicolon must follow the latitude directly, since peek() does not skip blanks. It
        // is taken out below, or the next longitude would fail to parse and end the loop.
        if (text.peek() != ';') continue;
        text.ignore();
        lines.push_back(std::move(line));
        // A moved-from vector may hold anything, so it is emptied before the next line starts.
        line.clear();
    }
    return lines;
}

/// Appends the way from `a` to `b`, without `a`, with the small bays and bends of a natural line.
void AppendRough(Line& line, Spot a, Spot b) {
    constexpr double kRoughness = 0.3;
    constexpr double kLargestBend = 0.8;
    const Vec along{b.longitude - a.longitude, b.latitude - a.latitude};
    const double length = along.Length();
    // Lengths are in degrees. Between these latitudes a line is split until its pieces are shorter
    // than 0.035, elsewhere 0.5 will do, which saves many points. Only the first end of a piece
    // decides.
    const bool isMapped = a.latitude > 18 && a.latitude < 72;
    // The end goes in unchanged, so the sketched points survive and neighbouring pieces meet
    // exactly.
    if (length < (isMapped ? 0.035 : 0.5)) return line.push_back(b);
    // The chance comes from the coordinates alone, so a piece bends the same way in every run. The
    // factor keeps four decimals, as Random() takes whole numbers.
    const double luck =
        Random(static_cast<int>(a.longitude * 1e4), static_cast<int>(b.latitude * 1e4), 70) - 0.5;
    // The middle moves sideways by length times bend, which is at most 0.15 of the length and at
    // most 0.12 degrees: a length of 4 gives 4 * 0.5 * 0.3 * 0.2 = 0.12. Each half is thus no
    // longer than about 0.52 of the whole, so the recursion ends.
    const double bend = luck * kRoughness * std::min(1.0, kLargestBend / length);
    const Spot middle{a.longitude + along.x / 2 - along.y * bend,
                      a.latitude + along.y / 2 + along.x * bend};
    AppendRough(line, a, middle);
    AppendRough(line, middle, b);
}

std::vector<Line> Roughen(std::vector<Line> lines, bool closed) {
    for (Line& line : lines) {
        // The first point is repeated before roughening, so that the closing edge gets its bends
        // too.
        if (closed) line.push_back(line.front());
        line = Roughened(line);
    }
    return lines;
}

// Takes the first line of each sketch and strings them together in the given order. A sketch must
// hold at least one complete line, or front() has nothing to return.
Line Join(std::initializer_list<std::string_view> sketches) {
    Line joined;
    for (const std::string_view sketch : sketches) {
        const Line line = Parse(sketch).front();
        joined.insert(joined.end(), line.begin(), line.end());
    }
    return joined;
}

// Bands are a hundredth of a degree high, so 40.567 lies in band 4056. Rounding down rather than
// towards zero keeps the bands on both sides of the equator apart.
int BandOf(double latitude) { return static_cast<int>(std::floor(latitude * 100)); }

/// The edges of all shores, under each narrow band of latitude that they touch.
std::map<int, std::vector<std::pair<Spot, Spot>>> SortShoreEdges() {
    std::map<int, std::vector<std::pair<Spot, Spot>>> bands;
    for (const Line& shore : Shores()) {
        for (size_t i = 1; i < shore.size(); ++i) {
            const auto [south, north] =
                std::ranges::minmax(shore[i - 1], shore[i], {}, &Spot::latitude);
            // An edge goes into every band it touches, so that a lookup needs just one: from
            // 40.004 to 40.021 it is listed under 4000, 4001 and 4002.
            for (int band = BandOf(south.latitude); band <= BandOf(north.latitude); ++band) {
                bands[band].emplace_back(south, north);
            }
        }
    }
    return bands;
}

// Spots are longitude, then latitude. A text can occur at several spots, as CANADA does, so it
// cannot serve as a key.
constexpr AtlasName kStates[] = {{"WASHINGTON", {-120.2, 47.2}},   {"OREGON", {-120.6, 43.9}},
                                 {"CALIFORNIA", {-119.6, 36.1}},   {"NEVADA", {-116.9, 39.6}},
                                 {"IDAHO", {-114.6, 44.1}},        {"MONTANA", {-109.3, 47}},
                                 {"WYOMING", {-107.6, 43.2}},      {"UTAH", {-111.6, 39.2}},
                                 {"ARIZONA", {-111.7, 34.5}},      {"COLORADO", {-105.5, 38.8}},
                                 {"NEW MEXICO", {-106, 34.2}},     {"NORTH DAKOTA", {-100.5, 47.9}},
                                 {"SOUTH DAKOTA", {-100.2, 44.8}}, {"NEBRASKA", {-99.8, 41.8}},
                                 {"KANSAS", {-98.4, 38.8}},        {"OKLAHOMA", {-97.3, 34.8}},
                                 {"TEXAS", {-99.3, 31.4}},         {"MINNESOTA", {-94.5, 46.5}},
                                 {"IOWA", {-93.5, 42.3}},          {"MISSOURI", {-92.4, 38}},
                                 {"ARKANSAS", {-92.4, 35.5}},      {"LOUISIANA", {-92.2, 30.7}},
                                 {"WISCONSIN", {-89.8, 44.6}},     {"ILLINOIS", {-89.3, 40.2}},
                                 {"MICHIGAN", {-84.7, 43.3}},      {"INDIANA", {-86.2, 40.5}},
                                 {"OHIO", {-82.7, 40.6}},          {"KENTUCKY", {-85.2, 37.4}},
                                 {"TENNESSEE", {-86.4, 35.6}},     {"MISSISSIPPI", {-89.7, 33}},
                                 {"ALABAMA", {-86.7, 32.5}},       {"GEORGIA", {-83.4, 32.5}},
                                 {"FLORIDA", {-81.7, 28.7}},       {"S. CAROLINA", {-80.8, 33.7}},
                                 {"N. CAROLINA", {-79, 35.5}},     {"VIRGINIA", {-78.5, 37.2}},
                                 {"W. VA.", {-80.8, 38.7}},        {"PENNSYLVANIA", {-77.7, 41}},
                                 {"NEW YORK", {-75.4, 42.9}},      {"MAINE", {-69.1, 45.3}},
                                 {"ALASKA", {-152, 66.3}},         {"HAWAII", {-155.52, 19.64}},
                                 {"MAUI", {-156.27, 20.78}},       {"OAHU", {-158, 21.49}},
                                 {"KAUAI", {-159.53, 22.08}},      {"CANADA", {-104, 49.55}},
                                 {"CANADA", {-78, 47.8}},          {"CANADA", {-134.5, 65}},
                                 {"MEXICO", {-104.5, 26.5}}};

constexpr AtlasName kCities[] = {{"Seattle", {-122.25, 47.6}},
                                 {"Portland", {-122.68, 45.5}},
                                 {"San Francisco", {-122.42, 37.75}},
                                 {"Los Angeles", {-118.24, 34.05}},
                                 {"San Diego", {-117.1, 32.75}},
                                 {"Las Vegas", {-115.14, 36.17}},
                                 {"Reno", {-119.8, 39.53}},
                                 {"Boise", {-116.2, 43.6}},
                                 {"Salt Lake City", {-111.89, 40.76}},
                                 {"Phoenix", {-112.07, 33.45}},
                                 {"Billings", {-108.5, 45.78}},
                                 {"Denver", {-104.99, 39.74}},
                                 {"Cheyenne", {-104.82, 41.14}},
                                 {"Albuquerque", {-106.65, 35.08}},
                                 {"El Paso", {-106.45, 31.8}},
                                 {"Bismarck", {-100.78, 46.81}},
                                 {"Rapid City", {-103.23, 44.08}},
                                 {"Omaha", {-95.94, 41.26}},
                                 {"Wichita", {-97.34, 37.69}},
                                 {"Topeka", {-95.68, 39.05}},
                                 {"Kansas City", {-94.58, 39.1}},
                                 {"Oklahoma City", {-97.52, 35.47}},
                                 {"Amarillo", {-101.83, 35.2}},
                                 {"Dallas", {-96.8, 32.78}},
                                 {"Houston", {-95.37, 29.76}},
                                 {"San Antonio", {-98.49, 29.42}},
                                 {"Minneapolis", {-93.27, 44.98}},
                                 {"Des Moines", {-93.6, 41.6}},
                                 {"Springfield", {-93.29, 37.2}},
                                 {"St. Louis", {-90.2, 38.63}},
                                 {"Little Rock", {-92.29, 34.75}},
                                 {"Memphis", {-90.05, 35.15}},
                                 {"New Orleans", {-90.07, 29.95}},
                                 {"Chicago", {-87.7, 41.85}},
                                 {"Detroit", {-83.1, 42.35}},
                                 {"Indianapolis", {-86.16, 39.77}},
                                 {"Columbus", {-83, 39.96}},
                                 {"Nashville", {-86.78, 36.16}},
                                 {"Atlanta", {-84.39, 33.75}},
                                 {"Jacksonville", {-81.66, 30.33}},
                                 {"Tampa", {-82.46, 27.95}},
                                 {"Miami", {-80.3, 25.8}},
                                 {"Charlotte", {-80.84, 35.23}},
                                 {"Washington", {-77.04, 38.9}},
                                 {"Pittsburgh", {-80, 40.44}},
                                 {"Philadelphia", {-75.17, 39.95}},
                                 {"New York", {-74.05, 40.73}},
                                 {"Boston", {-71.1, 42.36}},
                                 {"Anchorage", {-149.7, 61.2}},
                                 {"Fairbanks", {-147.7, 64.84}},
                                 {"Juneau", {-134.4, 58.3}},
                                 {"Nome", {-165.4, 64.7}},
                                 {"Honolulu", {-157.84, 21.32}},
                                 {"Hilo", {-155.1, 19.71}},
                                 {"Lihue", {-159.38, 21.98}}};

constexpr AtlasName kSeas[] = {
    {"Pacific Ocean", {-121.5, 29.5}}, {"Atlantic Ocean", {-72.5, 33}},
    {"Gulf of Mexico", {-90, 26.3}},   {"Bering Sea", {-175, 57.5}},
    {"Gulf of Alaska", {-145, 57}},    {"Pacific Ocean", {-158.6, 19.6}}};

}  // namespace

// `line` needs at least one point. Its points all stay in the result, in order, with new ones
// between them.
Line Roughened(const Line& line) {
    Line rough{line.front()};
    for (size_t i = 1; i < line.size(); ++i) AppendRough(rough, line[i - 1], line[i]);
    return rough;
}

const std::vector<Line>& GreatHighways() {
    static const std::vector<Line> lines = Roughen(Parse(kHighwaySketch), false);
    return lines;
}

// Each shore ends with its first point again. SortShoreEdges() relies on that, as it takes edges
// only from consecutive points.
const std::vector<Line>& Shores() {
    static const std::vector<Line> lines = Roughen(Parse(kShoreSketch), true);
    return lines;
}

// Counts the shore edges that cross the spot's latitude to the west of it; an odd number means
// land. With crossings at -100 and -90, a spot at -95 has one and is land, while one at -85 has
// two and is not.
bool IsLand(Spot spot) {
    static const auto bands = SortShoreEdges();
    const auto band = bands.find(BandOf(spot.latitude));
    if (band == bands.end()) return false;
    bool inside = false;
    for (const auto& [south, north] : band->second) {
        // The northern end is left out, so a corner where one edge ends and the next goes on
        // northwards counts once. Level edges drop out as well, which keeps the division below
        // from dividing by zero.
        if (spot.latitude < south.latitude || spot.latitude >= north.latitude) continue;
        const double t = (spot.latitude - south.latitude) / (north.latitude - south.latitude);
        inside ^= Mix(south.longitude, north.longitude, t) < spot.longitude;
    }
    return inside;
}

const std::vector<Line>& GreatRivers() {
    static const std::vector<Line> lines = Roughen(Parse(kRiverSketch), false);
    return lines;
}

const std::vector<Line>& StateBorders() {
    static const std::vector<Line> lines = Parse(kStateSketch);
    return lines;
}

// In order: the northern, the southern and the Alaskan border.
const std::vector<Line>& NationalBorders() {
    static const std::vector<Line> lines = {
        Join({kNorthernBorderSketch}), Join({kSouthernBorderSketch}), Join({kAlaskanBorderSketch})};
    return lines;
}

// Built from the same unroughened border sketches as NationalBorders(), so that the two coincide
// point for point. The order of the sketches is the order around each outline.
const std::vector<Line>& ForeignLands() {
    static const std::vector<Line> lines = {Join({kNorthernBorderSketch, kAroundCanadaSketch,
                                                  kAlaskanBorderSketch, kOffVancouverSketch}),
                                            Join({kSouthernBorderSketch, kAroundMexicoSketch}),
                                            Join({kAroundSiberiaSketch})};
    return lines;
}

// The spans point to constant tables and stay valid. Any kind other than State and City gets the
// seas.
std::span<const AtlasName> AtlasNames(NameKind kind) {
    if (kind == NameKind::State) return kStates;
    if (kind == NameKind::City) return kCities;
    return kSeas;
}

}  // namespace kest::sample
