/*
 * Lays out highways, country roads, trails and town streets over the terrain. A Surveyor searches
 * a grid for ways that avoid steep and wet ground, and remembers what it has built so that later
 * ways join earlier ones. Roads() runs the steps once: country roads link the towns of Places()
 * first, because each trail starts at the nearest of them, and streets are added last.
 */
#include "sampledata/world/roads.h"

#include <map>
#include <queue>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "sampledata/world/hill_country.h"
#include "sampledata/world/noise.h"
#include "sampledata/world/places.h"

namespace kest::sample {
namespace {

/// Finds ways over a square grid that trade length against steepness.
class Surveyor {
public:
    /// `grade` is the rise in metres per kilometre that doubles the cost of a step.
    Surveyor(double step, double grade) : m_step(step), m_grade(grade) {}

    // Searches from `to` towards `from`, because Search() returns its way backwards. The ends are
    // then moved from their grid points to the exact spots. Each smoothing pass doubles the number
    // of points, so three make eight times as many.
    Line FindWay(Spot from, Spot to) {
        std::vector<Vec> way = Search(CellOf(to), CellOf(from));
        way.front() = ToPlane(from);
        way.back() = ToPlane(to);
        for (int pass = 0; pass < 3; ++pass) way = CutCorners(way);
        Line line;
        for (const Vec point : way) line.push_back(ToSpot(point));
        return line;
    }

private:
    using Cell = int;
    // A cell packs row and column into one int, each shifted by 4096 to stay positive: column 2 of
    // row 1 is 4097 * 8192 + 4098. Columns beyond that range would run into the next row, so a
    // step of 0.07 km reaches about 286 km from the centre.
    static constexpr int kWidth = 1 << 13;

    struct Site {
        Ground ground;
        bool hasWay = false;  ///< Later ways like to share it.
        // Comparing this with m_search spares clearing the sites between searches.
        int search = 0;       ///< The last search that reached it.
        Cell from = 0;
    };

    Cell CellOf(Spot spot) const {
        const Vec cell = ToPlane(spot) * (1 / m_step);
        return static_cast<int>(std::lround(cell.y) + kWidth / 2) * kWidth +
               static_cast<int>(std::lround(cell.x)) + kWidth / 2;
    }
    Vec PointOf(Cell cell) const {
        const int column = cell % kWidth - kWidth / 2;
        const int row = cell / kWidth - kWidth / 2;
        return {column * m_step, row * m_step};
    }
    Site& SiteOf(Cell cell) {
        // The ground is worked out once per cell and kept for later searches. References to sites
        // stay valid when the map grows, which Search() needs, as it holds one while adding
        // neighbours.
        const auto [entry, isNew] = m_sites.try_emplace(cell);
        if (isNew) entry->second.ground = HillCountryAt(PointOf(cell));
        return entry->second;
    }

    double StepCost(const Site& from, const Site& to, double length) const {
        constexpr double kShore = -12;
        // Squared below, so climbs and descents cost the same. At a grade of 60, a rise of 18 m
        // over 0.3 km gives a steepness of 1 and doubles the cost to 0.6.
        const double steepness = (to.ground.elevation - from.ground.elevation) / length / m_grade;
        const bool wet = to.ground.lakeDepth > kShore;
        // Shore ground costs a little more than twice as much as dry level ground, and open water
        // about 200 times, so a way enters the lake only if a detour would be far worse.
        const double wetness = !wet ? 0 : to.ground.lakeDepth > 0 ? 200 : 1.2;
        return length * (1 + steepness * steepness + wetness) * (to.hasWay ? 0.6 : 1);
    }

    /// The way back from `goal` to `start`.
    std::vector<Vec> Search(Cell start, Cell goal) {
        constexpr double kHaste = 1.35;  // gives up the very best way for a much shorter search
        using Step = std::tuple<double, double, Cell, Cell>;  // estimate, cost, cell, from
        // The lowest estimate comes out first. Ties go by cost and cell number, which keeps the
        // result the same in every run.
        std::priority_queue<Step, std::vector<Step>, std::greater<>> steps;
        ++m_search;
        for (steps.emplace(0, 0, start, start); SiteOf(goal).search != m_search;) {
            // Copied, since pop() destroys the entry.
            const auto [estimate, cost, cell, from] = steps.top();
            steps.pop();
            Site& site = SiteOf(cell);
            // A cell can wait in the queue several times. The first entry to come out settles it,
            // and the rest are skipped.
            if (std::exchange(site.search, m_search) == m_search) continue;
            site.from = from;
            for (const int offset :
                 {1, -1, kWidth, -kWidth, kWidth + 1, kWidth - 1, 1 - kWidth, -1 - kWidth}) {
                const Cell next = cell + offset;
                const Site& nextSite = SiteOf(next);
                if (nextSite.search == m_search) continue;
                const double total =
                    cost + StepCost(site, nextSite, (PointOf(next) - PointOf(cell)).Length());
                // Weighing the remaining distance by more than the 1 that dry level ground costs
                // draws the search towards the goal.
                steps.emplace(total + kHaste * (PointOf(goal) - PointOf(next)).Length(), total,
                              next, cell);
            }
        }
        std::vector<Vec> way{PointOf(goal)};
        Cell cell = goal;
        // Runs at least once, so even a way within a single cell has two points and FindWay() can
        // set both ends.
        do {
            SiteOf(cell).hasWay = true;
            cell = SiteOf(cell).from;
            way.push_back(PointOf(cell));
        } while (cell != start);
        return way;
    }

    // Replaces each corner by points a quarter of the way along the edges beside it. The ends
    // stay, so roads still meet in their towns.
    static std::vector<Vec> CutCorners(const std::vector<Vec>& way) {
        std::vector<Vec> rounded{way.front()};
        for (size_t i = 1; i < way.size(); ++i) {
            rounded.push_back(Mix(way[i - 1], way[i], 0.25));
            rounded.push_back(Mix(way[i - 1], way[i], 0.75));
        }
        rounded.push_back(way.back());
        return rounded;
    }

    double m_step;
    double m_grade;
    int m_search = 0;
    std::unordered_map<Cell, Site> m_sites;
};

/// Each town gets a road to its neighbour towards one of the two highways, and some get both.
void AddCountryRoads(std::vector<Road>& roads) {
    Surveyor surveyor(0.3, 60);
    const auto connect = [&](const Place& from, int to, const char* highway) {
        roads.push_back({highway ? highway : from.name + " Road",
                         highway ? RoadKind::Highway : RoadKind::Road,
                         surveyor.FindWay(from.spot, Places()[to].spot)});
    };
    for (int town = 0; town < kTownColumns * kTownRows; ++town) {
        // Undoes the order of Places(): town 0 is three columns west and eight rows south of the
        // middle.
        const int east = town % kTownColumns - kTownColumns / 2;
        const int north = town / kTownColumns - kTownRows / 2;
        const double luck = Random(town, 0, 60);
        // A luck of 0.75 or more passes the second test and one of 0.35 or less passes this one,
        // so no town is left without a road. In between, about four in ten, it gets both.
        if (east != 0 && (north == 0 || luck < 0.75)) {
            connect(Places()[town], town + (east < 0 ? 1 : -1),
                    north == 0 ? "Highway 412" : nullptr);
        }
        if (north != 0 && (east == 0 || luck > 0.35)) {
            connect(Places()[town], town + (north < 0 ? 1 : -1) * kTownColumns,
                    east == 0 ? "Highway 87" : nullptr);
        }
    }
}

void AddStreets(const Place& town, std::vector<Road>& roads) {
    constexpr double kBlock = 0.15;
    constexpr const char* kNames[2][9] = {
        {"Ash", "Birch", "Cedar", "Mill", "Main", "Church", "Elm", "Maple", "Oak"},
        {"First", "Second", "Third", "Fourth", "Central", "Sixth", "Seventh", "Eighth", "Ninth"}};
    const Vec middle = ToPlane(town.spot);
    // 2 to 4 for ranks 0 to 2. The street numbers then run to 3 either side at most, which stays
    // within the nine names; number 0 is Main Street or Central Avenue.
    const int blocks = 2 + town.rank;
    const double angle = 0.6 * Noise(middle, 1, 61);
    const Vec axes[2] = {Vec{std::cos(angle), std::sin(angle)} * kBlock,
                         Vec{-std::sin(angle), std::cos(angle)} * kBlock};

    for (const int axis : {0, 1}) {
        for (int street = -blocks + 1; street < blocks; ++street) {
            Road road{kNames[axis][street + 4] + std::string(axis ? " Avenue" : " Street"),
                      RoadKind::Street};
            // Outer streets are shorter, which rounds off the town: with 4 blocks, streets 0 to 3
            // reach 4, 4, 3 and 3 crossings out.
            const int reach = blocks - std::abs(street) / 2;
            for (int crossing = -reach; crossing <= reach; ++crossing) {
                const Vec point = middle + axes[axis] * crossing + axes[1 - axis] * street;
                // Crossings in the lake are left out, and a street needs two dry ones to be kept.
                if (HillCountryAt(point).lakeDepth < 0) road.line.push_back(ToSpot(point));
            }
            if (road.line.size() > 1) roads.push_back(std::move(road));
        }
    }
}

/// The point of a highway or road that is nearest to `spot`.
Spot Trailhead(const std::vector<Road>& roads, Spot spot) {
    // Sorted by distance, so the first entry is the nearest. There must be a highway or road in
    // the list already, which is why AddCountryRoads() runs before AddTrails().
    std::map<double, Spot> candidates;
    const auto distance = [target = ToPlane(spot)](Spot other) {
        return (ToPlane(other) - target).Length();
    };
    for (const Road& road : roads) {
        if (road.kind != RoadKind::Highway && road.kind != RoadKind::Road) continue;
        const Spot nearest = std::ranges::min(road.line, {}, distance);
        candidates[distance(nearest)] = nearest;
    }
    return candidates.begin()->second;
}

void AddTrails(std::vector<Road>& roads) {
    constexpr Vec kExtent{11, 13.5};
    // A finer grid than for roads, and more than twice the grade, so trails may climb steeply. One
    // surveyor serves them all, which lets trails to neighbouring summits share their lower part.
    Surveyor surveyor(0.07, 130);
    for (const Place& summit : Places()) {
        const Vec top = ToPlane(summit.spot);
        if (summit.kind != PlaceKind::Summit || std::abs(top.x) > kExtent.x ||
            std::abs(top.y) > kExtent.y)
            continue;
        roads.push_back({summit.name + " Trail", RoadKind::Trail,
                         surveyor.FindWay(Trailhead(roads, summit.spot), summit.spot)});
    }
}

}  // namespace

const std::vector<Road>& Roads() {
    static const std::vector<Road> all = [] {
        std::vector<Road> roads;
        AddCountryRoads(roads);
        AddTrails(roads);
        for (const Place& place : Places()) {
            if (place.kind == PlaceKind::Town) AddStreets(place, roads);
        }
        return roads;
    }();
    return all;
}

}  // namespace kest::sample
