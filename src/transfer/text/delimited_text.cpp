#include "transfer/text/delimited_text.h"

#include "transfer/text/delimited_line.h"

namespace kest {
namespace {

bool HasMark(const QString& line, const QString& mark) {
    return !mark.isEmpty() && line.contains(mark);
}

}  // namespace

TextColumns ImportSettings::GetColumns() const {
    TextColumns columns{{}, NAD83 != 0, LocalTime != 0};
    for (const int code : Column) columns.fields.push_back(static_cast<TextField>(code));
    return columns;
}

GpsReadResult ReadDelimitedText(const QString& text, const ImportSettings& settings) {
    const TextColumns columns = settings.GetColumns();
    const QStringList lines = SplitLines(text);
    GpsData data;
    bool inRoute = false;
    for (qsizetype i = std::max(settings.FirstLine, 1) - 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QStringList values = SplitFields(line, QLatin1Char(settings.Delimeter));
        if (values.join(QString()).isEmpty()) continue;

        // The end is looked for first: its mark often holds the other one, as in "End Route".
        if (settings.RouteFilterFlag && inRoute && HasMark(line, settings.RouteEndFilter)) {
            inRoute = false;
        } else if (settings.RouteFilterFlag && HasMark(line, settings.RouteBeginFilter)) {
            data.routes.push_back({values.value(qsizetype{settings.RouteNameCol} - 1), {}});
            inRoute = true;
        } else if (inRoute || !settings.UseWaypointFilter ||
                   line.contains(settings.WaypointFilter)) {
            QString reason;
            auto point = columns.Read(values, reason);
            if (!point) return GpsReadResult::Failure(i + 1, reason);
            (inRoute ? data.routes.back().points : data.waypoints).push_back(std::move(*point));
        }
    }
    return {std::move(data), {}};
}

}  // namespace kest
