/*
 * Finds the model table of a make by the first letter of its name, and moves the values of a
 * chosen record into the GPS settings. ReadModelTable gives one record per line; ModelNameOf and
 * ApplyModelRecord each work on one such record.
 */
#include "transfer/receiver/receiver_models.h"

#include <algorithm>

#include "platform/base/file_io.h"
#include "platform/base/number_text.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

QString InitialOf(const QString& make) { return make.left(1).toUpper(); }

}  // namespace

// Case does not matter: a make that begins with "g" leads to MODELS_G.ksp. An empty make has no
// initial and so no table.
bool HasModelTable(const QString& make) {
    return QStringList{"E", "G", "H", "S"}.contains(InitialOf(make));
}

std::optional<QStringList> ReadModelTable(const QString& make) {
    const auto file = ReadTextFile(DataFile("MODELS_" + InitialOf(make).toStdString() + ".ksp"));
    if (!file) return std::nullopt;
    QStringList records = WithLf(FromCp1252(*file)).split(u'\n');
    // A line break at the end of the file leaves one empty string behind it. Splitting gives at
    // least one string, so back() is valid even for an empty file.
    if (records.back().isEmpty()) records.removeLast();
    return records;
}

QString ModelNameOf(const QString& record) {
    return record.contains(u',') ? record.section(u',', 0, 0) : QString();
}

std::optional<int> ApplyModelRecord(const QString& record, GpsSettingsPrefs& settings) {
    // Once no comma is left, no further field is taken.
    QString rest = record;
    const auto takeNumber = [&]() -> std::optional<int> {
        const qsizetype comma = rest.indexOf(u',');
        if (comma < 0) return std::nullopt;
        const int value = LeadingInt(rest.left(comma).toStdString());
        rest.remove(0, comma + 1);
        return value;
    };
    const auto take = [&](int& field) { field = takeNumber().value_or(field); };

    // Each call cuts one field off the front, so the calls must keep the order of the columns.
    takeNumber();  // The name.
    take(settings.ProtocolCode);
    // Not stored in the settings but left to the caller.
    const std::optional<int> baudRate = takeNumber();
    take(settings.MaxWaypoints);
    take(settings.MaxWaypointChars);
    take(settings.MaxMsgChars);
    take(settings.MaxRoutes);
    take(settings.MaxRouteChars);
    // A route of 30 waypoints has 29 legs; 0 or a negative number gives -1.
    if (const auto waypointsPerRoute = takeNumber())
        settings.MaxLegs = std::max(*waypointsPerRoute, 0) - 1;
    take(settings.MaxTrackPoints);
    // The remainder is taken whole, so it may itself contain commas.
    if (!rest.isEmpty()) settings.AcceptedChars = rest;
    return baudRate;
}

}  // namespace kest
