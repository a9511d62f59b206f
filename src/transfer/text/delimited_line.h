#pragma once

#include <QStringList>

#include "platform/base/types.h"

namespace kest {

/// The fields of a line, without the blanks around them. A field that begins with a quotation mark
/// runs to the closing one, and two marks inside it stand for one. Where the blank itself is the
/// delimiter, a run of blanks counts as one.
QStringList SplitFields(QStringView line, QChar delimiter);

/// The fields as a comma-separated line with CR LF, quoted where needed. Line breaks inside a
/// field become blanks.
QString JoinFields(const QStringList& fields);

/// Lines may end in CR LF, LF or CR.
QStringList SplitLines(const QString& text);

/// The text of a file: by its byte-order mark, else UTF-8 if it is valid as that, else
/// Windows-1252.
QString DecodeTextFile(ByteSpan bytes);

}  // namespace kest
