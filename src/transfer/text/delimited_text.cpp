/*
 * Reads waypoints and routes from another program's text, with the columns, marks and filter that
 * the user chose. VisitLines walks the lines, decides whether each is a waypoint, a route's
 * beginning or a route point, and hands its fields to a visitor. The import and the preview both
 * use that walk, so they agree on which lines are points.
 */
#include "transfer/text/delimited_text.h"

#include <algorithm>
#include <functional>

#include "transfer/text/delimited_line.h"

namespace kest {
namespace {

enum class LineKind { Waypoint, RouteBegin, RoutePoint };

/// Gets the 1-based line number as well. False ends the walk.
using LineVisitor = std::function<bool(LineKind, const QStringList& values, qsizetype number)>;

// Blank lines, lines with nothing but empty fields, route ends and filtered waypoints never reach
// the visitor. A route point is only reported after a RouteBegin.
void VisitLines(const QString& text, const ImportSettings& settings, const LineVisitor& visit) {
    const QStringList lines = SplitLines(text);
    bool inRoute = false;
    // FirstLine counts from 1, and anything below that is taken as 1.
    for (qsizetype i = std::max(settings.FirstLine, 1) - 1; i < lines.size(); ++i) {
        const auto hasMark = [&](const QString& mark) {
            // Every line contains an empty mark, so one that was left blank must not match.
            return settings.RouteFilterFlag && !mark.isEmpty() && lines[i].contains(mark);
        };
        const QStringList values = SplitFields(lines[i], QLatin1Char(settings.Delimeter));
        if (std::ranges::all_of(values, &QString::isEmpty)) continue;

        // The end is looked for first: its mark often holds the other one, as in "End Route".
        if (inRoute && hasMark(settings.RouteEndFilter)) {
            inRoute = false;
            continue;
        }
        LineKind kind = inRoute ? LineKind::RoutePoint : LineKind::Waypoint;
        // This holds inside a route as well, so a new beginning also ends the route before it, and
        // a file needs no end marks.
        if (hasMark(settings.RouteBeginFilter)) {
            kind = LineKind::RouteBegin;
            inRoute = true;
        }
        // The filter applies to waypoints alone; route beginnings and route points pass
        // regardless.
        const bool filteredOut = kind == LineKind::Waypoint && settings.UseWaypointFilter &&
                                 !lines[i].contains(settings.WaypointFilter);
        if (!filteredOut && !visit(kind, values, i + 1)) return;
    }
}

}  // namespace

TextColumns ImportSettings::GetColumns() const {
    TextColumns columns{{}, NAD83 != 0, LocalTime != 0};
    // The order of the codes is the order of the fields in a line.
    for (const int code : Column) columns.fields.push_back(static_cast<TextField>(code));
    return columns;
}

GpsReadResult ReadDelimitedText(const QString& text, const ImportSettings& settings) {
    const TextColumns columns = settings.GetColumns();
    GpsReadResult result;
    GpsData& data = result.data;
    VisitLines(text, settings, [&](LineKind kind, const QStringList& values, qsizetype number) {
        QString reason;
        if (kind == LineKind::RouteBegin) {
            // The column counts from 1. With 0 the index is -1, for which value() gives an empty
            // name, as it does for a line that is too short.
            data.routes.push_back({values.value(qsizetype{settings.RouteNameCol} - 1), {}});
        } else if (const auto point = columns.Read(values, reason)) {
            (kind == LineKind::Waypoint ? data.waypoints : data.routes.back().points)
                .push_back(*point);
        } else {
            // Replaces the whole result, so the points read so far are dropped, and Ok() then ends
            // the walk.
            result = GpsReadResult::Failure(number, reason);
        }
        return result.Ok();
    });
    return result;
}

std::vector<QStringList> PreviewPoints(const QString& text, const ImportSettings& settings,
                                       size_t count) {
    std::vector<QStringList> rows;
    VisitLines(text, settings, [&](LineKind kind, const QStringList& values, qsizetype) {
        // The fields are shown as they stand, so a line that the import would refuse still
        // appears.
        if (kind != LineKind::RouteBegin) rows.push_back(values);
        return rows.size() < count;
    });
    return rows;
}

}  // namespace kest
