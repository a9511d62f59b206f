/*
 * Walks a line of points at even spacing, asks for the elevation at each stop and builds the
 * profile from the answers. Run() adds the first point, then the stops within each piece, and
 * finally the end of the line. AddSample keeps the running terrain distance and passes each sample
 * to the waypoint capture, which delivers the marks at the end. If the user stops midway, the
 * result is empty.
 */
#include "views/profile/profile_sampler.h"

#include <cmath>
#include <utility>

#include "geo/distance.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/status.h"

namespace kest {
namespace {

// About 37,900 miles, more than the way around the Earth.
constexpr uint32_t kLongestPieceFeet = 200'000'000;
// Anything lower counts as missing, so the value for no elevation has to lie below this.
constexpr int kLowestElevation = -999;
constexpr int kSamplesPerProgressStep = 10;
constexpr int kTerrainUnitsPerMile = 10000;

class Sampler {
public:
    // The progress total counts one step for the start and one for every ten samples: 52,800 feet
    // at 20 points per mile make 21.
    Sampler(int pointsPerMile, int64_t lengthFeet, const ElevationSource& elevationAt,
            std::vector<NamedPoint> waypoints)
        : m_data{pointsPerMile},
          m_elevationAt(elevationAt),
          m_capture(std::move(waypoints), pointsPerMile),
          m_progress(kCollectingElevations,
                     ClampToInt32(
                         lengthFeet * pointsPerMile / kFeetPerMile / kSamplesPerProgressStep + 1)) {
        m_progress.Step();
    }

    ProfileData Run(std::span<const CGeoPoint> line) {
        if (!AddSample(line.front(), 0)) return {};
        for (size_t i = 1; i < line.size(); ++i) {
            if (!SamplePiece(line[i - 1], line[i])) return {};
        }
        // Cancel here keeps the line whole: the end takes the elevation before it.
        AddSample(line.back(), m_data.lengthMiles - m_data.MilesAt(m_data.Count()),
                  GapAnswer::kKeepPrevious);
        m_data.marks = m_capture.Finish();
        // A member is not moved on return by itself; without std::move all samples would be
        // copied.
        return std::move(m_data);
    }

private:
    bool SamplePiece(CGeoPoint from, CGeoPoint to) {
        const double miles = double{1} * GetDistanceFeet(from, to) / kFeetPerMile;
        m_data.lengthMiles += miles;
        // The spacing carries over from piece to piece. At 10 points per mile, a piece of 0.25
        // miles takes stops at 0.1 and 0.2, and the next piece has its first stop 0.05 miles in. A
        // piece of no length adds nothing to the total, so the loop is not entered and nothing is
        // divided by zero.
        for (double rest; (rest = m_data.lengthMiles - m_data.MilesAt(m_data.Count() + 1)) >= 0;) {
            // Measured back from `to`: rest / miles is the share of the piece still ahead.
            const CGeoPoint point(to.x + RoundToLong(from.DeltaX(to) * rest / miles),
                                  to.y + RoundToLong(from.DeltaY(to) * rest / miles));
            if (!AddSample(point, 1.0 / m_data.pointsPerMile) || UserStops()) return false;
            if (m_data.Count() % kSamplesPerProgressStep == 0) m_progress.Step();
        }
        return true;
    }

    /// What a refusal to go on over missing elevations does.
    enum class GapAnswer { kStop, kKeepPrevious };

    bool AddSample(CGeoPoint point, double stepMiles, GapAnswer onRefusal = GapAnswer::kStop) {
        const int previous = m_data.IsEmpty() ? 0 : m_data.samples.back().feet;
        int feet = m_elevationAt(point);
        if (feet < kLowestElevation) {
            // The question comes first, so it is asked at the end of the line too, where a refusal
            // is then overruled.
            if (!AcceptsGaps() && onRefusal == GapAnswer::kStop) return false;
            feet = previous;
        }
        // The slope by Pythagoras: rising 528 feet over 0.1 miles adds 0.1414 miles, stored as
        // 1414. The first sample has nothing to rise from.
        if (!m_data.IsEmpty())
            m_terrainMiles += std::hypot(double{1} * (feet - previous) / kFeetPerMile, stepMiles);
        m_data.samples.push_back(
            {point, feet, SaturateTo<int>(m_terrainMiles * kTerrainUnitsPerMile)});
        // Called after the push, so sample numbers start at 1.
        m_capture.Visit(point, m_data.Count());
        return true;
    }

    bool AcceptsGaps() {
        m_gapsAccepted =
            m_gapsAccepted || AskOkCancel("Some elevation data does not exist. Continue anyway?",
                                          kWarningCaption, Icon::Error);
        return m_gapsAccepted;
    }

    static bool UserStops() {
        return CheckForUserInput() && !AskOkCancel("Profile has not been completed. Continue?",
                                                   kWarningCaption, Icon::Warning);
    }

    ProfileData m_data;
    const ElevationSource& m_elevationAt;
    WaypointCapture m_capture;
    ScopedProgress m_progress;
    double m_terrainMiles = 0;
    bool m_gapsAccepted = false;
};

}  // namespace

int64_t MeasureProfileLine(std::span<const CGeoPoint> line) {
    // Eleven pieces of the greatest length would already overflow 32 bits.
    int64_t length = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const uint32_t feet = GetDistanceFeet(line[i - 1], line[i]);
        if (feet > kLongestPieceFeet) return 0;
        length += feet;
    }
    return length;
}

ProfileData SampleProfile(std::span<const CGeoPoint> line, int pointsPerMile,
                          const ElevationSource& elevationAt, std::vector<NamedPoint> waypoints) {
    return Sampler(pointsPerMile, MeasureProfileLine(line), elevationAt, std::move(waypoints))
        .Run(line);
}

}  // namespace kest
