#pragma once

// The values in the fields of a text file. Nothing here follows the locale.

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>

#include "geo/geo_format.h"

namespace kest {

/// "-119.2500000", "-119 15.00000" or "-119 15 00.000", each exact to about a centimetre.
QString FormatAngleField(double degrees, CoordinateFormat format);

/// Degrees, optionally with minutes and seconds, set apart by blanks, colons or their own signs.
/// South and west are a minus sign, or the hemisphere's letter before or after the numbers.
std::optional<double> ParseLatitudeField(const QString& text);
std::optional<double> ParseLongitudeField(const QString& text);

/// A number that a unit may follow: "588977mE", "1200 ft".
std::optional<double> ParseMeasureField(const QString& text);

inline constexpr char kDateFieldFormat[] = "MM/dd/yyyy";
inline constexpr char kTimeFieldFormat[] = "HH:mm:ss";

/// Month/day/year or year-month-day; not valid for anything else.
QDate ParseDateField(const QString& text);
/// Hours and minutes, optionally with seconds and with AM or PM.
QTime ParseTimeField(const QString& text);

}  // namespace kest
