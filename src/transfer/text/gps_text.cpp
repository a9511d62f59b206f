/*
 * Writes waypoints and routes as the program's own GPS text or as a table, and reads the former
 * back. Write puts the header first, then the waypoints, then each route with its points. The
 * reader derives its columns from the words of the header, and the first field of a line tells
 * what the line is. PointLine and ColumnsOf must therefore keep the same order of fields, and the
 * header words and tags must stay the same on both sides.
 */
#include "transfer/text/gps_text.h"

#include <QDateTime>
#include <array>
#include <optional>
#include <utility>

#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/utm.h"
#include "prefs/kest_prefs.h"
#include "transfer/text/delimited_line.h"
#include "transfer/text/field_text.h"
#include "transfer/text/text_columns.h"

namespace kest {
namespace {

constexpr char kHeaderStart[] = "KEST! GPS Data Format ";
// Indexed by TextCoordinates, so the order must match that enumeration.
constexpr std::array kCoordinateWords = {"DegMinSec", "DegMin", "Deg", "UTM"};

// The first field of a line.
constexpr char kWaypointTag[] = "Waypoint";
constexpr char kRoutePointTag[] = "Point";
// The reader compares the tags exactly, so a changed one would make it take the route lines of
// existing files for points.
constexpr char kRouteTag[] = "KEST! GPS Route";
constexpr char kTableRouteTag[] = "Begin Route";
constexpr char kTableRouteEndTag[] = "End Route";

/// Stands for the zone near the poles, where a UTM text falls back on degrees.
constexpr char kNoZone[] = "*";

QStringList AngleFields(CGeoPoint point, CoordinateFormat format) {
    return {FormatAngleField(point.GetLatitude(), format),
            FormatAngleField(point.GetStandardLongitude(), format)};
}

QStringList PositionFields(CGeoPoint point, const GpsTextFormat& format) {
    // The point is a copy, so the shift does not reach the caller's data.
    if (!format.nad83) GetDatumShifter().ShiftPoint(point, DatumShift::kToNad27);
    if (format.coordinates != TextCoordinates::Utm) {
        // Relies on the three degree forms having the same numbers in both enumerations.
        return AngleFields(point, static_cast<CoordinateFormat>(format.coordinates));
    }
    const UtmPoint utm = GeoToUtm(point, format.nad83 ? Datum::kNad83 : Datum::kNad27);
    if (utm.band == kNoUtmBand) {
        // The mark takes the place of the zone and the angles those of easting and northing. There
        // are three fields either way, so the elevation and what follows keep their places.
        return QStringList(kNoZone) + AngleFields(point, CoordinateFormat::kDecimalDegrees);
    }
    return {FormatUtmZone(utm.zone, utm.band), QString::number(utm.easting, 'f', 2),
            QString::number(utm.northing, 'f', 2)};
}

QString ElevationField(std::optional<double> metres, bool inMeters) {
    // An unknown elevation still takes up a field, which keeps the later columns in line.
    if (!metres) return {};
    return inMeters ? QString::number(*metres, 'f', 2)
                    : QString::number(*metres * kFeetPerMeter, 'f', 1);
}

QStringList TimeFields(int64_t time, bool local) {
    // A time of 0 means that none is known. It gives two empty fields, so the comment stays in its
    // column.
    if (time == 0) return {QString(), QString()};
    const auto moment = QDateTime::fromSecsSinceEpoch(time, local ? Qt::LocalTime : Qt::UTC);
    return {moment.toString(kDateFieldFormat), moment.toString(kTimeFieldFormat)};
}

/// The columns that a header line announces, with the given ones for the position.
TextColumns ColumnsOf(const QStringList& header, std::initializer_list<TextField> position) {
    using enum TextField;
    // The tag is ignored here because the reader looks at it itself. Flags are matched as whole
    // words, and a missing one means NAD27, UTC or feet.
    TextColumns columns{{Ignored, Name}, header.contains("NAD83"), header.contains("Local-Time")};
    columns.fields.insert(columns.fields.end(), position);
    columns.fields.insert(
        columns.fields.end(),
        {header.contains("ElevMeters") ? ElevationMeters : ElevationFeet, Date, Time, Comment});
    return columns;
}

}  // namespace

GpsTextFormat GpsTextFormat::FromPreferences(TextStyle style, bool nad83, bool localTime) {
    // A negative preference becomes a huge number here and so fails the range check below, which
    // leads to decimal degrees like any other unknown value.
    const auto shown = static_cast<size_t>(Prefs().CoordDisplay);
    const bool asShown = style == TextStyle::KestGpsText && shown < kCoordinateWords.size();
    return {style, asShown ? static_cast<TextCoordinates>(shown) : TextCoordinates::Degrees, nad83,
            Prefs().ElevationFormat == 1, localTime};
}

QString GpsTextFormat::HeaderLine() const {
    const QString datum = nad83 ? "NAD83" : "NAD27";
    if (style == TextStyle::Table) {
        // Two position columns suffice, since FromPreferences gives a table decimal degrees only.
        return JoinFields({"Type", "Name", "Latitude (" + datum + ")", "Longitude (" + datum + ")",
                           elevationInMeters ? "Elevation (m)" : "Elevation (ft)", "Date",
                           localTime ? "Time (local)" : "Time (UTC)", "Comment"});
    }
    // Separated by blanks and not by commas, as the reader splits it: "KEST! GPS Data Format UTM
    // NAD83 ElevFeet UTC-Time".
    const QStringList words = {kCoordinateWords[static_cast<size_t>(coordinates)], datum,
                               elevationInMeters ? "ElevMeters" : "ElevFeet",
                               localTime ? "Local-Time" : "UTC-Time"};
    return kHeaderStart + words.join(u' ') + "\r\n";
}

QString GpsTextFormat::RouteHeader(const QString& name, int number) const {
    if (style == TextStyle::Table) return JoinFields({kTableRouteTag, name});
    // ReadKestGpsText takes the name alone and leaves the number unread.
    return JoinFields({kRouteTag, name, QString::number(number)});
}

// The program's own text needs no end line, because the tag of each point tells whether it belongs
// to a route.
QString GpsTextFormat::RouteEnd() const {
    return style == TextStyle::Table ? JoinFields({kTableRouteEndTag}) : QString();
}

QString GpsTextFormat::PointLine(const GpsRecord& point, bool routePoint) const {
    // Tag and name, two or three fields of position, elevation, date, time and comment. JoinFields
    // quotes a name with a comma, so it cannot shift the rest.
    QStringList fields = {routePoint ? kRoutePointTag : kWaypointTag, point.name};
    fields << PositionFields(point.position, *this)
           << ElevationField(point.elevationMetres, elevationInMeters)
           << TimeFields(point.time, localTime) << point.comment;
    return JoinFields(fields);
}

QString GpsTextFormat::Write(const GpsData& data) const {
    QString text = HeaderLine();
    for (const GpsRecord& waypoint : data.waypoints) text += PointLine(waypoint, false);
    int number = 0;
    for (const GpsRouteRecord& route : data.routes) {
        // Routes are numbered from 1.
        text += RouteHeader(route.name, ++number);
        for (const GpsRecord& point : route.points) text += PointLine(point, true);
        text += RouteEnd();
    }
    return text;
}

// The test is strict: text or blanks before the header make it fail.
bool IsKestGpsText(const QString& text) { return text.startsWith(kHeaderStart); }

GpsReadResult ReadKestGpsText(const QString& text) {
    using enum TextField;
    if (!IsKestGpsText(text)) return GpsReadResult::Failure(1, "This is not KEST! GPS data.");
    const QStringList lines = SplitLines(text);
    const QStringList header = lines[0].split(u' ');
    // The three degree forms share one set of columns, so only UTM has to be told apart.
    const TextColumns columns = header.contains("UTM")
                                    ? ColumnsOf(header, {UtmZone, UtmEasting, UtmNorthing})
                                    : ColumnsOf(header, {Latitude, Longitude});
    // For lines with the mark in place of the zone, which can stand among ordinary UTM lines. That
    // field is skipped and the next two are read as angles.
    const TextColumns polarColumns = ColumnsOf(header, {Ignored, Latitude, Longitude});

    GpsData data;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty()) continue;
        // Splits at commas, while the header was split at blanks.
        const QStringList values = SplitFields(lines[i], u',');
        if (values[0] == kRouteTag) {
            data.routes.push_back({values.value(1), {}});
            continue;
        }
        QString reason;
        // value() gives an empty string for a line that is too short, so the comparison needs no
        // check of the length.
        auto point = (values.value(2) == kNoZone ? polarColumns : columns).Read(values, reason);
        // The first bad line fails the whole read, and what came before is dropped. Index 1 is the
        // second line of the file, hence i + 1.
        if (!point) return GpsReadResult::Failure(i + 1, reason);
        // A route point that comes before any route header is kept as a waypoint, since there is
        // no route to hold it. A waypoint line after a route still goes to the waypoints.
        const bool inRoute = values[0] == kRoutePointTag && !data.routes.empty();
        (inRoute ? data.routes.back().points : data.waypoints).push_back(std::move(*point));
    }
    return {std::move(data), {}};
}

}  // namespace kest
