#pragma once

// Waypoints, routes and tracks on their way between the document and a file or the clipboard.

#include <QString>
#include <optional>
#include <vector>

#include "geo/geo_point.h"

namespace kest {

struct GpsRecord {
    QString name;
    /// NAD83.
    CGeoPoint position;
    std::optional<double> elevationMetres;
    /// Seconds since 1970 UTC; 0 for none.
    int64_t time = 0;
    QString comment;
    /// The name of the waypoint's symbol, as GPX has it; empty for the standard one.
    QString symbol;
};

struct GpsRouteRecord {
    QString name;
    std::vector<GpsRecord> points;
};

struct GpsTrackRecord {
    QString name;
    std::vector<std::vector<GpsRecord>> segments;
};

struct GpsData {
    std::vector<GpsRecord> waypoints;
    std::vector<GpsRouteRecord> routes;
    std::vector<GpsTrackRecord> tracks;
};

/// Points of a file that a reader left out, for their positions lie outside the world or are no
/// numbers.
struct LeftOutPoints {
    int Total() const { return waypoints + routePoints + trackPoints; }

    int waypoints = 0;
    int routePoints = 0;
    int trackPoints = 0;
    /// Routes and tracks that held no other points. They are not in the data, so that nothing
    /// empty is added or counted as imported.
    int routes = 0;
    int tracks = 0;
    /// Where the first of them starts.
    qint64 firstLine = 0;
};

/// What a reader made of its input. With an error the data is empty.
struct GpsReadResult {
    /// "Line 12: " and the reason.
    static GpsReadResult Failure(qint64 line, const QString& reason) {
        return {{}, QString("Line %1: %2").arg(line).arg(reason)};
    }
    bool Ok() const { return error.isEmpty(); }

    GpsData data;
    QString error;
    LeftOutPoints leftOut;
};

}  // namespace kest
