/*
 * Turns the split values of one text line into a GpsRecord, guided by the field that each column
 * is said to hold. Read wraps the values in a Line, which looks them up by field, parses them and
 * checks their range. The position is read first, because without one there is no record; its
 * refusal writes the reason straight into the caller's string. A Line keeps references to the
 * columns, the values and that string, so it must not outlive the call that made it.
 */
#include "transfer/text/text_columns.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>

#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/utm.h"
#include "transfer/text/field_text.h"

namespace kest {
namespace {

constexpr int kUtmZones = 60;
constexpr double kMaxEasting = 1'000'000;
constexpr double kMaxNorthing = 10'000'000;

bool HasAll(const TextColumns& columns, std::initializer_list<TextField> wanted) {
    return std::ranges::all_of(
        wanted, [&](TextField field) { return std::ranges::count(columns.fields, field) > 0; });
}

bool HasAngles(const TextColumns& columns) {
    return HasAll(columns, {TextField::Latitude, TextField::Longitude});
}

/// The values of one line, by what they stand for.
class Line {
public:
    Line(const TextColumns& columns, const QStringList& values, QString& reason)
        : m_columns(columns), m_values(values), m_reason(reason) {}

    // Gives an empty string both for a field that has no column and for a column past the end of a
    // short line, as QStringList::value returns a default there. If two columns hold the same
    // field, the first one counts.
    QString operator[](TextField field) const {
        const auto found = std::ranges::find(m_columns.fields, field);
        if (found == m_columns.fields.end()) return {};
        return m_values.value(found - m_columns.fields.begin());
    }

    std::optional<CGeoPoint> ReadAngles() const {
        const auto latitude = ParseLatitudeField((*this)[TextField::Latitude]);
        if (!latitude) return Refuse(TextField::Latitude, "latitude");
        const auto longitude = ParseLongitudeField((*this)[TextField::Longitude]);
        if (!longitude) return Refuse(TextField::Longitude, "longitude");

        // FromDegrees takes the longitude first, the reverse of the order in which the values are
        // read.
        CGeoPoint point = CGeoPoint::FromDegrees(*longitude, *latitude);
        if (!m_columns.nad83) GetDatumShifter().ShiftPoint(point, DatumShift::kToNad83);
        return point;
    }

    std::optional<CGeoPoint> ReadUtm() const {
        static const QRegularExpression kZone("^([0-9]{1,2}) ?([C-X]?)$");
        // Accepts "13", "13S" and "13 s", the last because of toUpper. Without a match captured(1)
        // is empty and toInt gives 0, which the range check below refuses.
        const auto zone = kZone.match((*this)[TextField::UtmZone].toUpper());
        UtmPoint utm;
        utm.zone = zone.captured(1).toInt();
        if (utm.zone < 1 || utm.zone > kUtmZones) return Refuse(TextField::UtmZone, "UTM zone");
        if (zone.capturedLength(2) > 0) utm.band = zone.captured(2)[0].toLatin1();

        // The -1 sends a missing or unreadable number into the same refusal as one out of range.
        utm.easting = ParseMeasureField((*this)[TextField::UtmEasting]).value_or(-1);
        if (utm.easting < 0 || utm.easting > kMaxEasting) {
            return Refuse(TextField::UtmEasting, "UTM easting");
        }
        utm.northing = ParseMeasureField((*this)[TextField::UtmNorthing]).value_or(-1);
        if (utm.northing < 0 || utm.northing > kMaxNorthing) {
            return Refuse(TextField::UtmNorthing, "UTM northing");
        }
        return UtmToGeo(utm, m_columns.nad83 ? Datum::kNad83 : Datum::kNad27);
    }

    std::optional<double> ReadElevation() const {
        // Readable feet win over meters; the meters column is tried only when the feet are absent
        // or unreadable.
        const auto feet = ParseMeasureField((*this)[TextField::ElevationFeet]);
        if (feet) return *feet / kFeetPerMeter;
        return ParseMeasureField((*this)[TextField::ElevationMeters]);
    }

    int64_t ReadTime() const {
        const QDate date = ParseDateField((*this)[TextField::Date]);
        // 0 stands for no time, so a time of day without a date is dropped, while a date without a
        // readable time counts from midnight. Moments before 1970 would be negative and also
        // become 0.
        if (!date.isValid()) return 0;
        const QTime time = ParseTimeField((*this)[TextField::Time]);
        const QDateTime moment(date, time.isValid() ? time : QTime(0, 0),
                               m_columns.localTime ? Qt::LocalTime : Qt::UTC);
        return std::max<int64_t>(moment.toSecsSinceEpoch(), 0);
    }

private:
    std::nullopt_t Refuse(TextField field, const char* what) const {
        constexpr int kLongestQuote = 40;
        const QString value = (*this)[field].left(kLongestQuote);
        m_reason = value.isEmpty() ? QString("The %1 is missing.").arg(what)
                                   : QString("\"%1\" is not a %2.").arg(value, what);
        return std::nullopt;
    }

    const TextColumns& m_columns;
    const QStringList& m_values;
    QString& m_reason;
};

}  // namespace

bool TextColumns::HasPosition() const {
    return HasAngles(*this) ||
           HasAll(*this, {TextField::UtmZone, TextField::UtmEasting, TextField::UtmNorthing});
}

std::optional<GpsRecord> TextColumns::Read(const QStringList& values, QString& reason) const {
    const Line line(*this, values, reason);
    // The columns decide which way is taken, not the values: a line with a bad latitude is refused
    // even if its UTM values are good.
    const auto position = HasAngles(*this) ? line.ReadAngles() : line.ReadUtm();
    if (!position) return std::nullopt;
    return GpsRecord{line[TextField::Name], *position, line.ReadElevation(), line.ReadTime(),
                     line[TextField::Comment]};
}

}  // namespace kest
