#pragma once

#include <QImage>

namespace kest::test {

/// The colour under `point`, in the coordinates of the widget that `grabbed` was taken of. A grab
/// holds the screen's own pixels: at 200 % each of the widget's pixels is four of them.
inline QColor ColorShownAt(const QImage& grabbed, QPoint point) {
    return grabbed.pixelColor(point * grabbed.devicePixelRatio());
}

}  // namespace kest::test
