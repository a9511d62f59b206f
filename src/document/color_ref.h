#pragma once

#include <QColor>
#include <cstdint>

namespace kest {

/// A colour as documents and the preferences store it: 0x00BBGGRR.
using ColorRef = uint32_t;

inline QColor ColorFromRef(ColorRef color) {
    return QColor(color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF);
}

/// Drops the alpha.
inline ColorRef RefFromColor(const QColor& color) {
    return color.red() | color.green() << 8 | color.blue() << 16;
}

}  // namespace kest
