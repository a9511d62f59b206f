#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "geo/geo_point.h"
#include "platform/ui/form.h"

namespace kest {

/// The rows of a form in which a search's centre is typed, in the user's coordinate format and
/// datum.
class CSearchCenterForm {
public:
    enum ControlId {
        kIdLatDegrees = 1001,
        kIdLatSeconds,
        kIdLatMinutes,
        kIdLonDegrees,
        kIdLonMinutes,
        kIdLonSeconds,
        kIdZone = 1020,
        kIdEasting,
        kIdNorthing,
        kIdLatSide = 1131,
        kIdLonSide,
        kIdUtmSide = 1384,
    };
    using Rows = std::vector<std::pair<QString, LayoutItem>>;

    explicit CSearchCenterForm(Form& form) : m_form(form) {}

    /// Makes the controls. Call it once.
    Rows MakeRows();
    /// Fills the fields, which the form then shows.
    void SetCenter(CGeoPoint center);
    /// From the fields. Nothing, after a word to the user, when one is out of range.
    std::optional<CGeoPoint> ReadCenter() const;

private:
    struct AngleControls;
    struct Angle {
        QString degrees;
        QString minutes;
        QString seconds;
        int side = 0;  ///< 0 for north and for west.
    };

    static Angle FormatAngle(double degrees, bool otherSide);
    LayoutItem MakeAngleRow(Angle& angle, const AngleControls& controls);
    QLineEdit* MakeEdit(int id, QString& field, int digits);
    std::optional<double> ReadAngle(const Angle& angle, const AngleControls& controls) const;
    std::optional<CGeoPoint> ReadUtm() const;
    bool Refuse(int id, const char* what, int minimum, int maximum) const;

    static const AngleControls kLatitude;
    static const AngleControls kLongitude;

    Form& m_form;
    Angle m_latitude;
    Angle m_longitude;
    QString m_zone;
    QString m_easting;
    QString m_northing;
    bool m_south = false;
};

}  // namespace kest
