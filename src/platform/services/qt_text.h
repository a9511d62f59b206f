#pragma once

// Between the application's QString and the two kinds of 8-bit text: Windows-1252 in files and on
// the wire, and host paths, which keep their own bytes.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

#include "platform/base/types.h"

namespace kest {

QString FromCp1252(std::string_view text);
/// Malformed sequences become U+FFFD.
QString FromUtf8(std::string_view text);
/// A character that the code page lacks becomes "?".
std::string ToCp1252(QStringView text);

/// Any path survives the round trip, even one that is not UTF-8.
QString FromPath(const Path& path);
Path ToPath(QStringView text);

/// ResolvePath for a stored name: backslashes, any letter case, drive letters.
Path ResolveStoredPath(QStringView stored);

/// Clipboard text and notes end their lines with CR LF, Qt's editors with LF. Both functions
/// accept CR, LF and CR LF.
QString WithCrLf(const QString& text);
QString WithLf(QString text);

inline ByteSpan BytesOf(const QByteArray& bytes) {
    return AsBytes(bytes.constData(), static_cast<size_t>(bytes.size()));
}
inline QByteArray ToByteArray(ByteSpan bytes) {
    return {AsText(bytes).data(), static_cast<qsizetype>(bytes.size())};
}

}  // namespace kest
