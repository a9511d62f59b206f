/*
 * Builds the rows for typing a position, as degrees, minutes and seconds or as UTM zone, easting
 * and northing, and reports the user's changes to them. The `utm` flag of the location picks the
 * kind of row in both public functions, so it must not change between MakeLocationRows and
 * OnLocationChange. Controls and change handlers keep references into the same location.
 */
#include "document/ui/location_fields.h"

namespace kest {
namespace {

struct AngleIds {
    int degrees;
    int minutes;
    int seconds;
    int hemisphere;
};

// In the order degrees, minutes, seconds, hemisphere. Latitude has its minutes at 1003 and its
// seconds at 1002, so the ids cannot be counted up from the degrees.
constexpr AngleIds kLatitudeIds{1001, 1003, 1002, 1131};
constexpr AngleIds kLongitudeIds{1004, 1005, 1006, 1132};
constexpr int kIdDatum = 1007;
constexpr int kIdHemisphere = 1011;
constexpr int kIdZone = 1020;
constexpr int kIdEasting = 1021;
constexpr int kIdNorthing = 1022;

constexpr int kNorth = 0;
constexpr int kSouth = 1;
constexpr int kMetreDigits = 8;

// The hemisphere list is tied to `negative`, so its second entry, S or W, must be the one for
// negative angles.
QLayout* AngleRow(Form& form, const AngleIds& ids, AngleFields& angle, int maxDegrees,
                  const QStringList& hemispheres) {
    return Row({form.RealEdit(ids.degrees, angle.degrees, 0, maxDegrees), "°",
                form.RealEdit(ids.minutes, angle.minutes, 0, 60), "'",
                form.RealEdit(ids.seconds, angle.seconds, 0, 60), "\"",
                form.DropList(ids.hemisphere, hemispheres, angle.negative), kStretch});
}

QLayout* MetreRow(Form& form, int id, int& metres, int max, const QString& unit) {
    QLineEdit* edit = form.IntEdit(id, metres, 0, max);
    SetWidthInDigits(*edit, kMetreDigits);
    return Row({edit, unit, kStretch});
}

QComboBox* HemisphereList(Form& form, bool& northern) {
    auto* list = WithId(kIdHemisphere, new QComboBox);
    list->addItems({"North", "South"});
    // North is entry 0 but stands for true, the reverse of tying a flag to the index as AngleRow
    // does, hence the two explicit conversions.
    form.Bind(
        list, [list, &northern] { list->setCurrentIndex(northern ? kNorth : kSouth); },
        [list, &northern] { northern = list->currentIndex() == kNorth; });
    return list;
}

FieldRows AngleRows(Form& form, LocationForm& location) {
    return {{"Latitude", AngleRow(form, kLatitudeIds, location.latitude, 90, {"N", "S"})},
            {"Longitude", AngleRow(form, kLongitudeIds, location.longitude, 180, {"E", "W"})}};
}

FieldRows UtmRows(Form& form, LocationForm& location) {
    return {{"UTM Zone", Row({form.IntEdit(kIdZone, location.zone, 1, 60), Space{}, "Hemisphere",
                              HemisphereList(form, location.northern), kStretch})},
            {"Easting", MetreRow(form, kIdEasting, location.easting, 999'999, "mE")},
            {"Northing", MetreRow(form, kIdNorthing, location.northing, 9'999'999, "mN")}};
}

/// Picking the entry that a list already shows is no change.
void OnHemisphereChange(Form& form, int id, bool& field, int indexOfTrue,
                        const std::function<void()>& handler) {
    form.OnChange({id}, [=, &form, &field] {
        const bool chosen = form.GetValue(id) == indexOfTrue;
        // The field holds the last known choice and is updated before the handler runs. With N
        // shown, picking N compares false with false and ends there; picking S stores true and
        // calls the handler.
        if (std::exchange(field, chosen) != chosen) handler();
    });
}

}  // namespace

FieldRows MakeLocationRows(Form& form, LocationForm& location) {
    FieldRows rows = location.utm ? UtmRows(form, location) : AngleRows(form, location);
    QLineEdit* datum = form.ReadOnlyEdit(kIdDatum, location.datumText);
    datum->setMinimumWidth(datum->fontMetrics().horizontalAdvance(location.datumText + "MM"));
    rows.emplace_back("Datum", datum);
    return rows;
}

void OnLocationChange(Form& form, LocationForm& location, const std::function<void()>& handler) {
    if (location.utm) {
        form.OnChange({kIdZone, kIdEasting, kIdNorthing}, handler);
        OnHemisphereChange(form, kIdHemisphere, location.northern, kNorth, handler);
        return;
    }
    for (const auto& [ids, angle] : {std::pair(kLatitudeIds, &location.latitude),
                                     std::pair(kLongitudeIds, &location.longitude)}) {
        form.OnChange({ids.degrees, ids.minutes, ids.seconds}, handler);
        OnHemisphereChange(form, ids.hemisphere, angle->negative, kSouth, handler);
    }
}

}  // namespace kest
