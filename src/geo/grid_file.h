#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kest {

/// The first `size` bytes of the file `name` (in any letter case) in `folder`. Nothing when it is
/// missing, unreadable or shorter.
std::optional<QByteArray> ReadGridFile(const QString& folder, const QString& name, int size);

/// Interpolates within a cell whose corners `value(i, j)` gives for i and j of 0 and 1.
template <typename CornerValue>
double Bilinear(double fx, double fy, CornerValue value) {
    const double fxy = fx * fy;
    return (1 - fx - fy + fxy) * value(0, 0) + (fx - fxy) * value(1, 0) + fxy * value(1, 1) +
           (fy - fxy) * value(0, 1);
}

/// A place along one axis of a grid.
struct GridPosition {
    /// `units` counts from the first node. The far edge falls into the last cell, so that node
    /// `index + 1` always exists.
    GridPosition(int64_t units, int nodesPerDegree);

    int index = 0;
    double fraction = 0;
};

}  // namespace kest
