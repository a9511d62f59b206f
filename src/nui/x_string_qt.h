#pragma once

#include <QString>

#include "core/x_string.h"
#include "platform/base/text_encoding.h"

// Between XString and QString, for the N kit, whose controls show the X classes' texts.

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
