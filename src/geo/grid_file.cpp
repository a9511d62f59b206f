/*
 * Reads fixed-size grid files whole or not at all, and turns a distance along a grid axis into a
 * cell index and a fraction for interpolation.
 */
#include "geo/grid_file.h"

#include <QDir>
#include <QFile>

#include "geo/units.h"

namespace kest {

std::optional<QByteArray> ReadGridFile(const QString& folder, const QString& name, int size) {
    // QDir takes an empty path as the working directory, which must not be searched.
    if (folder.isEmpty()) return std::nullopt;
    // Name filters ignore letter case.
    const QFileInfoList matches = QDir(folder).entryInfoList({name}, QDir::Files);
    if (matches.isEmpty()) return std::nullopt;
    QFile file(matches.first().filePath());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(size);
    if (bytes.size() != size) return std::nullopt;
    return bytes;
}

GridPosition::GridPosition(int64_t units, int nodesPerDegree) {
    if (units <= 0) return;
    // Taking off one unit keeps the far edge in the last cell: 60 degrees at 2 nodes a degree
    // gives index 119, not 120, and a fraction just below 1.
    const double nodes = FixedToDegrees(units - 1) * nodesPerDegree;
    index = static_cast<int>(nodes);
    fraction = nodes - index;
}

}  // namespace kest
