#pragma once

#include <QStringList>

namespace kest {

/// "a", "a and b", "a, b and c".
QString JoinAsList(QStringList items);

struct GpsCounts {
    int Total() const { return waypoints + routes + tracks; }
    /// "2 waypoints, 1 route and 3 tracks", without the kinds that are 0.
    QString ToText() const;

    int waypoints = 0;
    int routes = 0;
    int tracks = 0;
};

/// The sentence that tells of what FinishImport took away, for they were on the map already;
/// empty when it took nothing.
QString SettledText(const GpsCounts& joined);

}  // namespace kest
