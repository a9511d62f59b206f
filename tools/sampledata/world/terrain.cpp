/*
 * Computes the height of the ground and the woodland at a spot by adding up formulas. GroundAt
 * joins the parts: it takes the hill country's own ground, the continent's, or a blend of the two
 * by HillCountryShare. The continent is a smooth base, raised by the uplands near the point, plus
 * ridged noise scaled by how rugged those uplands are. ElevationAt lays the sea over this, while
 * WoodlandAt relies on a height that its caller passes in.
 */
#include "sampledata/world/terrain.h"

#include "sampledata/world/hill_country.h"
#include "sampledata/world/noise.h"
#include "sampledata/world/outlines.h"

namespace kest::sample {
namespace {

/// A long rise in the land, highest along the line between two spots.
struct Upland {
    Spot from;
    Spot to;
    double halfWidth;  ///< Kilometres to where it has faded away.
    double height;     ///< Metres that it adds.
    double peaks;      ///< Metres between its valleys and its peaks.
};

// Spots are longitude, then latitude. Overlapping rows add up. A height of 0 adds relief alone,
// and two nearly equal spots make a round dome.
constexpr Upland kUplands[] = {
    {{-111, 47}, {-106, 31}, 1200, 1350, 160},  // the high plains and the basins of the west
    {{-117, 41}, {-116, 37}, 420, 250, 1000},
    {{-115, 48}, {-110, 44}, 330, 250, 1400},
    {{-106.5, 41}, {-106.5, 36.5}, 240, 850, 1400},
    {{-111.5, 41}, {-112, 37.5}, 140, 400, 900},
    {{-112, 35}, {-108, 33}, 170, 200, 800},
    {{-121.3, 49.5}, {-122.3, 41}, 150, 500, 1400},
    {{-120.5, 39.5}, {-118.3, 36.2}, 120, 1100, 1400},
    {{-123.7, 47.5}, {-123.4, 39.5}, 80, 0, 700},
    {{-121.5, 36.5}, {-116, 33}, 90, 100, 800},
    {{-103.9, 44.3}, {-103.6, 43.7}, 90, 250, 600},
    {{-108, 29}, {-99, 19}, 350, 800, 900},
    {{-118, 52}, {-135, 62}, 620, 700, 1400},
    {{-84.5, 34.9}, {-79.5, 38.5}, 230, 380, 650},
    {{-79, 39.5}, {-74.5, 42.3}, 220, 220, 380},
    {{-74, 44}, {-69.5, 45.5}, 170, 150, 600},
    {{-94, 35.5}, {-91, 37.3}, 170, 100, 260},
    {{-140, 60.8}, {-149, 62.5}, 260, 500, 2000},
    {{-151, 63}, {-156, 58.5}, 170, 400, 1900},
    {{-160, 68}, {-143, 68.8}, 170, 400, 1200},
    {{-160, 64}, {-143, 65}, 330, 60, 450},
    {{-155.47, 19.82}, {-155.48, 19.81}, 46, 3100, 150},
    {{-155.58, 19.5}, {-155.62, 19.42}, 58, 3500, 100},
    {{-156.25, 20.71}, {-156.2, 20.72}, 24, 2500, 300},
    {{-156.59, 20.89}, {-156.6, 20.9}, 13, 1000, 500},
    {{-158.15, 21.5}, {-157.8, 21.38}, 22, 200, 700},
    {{-159.5, 22.07}, {-159.58, 22.1}, 28, 900, 700},
};

/// Crests and valleys, from 0 to about 1.
double Ruggedness(Vec point, double detail) {
    // In kilometres. Without a limit from `detail`, the sizes run 130, 65, 32.5, 16.25, 8.125 and
    // 4.0625, and their six weights add up to about 1.
    constexpr double kLargest = 130, kSmallest = 3.5;
    double sum = 0;
    double weight = 0.42;
    int seed = 20;
    // A detail of 10 stops after 16.25. Each size keeps its own seed, so the large landforms stay
    // in place at any detail.
    for (double size = kLargest; size > std::max(kSmallest, detail); size *= 0.5, weight *= 0.6) {
        // Ridges run where the noise crosses zero, and squaring narrows them.
        const double crest = 1 - std::abs(Noise(point, size, ++seed));
        sum += weight * crest * crest;
    }
    return sum;
}

double ContinentAt(Vec point, double detail) {
    double base = 20 + 170 * Ramp((point - ToPlane({-93, 46})).Length(), 1900, 700);
    double peaks = 110;
    for (const Upland& upland : kUplands) {
        const Vec from = ToPlane(upland.from);
        const Vec to = ToPlane(upland.to);
        // Beyond this box the share would be 0, so skipping the upland only saves work.
        if (point.x < std::min(from.x, to.x) - upland.halfWidth ||
            point.x > std::max(from.x, to.x) + upland.halfWidth ||
            point.y < std::min(from.y, to.y) - upland.halfWidth ||
            point.y > std::max(from.y, to.y) + upland.halfWidth) {
            continue;
        }
        const double distance = (point - Mix(from, to, NearestFraction(point, from, to))).Length();
        const double share = Ramp(distance, upland.halfWidth, 0);
        base += share * upland.height;
        peaks += share * upland.peaks;
    }
    return base + peaks * Ruggedness(point, detail);
}

}  // namespace

Ground GroundAt(Spot spot, double detail) {
    const Vec point = ToPlane(spot);
    const double share = HillCountryShare(point);
    // The lake depth keeps its default of -1 here, which means no lake.
    if (share <= 0) return {ContinentAt(point, detail)};
    Ground ground = HillCountryAt(point);
    // Only the elevation is blended; the lake depth stays that of the hill country.
    if (share < 1) ground.elevation = Mix(ContinentAt(point, detail), ground.elevation, share);
    return ground;
}

double ElevationAt(Spot spot) { return IsLand(spot) ? GroundAt(spot).elevation : 0; }

double WoodlandAt(Spot spot, double elevation) {
    const Vec point = ToPlane(spot);
    // Valley floors are farmed, and the highest tops are bare.
    const double height = elevation - RiverLevel(point);
    // Comes to -0.8 up to 10 m above the river, 0.15 from 110 to 380 m, and -0.95 from 620 m, so
    // the noise decides mainly in between.
    const double belt = 0.95 * Ramp(height, 10, 110) - 1.1 * Ramp(height, 380, 620) - 0.8;
    return belt + 0.6 * Noise(point, 2.6, 40) + 0.3 * Noise(point, 0.8, 41) +
           0.13 * Noise(point, 0.22, 42);
}

}  // namespace kest::sample
