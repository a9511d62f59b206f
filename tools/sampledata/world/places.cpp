/*
 * Invents the towns, summits and named streams of the hill country by searching its terrain. Towns
 * settle on the cheapest building ground near the nodes of a lattice, summits are climbed to from
 * the cells of a finer grid, and streams are taken from Streams() by size. Places() runs these
 * steps once, in a fixed order that other code counts on: the towns come first, so a town's index
 * gives its row and column.
 */
#include "sampledata/world/places.h"

#include <limits>
#include <span>

#include "sampledata/world/hill_country.h"
#include "sampledata/world/noise.h"

namespace kest::sample {
namespace {

/// Half the extent of the level 4 maps, in kilometres. Summits and creeks are named within it.
constexpr Vec kNamedExtent{44, 55};

constexpr const char* kTownHeads[] = {"Alder",  "Brack",  "Corn", "Dun",    "Eller", "Fenn",
                                      "Garn",   "Hollin", "Ivel", "Kettle", "Lark",  "Marl",
                                      "Nettle", "Orrin",  "Pell", "Quill",  "Rush",  "Sorrel",
                                      "Tarn",   "Ulver",  "Varn", "Wend",   "Yarrow"};
constexpr const char* kTownTails[] = {"ford", "wick", "by",   "stead",
                                      "mere", "ton",  "dale", "field"};
constexpr const char* kWords[] = {
    "Anvil",    "Badger",    "Bellows", "Bramble",  "Buckeye", "Candle", "Chalk",   "Cinder",
    "Cobbler",  "Coyote",    "Cricket", "Drover",   "Dusty",   "Ember",  "Fiddler", "Flint",
    "Foxglove", "Gander",    "Goshawk", "Gristle",  "Harrow",  "Hazel",  "Heron",   "Hickory",
    "Juniper",  "Lantern",   "Ledger",  "Lonesome", "Magpie",  "Mallow", "Marten",  "Nutmeg",
    "Otter",    "Peddler",   "Pewter",  "Plover",   "Possum",  "Quarry", "Raven",   "Russet",
    "Saddler",  "Sassafras", "Shingle", "Skillet",  "Sumac",   "Tallow", "Tanner",  "Thimble",
    "Thistle",  "Tinker",    "Vesper",  "Walnut",   "Whistler"};
constexpr const char* kSummitTails[] = {" Peak",  " Knob",  " Mountain", " Hill",
                                        " Butte", " Point", " Dome"};
constexpr const char* kCreekTails[] = {" Creek", " Run", " Branch", " Fork", " Brook"};
constexpr const char* kRivers[kRiverCount] = {"Wendle River", "Little Sorrel River",
                                              "Marlow River"};

/// The lists' lengths have no common factor, so no name repeats before all have been used.
std::string MakeName(std::span<const char* const> heads, std::span<const char* const> tails,
                     size_t number) {
    // Steps of 10 through the heads keep neighbours in the list from sounding alike. Town 3 takes
    // head 30 % 23 = 7 and tail 3 % 8 = 3, "Hollinstead". The number of heads must share no factor
    // with 10 either, or some would not be used.
    return std::string(heads[number * 10 % heads.size()]) + tails[number % tails.size()];
}

double Elevation(Vec point) { return HillCountryAt(point).elevation; }

/// The point of a square grid around `middle` with the lowest cost.
template <typename Cost>
Vec BestAround(Vec middle, double step, int steps, Cost cost) {
    Vec best = middle;
    double lowest = std::numeric_limits<double>::max();
    for (int row = -steps; row <= steps; ++row) {
        for (int column = -steps; column <= steps; ++column) {
            const Vec point = middle + Vec{column * step, row * step};
            // On a tie the first point visited wins, the southernmost and then the westernmost.
            if (const double value = cost(point); value < lowest) {
                lowest = value;
                best = point;
            }
        }
    }
    return best;
}

/// Low for dry, level ground near a valley floor.
double BuildingCost(Vec point) {
    constexpr double kFlooded = 1000;
    double cost = 0;
    const double middle = Elevation(point);
    for (const Vec offset : {Vec{0.3, 0}, Vec{-0.3, 0}, Vec{0, 0.3}, Vec{0, -0.3}}) {
        const Ground ground = HillCountryAt(point + offset);
        cost += std::abs(ground.elevation - middle) + (ground.lakeDepth > 0 ? kFlooded : 0);
    }
    const double height = middle - RiverLevel(point);
    // Cheapest at 12 m above the river: that costs 1.8, while 40 m costs 6 and 10 m costs 1.5 + 24
    // = 25.5.
    return cost + 0.15 * height + 12 * std::max(0.0, 12 - height);
}

void AddTowns(std::vector<Place>& places) {
    constexpr double kTownSpacing = 12.5;
    // Both counts are odd, so the loops run evenly from -8 to 8 and from -3 to 3, with a node in
    // the middle.
    for (int row = -kTownRows / 2; row <= kTownRows / 2; ++row) {
        for (int column = -kTownColumns / 2; column <= kTownColumns / 2; ++column) {
            const bool central = row == 0 && column == 0;
            // Chance moves a node by up to 3.1 km each way and the search by up to 2 km more.
            // Columns are 11.5 km apart, so towns in a row cannot meet or change places.
            const Vec near =
                (Vec{0.92 * column, 1.0 * row} + Jitter(column, row, 50) * 0.5) * kTownSpacing;
            const Vec site = central ? BestAround({0, -0.6}, 0.1, 3, BuildingCost)
                                     : BestAround(near, 0.4, 5, BuildingCost);
            // The towns of the middle column in rows -5, 0 and 5 get rank 2. Of the others, about
            // three in ten get 1.
            const int rank = column == 0 && row % 5 == 0 ? 2 : Random(column, row, 51) < 0.3;
            // The list holds nothing but towns so far, so its size is the number of this one.
            places.push_back({MakeName(kTownHeads, kTownTails, places.size()), PlaceKind::Town,
                              ToSpot(site), rank});
        }
    }
}

void AddSummits(std::vector<Place>& places) {
    constexpr double kCell = 4.4;
    const auto depth = [](Vec point) { return -Elevation(point); };
    size_t count = 0;
    for (double y = kCell / 2 - kNamedExtent.y; y < kNamedExtent.y; y += kCell) {
        for (double x = kCell / 2 - kNamedExtent.x; x < kNamedExtent.x; x += kCell) {
            Vec top = BestAround({x, y}, kCell / 10, 4, depth);
            // Climbs on from the best coarse point in ever smaller steps, from 300 m down to about
            // 5 m.
            for (double step = 0.3; step > 0.005; step *= 0.6)
                top = BestAround(top, step, 1, depth);
            // The climb can leave its cell. Tops within 200 m of the edge or beyond are dropped,
            // so two cells do not name the same summit.
            const bool inCell =
                std::max(std::abs(top.x - x), std::abs(top.y - y)) < kCell / 2 - 0.2;
            // A real summit is the best point of the grid around itself. Anything else is a slope
            // where the climb stopped short.
            if (!inCell || (BestAround(top, 0.2, 2, depth) - top).Length() > 0) continue;
            const int rank = Elevation(top) - RiverLevel(top) > 450;
            places.push_back(
                {MakeName(kWords, kSummitTails, count++), PlaceKind::Summit, ToSpot(top), rank});
        }
    }
}

void AddStreams(std::vector<Place>& places) {
    constexpr int kSmallestNamed = 16;
    int count = 0;
    // Relies on the streams being sorted by size, and on one below the limit to end the loop.
    for (int index = 0; Streams()[index].back().catchment >= kSmallestNamed; ++index) {
        const Stream& stream = Streams()[index];
        const Vec middle = stream[stream.size() * 3 / 5].position;
        // The rivers are named wherever their middle lies, the creeks only within kNamedExtent.
        if (index < std::ssize(kRivers)) {
            places.push_back({kRivers[index], PlaceKind::Stream, ToSpot(middle), 2, index});
        } else if (std::abs(middle.x) < kNamedExtent.x && std::abs(middle.y) < kNamedExtent.y) {
            const int rank = stream.back().catchment > 60;
            places.push_back({MakeName(kWords, kCreekTails, count++), PlaceKind::Stream,
                              ToSpot(middle), rank, index});
        }
    }
}

}  // namespace

const std::vector<Place>& Places() {
    static const std::vector<Place> all = [] {
        std::vector<Place> places;
        AddTowns(places);
        places.push_back({"Looking Glass Lake", PlaceKind::Lake, ToSpot(LakeCentre()), 2});
        AddSummits(places);
        AddStreams(places);
        return places;
    }();
    return all;
}

// 119 / 2 = 59, which is row 8 and column 3 counted from 0, the middle of the lattice.
const Place& CentralTown() { return Places()[kTownColumns * kTownRows / 2]; }

}  // namespace kest::sample
