#pragma once

#include <QSize>

#include "views/profile/profile_data.h"

namespace kest {

/// The axes and scales that fit a range of a profile into so many pixels. Grid values are in the
/// units that the preferences ask for; everything else is feet and miles.
class ProfileLayout {
public:
    /// The column of the elevation axis.
    static constexpr int kPlotLeft = 48;

    ProfileLayout(const ProfileData& data, const ProfileRange& range, QSize size);

    /// Why there is no room for the plot; null when there is. Nothing else may be asked then.
    const char* Complaint() const;

    /// `miles` count from the start of the range.
    int DistToX(double miles) const;
    int ElevToY(double feet) const;
    int SampleToX(int sample) const;
    /// The nearest sample of the range.
    int XToSample(int x) const;
    int GridElevToY(int value) const;
    int GridDistToX(int steps) const { return DistToX(steps * distStep / m_distFactor); }
    /// The row of the distance axis.
    int PlotBottom() const { return GridElevToY(elevAxisMin); }

    /// With the unit: "1200'" or "366 m".
    QString ElevationText(int feet) const;
    QString GridElevationText(int value) const;
    QString GridDistanceText(int steps) const;
    /// Such as "6.0x".
    QString ExaggerationText() const;
    /// The terrain distance from the start of the range, and the elevation.
    QString SampleText(int sample) const;
    QString GainText() const;

    const ProfileData& data;
    const ProfileRange range;
    const QSize size;

    int elevStep = 0;
    int elevAxisMin = 0;
    int elevAxisMax = 0;
    double distStep = 0;
    int distStepCount = 0;

private:
    void FitElevations();
    void FitDistances();
    int ToDisplayElevation(int feet) const;

    const bool m_meters;
    const double m_elevFactor;
    const double m_distFactor;
    double m_topElev = 0;
    double m_feetPerPixel = 1;
    double m_milesPerPixel = 1;
};

}  // namespace kest
