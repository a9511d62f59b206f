#pragma once

#include <optional>

#include "shell/dialogs/coordinate_locator_base.h"

namespace kest {

/// The Coordinate Locator for latitude and longitude.
class CCoordinateLocatorDlg final : public CCoordinateLocatorBase {
public:
    /// The controls of one angle.
    struct AngleIds {
        int degrees;
        int minutes;
        int seconds;
        int hemisphere;
    };
    static constexpr AngleIds kLatitudeIds{1001, 1003, 1002, 1131};
    static constexpr AngleIds kLongitudeIds{1004, 1005, 1006, 1132};

    CCoordinateLocatorDlg(CKestView& view, CGeoPoint start);

    std::optional<CGeoPoint> GetPosition() const override;

private:
    struct Angle {
        double degrees = 0;
        double minutes = 0;
        double seconds = 0;
        /// South or west: the second entry of its list.
        bool negative = false;
    };

    static Angle Split(double size, bool negative);
    LayoutItem MakeRow(const AngleIds& ids, Angle& angle, int maxDegrees,
                       const QStringList& hemispheres);
    std::optional<double> GetAngle(const AngleIds& ids, int maxDegrees) const;

    Angle m_latitude;
    Angle m_longitude;
};

}  // namespace kest
