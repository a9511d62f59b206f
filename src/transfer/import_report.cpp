#include "transfer/import_report.h"

namespace kest {
namespace {

QString Tracks(int count) { return GpsCounts{0, 0, count}.ToText(); }

/// `singular` or `plural`, by `count`.
QString ByNumber(int count, const char* singular, const char* plural) {
    return count == 1 ? singular : plural;
}

}  // namespace

QString ImportReport::ToText() const {
    QStringList lines;
    const bool leftSomething = onlyListed.Total() + tracksOutside + tracksOfOnePoint +
                                   tracksWithoutPoints + tracksPartlyOutside >
                               0;
    if (imported.Total() > 0) {
        lines << "Imported " + imported.ToText() + ".";
    } else {
        lines << (leftSomething ? "Nothing was put on the map."
                                : "There was nothing of the chosen kinds to import.");
    }
    if (const int count = onlyListed.Total(); count > 0) {
        lines << onlyListed.ToText() + ByNumber(count, " lies", " lie") +
                     " outside the map region: in the GPS list, not on the map.";
    }
    if (tracksOutside > 0) {
        lines << Tracks(tracksOutside) + ByNumber(tracksOutside, " lies", " lie") +
                     " outside the map region and " + ByNumber(tracksOutside, "is", "are") +
                     " not drawn; a waypoint marks where " +
                     ByNumber(tracksOutside, "it begins.", "each begins.");
    }
    if (tracksPartlyOutside > 0) {
        lines << Tracks(tracksPartlyOutside) + ByNumber(tracksPartlyOutside, " has", " have") +
                     " stretches outside the map region, which are not drawn.";
    }
    if (tracksOfOnePoint > 0) {
        lines << Tracks(tracksOfOnePoint) + ByNumber(tracksOfOnePoint, " has", " have") +
                     " only one point, which makes no line: a waypoint stands for " +
                     ByNumber(tracksOfOnePoint, "it.", "each.");
    }
    if (tracksWithoutPoints > 0) {
        lines << Tracks(tracksWithoutPoints) + ByNumber(tracksWithoutPoints, " has", " have") +
                     " no points.";
    }
    return lines.join('\n');
}

}  // namespace kest
