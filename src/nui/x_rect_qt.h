#pragma once

#include <QRect>

#include "core/x_rect.h"

namespace kest {

inline QRect ToQRect(const XRect& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

inline XRect ToXRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

}  // namespace kest
