/*
 * Fits a stretch of a profile into a pixel size once, in the constructor, and afterwards answers
 * pixel positions and label texts from the scales found. Each fitting method walks its table of
 * steps upwards and stops at the first whose rows or columns are large enough to label. When the
 * size is too small the step stays 0, which Complaint() reports. Ask it first, because the
 * conversions would then rest on default scales that fit nothing.
 */
#include "views/profile/profile_layout.h"

#include <algorithm>
#include <span>

#include "document/position_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr double kMetersPerFoot = 0.304801;
constexpr double kKilometersPerMile = 1.609349;

constexpr int kElevSteps[] = {10, 25, 50, 100, 200, 500, 1000, 5000, 10000, 20000, 30000};
constexpr double kDistSteps[] = {0.1, 0.25, 0.5, 1, 2, 5, 10, 25, 50, 100, 200, 500, 1000};

// In pixels.
constexpr int kBelowPlot = 35;
constexpr int kAbovePlot = 8;
constexpr int kNameRow = 12;
constexpr int kRightOfPlot = 8;
constexpr int kLeastRowHeight = 16;
constexpr int kLeastColumnWidth = 48;

}  // namespace

// m_elevFactor is computed from m_meters, so the declaration order of these members matters.
// `data` is kept by reference and must outlive the layout.
ProfileLayout::ProfileLayout(const ProfileData& data, const ProfileRange& range, QSize size)
    : data(data),
      range(range),
      size(size),
      m_meters(Prefs().ElevationFormat != 0),
      m_elevFactor(m_meters ? kMetersPerFoot : 1),
      m_distFactor(IsMetric(GetDisplayDistanceUnit()) ? kKilometersPerMile : 1) {
    FitElevations();
    FitDistances();
}

void ProfileLayout::FitElevations() {
    const int usable =
        size.height() - kBelowPlot - kAbovePlot - (data.marks.empty() ? 0 : kNameRow);
    if (usable < kLeastRowHeight) return;

    int rowHeight = 0;
    // In feet the steps start at 25. For 1210 to 1890 feet and 157 usable pixels, steps 25 and 50
    // give rows of 5 and 11 pixels; step 100 gives 7 rows of 22, from 1200 to 1900, and is taken.
    // If none is roomy enough, the last step stands.
    for (const int step : std::span(kElevSteps).subspan(m_meters ? 0 : 1)) {
        const auto stepsIn = [&](int feet) { return static_cast<int>(feet * m_elevFactor / step); };
        elevStep = step;
        // The cast rounds toward zero, so a negative lowest point needs one more step to lie above
        // the axis minimum.
        elevAxisMin = (stepsIn(range.lowest) - (range.lowest < 0 ? 1 : 0)) * step;
        // Taking 1 off stops a highest point of exactly 1900 from opening an empty row above 1900.
        elevAxisMax =
            (stepsIn(std::max(range.lowest, range.highest - 1)) + (range.highest < 0 ? 0 : 1)) *
            step;
        rowHeight = usable / std::max(1, (elevAxisMax - elevAxisMin) / step);
        if (rowHeight >= kLeastRowHeight) break;
    }
    m_feetPerPixel = elevStep / m_elevFactor / std::max(1, rowHeight);
    // The elevation at y = 0, chosen so that elevAxisMin lands kBelowPlot pixels above the lower
    // edge.
    m_topElev = (size.height() - kBelowPlot) * m_feetPerPixel + elevAxisMin / m_elevFactor;
}

void ProfileLayout::FitDistances() {
    const int usable = size.width() - kPlotLeft - kRightOfPlot;
    if (usable < kLeastColumnWidth) return;

    for (const double step : kDistSteps) {
        distStep = step;
        // Without the 0.001, 10 miles in steps of 2 would get 6 columns instead of 5.
        distStepCount = static_cast<int>((range.Miles() * m_distFactor - 0.001) / step) + 1;
        if (usable / distStepCount >= kLeastColumnWidth) break;
    }
    m_milesPerPixel = distStep / m_distFactor / std::max(1, usable / distStepCount);
}

const char* ProfileLayout::Complaint() const {
    if (distStep == 0) return "Too Narrow.";
    return elevStep == 0 ? "Too Short." : nullptr;
}

int ProfileLayout::DistToX(double miles) const {
    return kPlotLeft + SaturateTo<int16_t>(miles / m_milesPerPixel + 0.5);
}

int ProfileLayout::ElevToY(double feet) const {
    return SaturateTo<int16_t>((m_topElev - feet) / m_feetPerPixel + 0.5);
}

int ProfileLayout::SampleToX(int sample) const {
    // The last sample may follow a shorter interval than the others, so its nominal distance can
    // exceed the range; the cap draws it at the true end.
    return DistToX(std::min(data.MilesAt(sample), range.endMiles) - range.startMiles);
}

int ProfileLayout::XToSample(int x) const {
    const double miles = range.startMiles + m_milesPerPixel * std::max(x - kPlotLeft, 0);
    return std::min(range.last, RoundToInt(miles * data.pointsPerMile) + 1);
}

int ProfileLayout::GridElevToY(int value) const {
    return ElevToY(RoundToInt(value / m_elevFactor));
}

int ProfileLayout::ToDisplayElevation(int feet) const { return RoundToInt(feet * m_elevFactor); }

QString ProfileLayout::ElevationText(int feet) const {
    return GridElevationText(ToDisplayElevation(feet));
}

QString ProfileLayout::GridElevationText(int value) const {
    return QString::number(value) + (m_meters ? " m" : "'");
}

QString ProfileLayout::GridDistanceText(int steps) const {
    if (steps == 0) {
        // The blanks keep it clear of the exaggeration.
        return "      0 " + FormatUserDistance(0, UnitSuffix::kShort).section(' ', -1);
    }
    const double feetPerUnit =
        IsMetric(GetDisplayDistanceUnit()) ? 1000 * kFeetPerMeter : kFeetPerMile;
    return FormatUserDistance(SaturateTo<uint32_t>(steps * distStep * feetPerUnit + 1e-6),
                              UnitSuffix::kShort);
}

QString ProfileLayout::ExaggerationText() const {
    // Feet per pixel across, divided by feet per pixel upwards: 120 over 4.545 gives 264 tenths,
    // shown as "26.4x".
    const int tenths = RoundToInt(10 * m_milesPerPixel * kFeetPerMile / m_feetPerPixel);
    return QString("%1.%2x").arg(tenths / 10).arg(tenths % 10);
}

QString ProfileLayout::SampleText(int sample) const {
    // Negative when the selected sample lies before a magnified range. The 64 bits are needed
    // because the product with kFeetPerMile passes 32 bits beyond about 40 miles.
    const int64_t distance =
        data.Sample(sample).terrainDistance - data.Sample(range.first).terrainDistance;
    return (distance < 0 ? "-" : "") +
           FormatUserDistance(std::abs(distance) * kFeetPerMile / 10000, UnitSuffix::kShort) +
           ", " + ElevationText(data.Sample(sample).feet);
}

QString ProfileLayout::GainText() const {
    QString text = QString("Gain: +%1%5 -%2%5 = %3%4%5")
                       .arg(ToDisplayElevation(range.climb))
                       .arg(ToDisplayElevation(range.descent))
                       .arg(range.climb >= range.descent ? "+" : "")
                       .arg(ToDisplayElevation(range.climb - range.descent))
                       .arg(m_meters ? "m" : "'");
    if (range.isMagnified) {
        const double run = range.Miles() * kFeetPerMile;
        // Climb and descent both count as steepness: 500 up and 300 down over 10560 feet make 8%.
        text += QString("   Avg. Grade: %1%")
                    .arg(run > 0 ? RoundToInt((range.climb + range.descent) * 100 / run) : 0);
    }
    return text;
}

}  // namespace kest
