#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "transfer/gps_data.h"

namespace kest {

/// What a column of a text holds. The preferences store these numbers.
enum class TextField {
    Ignored = 400,
    Name,
    Latitude,
    Longitude,
    ElevationFeet,
    ElevationMeters,
    Comment,
    Date,
    Time,
    UtmZone,
    UtmEasting,
    UtmNorthing,
};

/// How the fields of a line make a point.
struct TextColumns {
    /// Whether the columns hold a latitude and a longitude, or all three UTM values.
    bool HasPosition() const;

    /// Nothing for a line without a usable position; `reason` then says why. An elevation, date or
    /// time that cannot be read counts as absent.
    std::optional<GpsRecord> Read(const QStringList& values, QString& reason) const;

    std::vector<TextField> fields;
    bool nad83 = true;
    bool localTime = false;
};

}  // namespace kest
