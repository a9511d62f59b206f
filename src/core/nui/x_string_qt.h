#pragma once

#include <QString>

#include "core/x_string.h"
#include "platform/base/text_encoding.h"

// Between XString and QString, for the layers that have Qt. The core library does not use this.

namespace kest {

/// Texts are Windows-1252; a character that it lacks becomes "?".
inline XString ToXString(const QString& text) {
    return XString(reinterpret_cast<const char16_t*>(text.constData()),
                   static_cast<int>(text.size()));
}

inline QString ToQString(const XString& text) {
    return QString::fromStdU16String(Cp1252ToUtf16(text.GetString()));
}

}  // namespace kest
