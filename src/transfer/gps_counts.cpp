/*
 * Words counts of waypoints, routes and tracks for messages: SettledText sets the list from ToText
 * into a sentence, and ToText leaves commas and "and" to JoinAsList.
 */
#include "transfer/gps_counts.h"

#include <utility>

namespace kest {

QString JoinAsList(QStringList items) {
    // value(0) gives an empty string for an empty list, where first() would need an item.
    if (items.size() < 2) return items.value(0);
    const QString last = items.takeLast();
    return items.join(", ") + " and " + last;
}

QString GpsCounts::ToText() const {
    QStringList parts;
    // The first pair is spelled out, for the braced ones take their type from it.
    for (const auto& [count, noun] :
         {std::pair(waypoints, "waypoint"), {routes, "route"}, {tracks, "track"}}) {
        if (count > 0) parts << QString("%1 %2%3").arg(count).arg(noun, count == 1 ? "" : "s");
    }
    return JoinAsList(parts);
}

QString SettledText(const GpsCounts& joined) {
    // The verb follows the sum: 1 waypoint and 1 route make 2, so "were".
    const int count = joined.Total();
    if (count <= 0) return {};
    return QString(
               "As the names were settled, %1 more %2 found on the map already, and %2 not added.")
        .arg(joined.ToText(), count == 1 ? "was" : "were");
}

}  // namespace kest
