#include "sampledata/world/hill_country.h"

#include <array>
#include <queue>
#include <tuple>

#include "sampledata/world/noise.h"

namespace kest::sample {
namespace {

// Valleys join the nodes of a jittered triangular lattice.
constexpr double kSpacing = 0.9;
constexpr int kColumns = 141;
constexpr int kRows = 293;
// The middle node sits at the origin.
constexpr int kMiddleColumn = kColumns / 2;
constexpr int kMiddleRow = kRows / 2;
constexpr Vec kOrigin{.x = -kSpacing * kMiddleColumn, .y = -kSpacing * kMiddleRow};
/// How far a valley shapes the land. Every point has one nearer than this.
constexpr double kReach = 1.45 * kSpacing;

constexpr double kLakeSouth = 0.2;
constexpr double kLakeNorth = 8.6;

/// Where a river crosses the line `y`. River 0 feeds the lake.
double RiverX(int river, double y) {
    constexpr double kMiddle[kRiverCount] = {-1.8, -34, 33};
    return kMiddle[river] + 2.6 * std::sin(y / 7.3 + 2.9 + river) +
           8 * std::sin(y / 33 + 2 * river) + 0.5 * std::sin(y / 1.3);
}

/// How steep the land is: about 1 among the high hills north-east of the centre.
double Uplift(Vec point) {
    const double fromMiddle = Vec{point.x / 58, point.y / 120}.Length();
    const double general = (0.52 + 0.4 * Noise(point, 27, 1)) * Ramp(fromMiddle, 1.1, 0.35);
    return 0.12 + std::max(general, 0.0) + 0.55 * Ramp((point - Vec{6, 6}).Length(), 12, 0);
}

/// Bends the lattice's straight valleys: the land at `point` is the lattice's at this offset.
Vec Bend(Vec point) {
    return Vec{Noise(point, 1.15, 2), Noise(point, 1.15, 3)} * 0.23 +
           Vec{Noise(point, 0.34, 4), Noise(point, 0.34, 5)} * 0.05;
}

Vec Unbend(Vec bent) {
    Vec point = bent;
    for (int step = 0; step < 8; ++step) point = Mix(point, bent - Bend(point), 0.7);
    return point;
}

struct Node {
    Vec position;
    int below = -1;  ///< The next node downstream; the node itself at a river's end.
    int above = -1;  ///< Of the nodes that drain into this one, that with the most water.
    int catchment = 1;
    double level = 0;
    double uplift = 0;
    double floorWidth = 0;  ///< From the stream to where the valley's sides begin.
};

class Drainage {
public:
    Drainage() : m_nodes(size_t{kColumns} * kRows), m_valleysNear(m_nodes.size()) {
        PlaceNodes();
        for (int river = 0; river < kRiverCount; ++river) LayRiver(river);
        const size_t riverNodes = m_order.size();
        GrowTributaries();
        for (size_t i = m_order.size(); i-- > 0;) {
            const Node& node = m_nodes[m_order[i]];
            if (node.below != m_order[i]) m_nodes[node.below].catchment += node.catchment;
        }
        FindMainSources();
        for (int pass = 0; pass < 2; ++pass) EaseCorners(riverNodes);
        for (size_t i = 0; i < m_order.size(); ++i) ShapeValley(m_order[i], i < riverNodes);
    }

    /// A blend of what the nearby valleys' sides would be here, in which the nearest prevails.
    double ElevationAt(Vec point) const {
        const Vec bent = point + Bend(point);
        double sum = 0;
        double weights = 1e-12;
        double rise = 0;
        for (const int index : m_valleysNear[CellOf(bent)]) {
            const Node& top = m_nodes[index];
            const Node& bottom = m_nodes[top.below];
            const double t = NearestFraction(bent, top.position, bottom.position);
            const double distance = (bent - Mix(top.position, bottom.position, t)).Length();
            if (distance >= kReach) continue;
            const double fade = 1 - distance / kReach;
            const double side = std::max(0.0, distance - top.floorWidth);
            const double spread = distance * distance + 0.0008;
            const double weight = fade * fade * fade / (spread * std::sqrt(spread));
            sum += weight * Mix(top.level, bottom.level, t);
            rise += weight * top.uplift * 270 * side * side / (side + 0.05);
            weights += weight;
        }
        const double knolls = 0.3 * Noise(point, 0.75, 6) + 0.11 * Noise(point, 0.24, 7);
        return (sum + rise * (1 + knolls)) / weights;
    }

    std::vector<Stream> TraceStreams() const {
        std::vector<Stream> streams;
        for (const int index : m_order) {
            if (m_nodes[index].above >= 0) continue;
            Stream stream = Trace(index);
            if (stream.back().catchment > 1) streams.push_back(std::move(stream));
        }
        std::ranges::stable_sort(streams, std::greater(),
                                 [](const Stream& s) { return s.back().catchment; });
        return streams;
    }

private:
    static int CellOf(Vec point) {
        const Vec cell = (point - kOrigin) * (1 / kSpacing);
        return std::clamp(static_cast<int>(cell.y), 0, kRows - 1) * kColumns +
               std::clamp(static_cast<int>(cell.x), 0, kColumns - 1);
    }

    void PlaceNodes() {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const Vec cell =
                    Vec{column + 0.5 * (row % 2), 1.0 * row} + Jitter(column, row, 8) * 0.62;
                m_nodes[row * kColumns + column].position = kOrigin + cell * kSpacing;
            }
        }
    }

    void LayRiver(int river) {
        for (int row = 0; row < kRows; ++row) {
            const double y = kOrigin.y + row * kSpacing;
            const Vec position{RiverX(river, y), y};
            const int index = CellOf(position + Vec{0.5 * (1 - row % 2), 0.5} * kSpacing);
            m_nodes[index].position = position;
            m_nodes[index].below = row == 0 ? index : m_order.back();
            m_order.push_back(index);
        }
        // The rivers arrive from beyond the lattice, the first being the largest.
        m_nodes[m_order.back()].catchment = river == 0 ? 40000 : 2000;
    }

    /// Spreads outward from the rivers at random speeds; each node drains the way it was reached.
    void GrowTributaries() {
        using Step = std::tuple<double, int, int>;  // time, node, from
        std::priority_queue<Step, std::vector<Step>, std::greater<>> steps;
        const auto spreadFrom = [&](int from, double time) {
            const int column = from % kColumns, row = from / kColumns, shift = row % 2;
            const std::array<int, 2> neighbours[] = {{-1, 0},     {1, 0},         {shift - 1, -1},
                                                     {shift, -1}, {shift - 1, 1}, {shift, 1}};
            for (const auto& [right, up] : neighbours) {
                if (column + right < 0 || column + right >= kColumns || row + up < 0 ||
                    row + up >= kRows)
                    continue;
                const int to = from + up * kColumns + right;
                const double slowness = std::exp(1.5 * Noise(m_nodes[to].position, 5, 9));
                const double luck = Random(from, to, 10);
                steps.emplace(time + slowness * (0.12 + luck * luck), to, from);
            }
        };
        for (const int index : m_order) spreadFrom(index, 3.5 * Random(index, 0, 11));
        while (!steps.empty()) {
            const auto [time, index, from] = steps.top();
            steps.pop();
            if (m_nodes[index].below >= 0) continue;
            m_nodes[index].below = from;
            m_order.push_back(index);
            spreadFrom(index, time);
        }
    }

    void FindMainSources() {
        for (const int index : m_order) {
            if (m_nodes[index].below == index) continue;
            int& above = m_nodes[m_nodes[index].below].above;
            if (above < 0 || m_nodes[index].catchment > m_nodes[above].catchment) above = index;
        }
    }

    void EaseCorners(size_t first) {
        for (size_t i = first; i < m_order.size(); ++i) {
            Node& node = m_nodes[m_order[i]];
            if (node.above < 0) continue;
            const Vec between =
                Mix(m_nodes[node.above].position, m_nodes[node.below].position, 0.5);
            node.position = Mix(node.position, between, 0.3);
        }
    }

    void ShapeValley(int index, bool isRiver) {
        Node& node = m_nodes[index];
        const Node& below = m_nodes[node.below];
        node.uplift = Uplift(node.position);
        node.floorWidth = std::min(0.3, 0.011 * std::sqrt(node.catchment - 1));
        // The more water a stream carries, the gentler its fall.
        const double fall = 125 * node.uplift * std::pow(node.catchment, -0.52);
        node.level = isRiver ? RiverLevel(node.position)
                             : below.level + fall * (node.position - below.position).Length();

        const Vec a = node.position, b = below.position, margin{kReach, kReach};
        const int first = CellOf(Vec{std::min(a.x, b.x), std::min(a.y, b.y)} - margin);
        const int last = CellOf(Vec{std::max(a.x, b.x), std::max(a.y, b.y)} + margin);
        for (int row = first / kColumns; row <= last / kColumns; ++row) {
            for (int column = first % kColumns; column <= last % kColumns; ++column) {
                const Vec middle = kOrigin + Vec{column + 0.5, row + 0.5} * kSpacing;
                const double distance =
                    (middle - Mix(a, b, NearestFraction(middle, a, b))).Length();
                if (distance < kReach + 0.71 * kSpacing)
                    m_valleysNear[row * kColumns + column].push_back(index);
            }
        }
    }

    /// Follows the water from a spring until it joins a larger stream.
    Stream Trace(int index) const {
        constexpr int kPointsPerValley = 12;
        Stream stream;
        for (bool goesOn = true; goesOn; index = m_nodes[index].below) {
            const Node& node = m_nodes[index];
            goesOn = m_nodes[node.below].above == index;
            if (!goesOn && node.catchment == 1) return {{node.position, 1}};
            for (int i = 0; i < kPointsPerValley + (goesOn ? 0 : 1); ++i) {
                const Vec bent =
                    Mix(node.position, m_nodes[node.below].position, 1.0 * i / kPointsPerValley);
                stream.push_back({Unbend(bent), node.catchment});
            }
        }
        return stream;
    }

    std::vector<Node> m_nodes;
    std::vector<int> m_order;                     ///< Every node after the one below it.
    std::vector<std::vector<int>> m_valleysNear;  ///< By cell, the nodes whose valleys reach it.
};

const Drainage& GetDrainage() {
    static const Drainage drainage;
    return drainage;
}

}  // namespace

double HillCountryShare(Vec point) {
    return Ramp(std::abs(point.x), 61, 46) * Ramp(std::abs(point.y), 129, 113);
}

double RiverLevel(Vec point) {
    constexpr double kLakeLevel = 262;
    constexpr double kFall = 0.55;
    return kLakeLevel + kFall * (point.y - std::clamp(point.y, kLakeSouth - 1, kLakeNorth + 1));
}

Vec LakeCentre() {
    const double y = (kLakeSouth + kLakeNorth) / 2;
    return {RiverX(0, y), y};
}

Ground HillCountryAt(Vec point) {
    constexpr double kLakeRadius = (kLakeNorth - kLakeSouth) / 2;
    constexpr double kHollowDepth = 105;
    static const Vec lake = LakeCentre();

    // The main valley opens out at the centre, which makes room for a town.
    const double flattening = 0.88 * Ramp((point - Vec{-0.5, -0.6}).Length(), 3.6, 0.7);
    const double elevation = Mix(GetDrainage().ElevationAt(point), RiverLevel(point), flattening);

    // The lake fills a hollow pressed into that valley, and so reaches up the side valleys.
    const double hollow =
        kHollowDepth * Ramp((point - lake).Length(), kLakeRadius, kLakeRadius / 3);
    const double aboveRiver = std::max(0.0, elevation - RiverLevel(point));
    return {elevation - std::min(hollow, aboveRiver), hollow - aboveRiver - 2};
}

const std::vector<Stream>& Streams() {
    static const std::vector<Stream> streams = GetDrainage().TraceStreams();
    return streams;
}

}  // namespace kest::sample
