/*
 * Picks the encoding of a stored path by whether Windows-1252 can hold it, and applies the same
 * test in reverse to tell the two encodings apart on reading.
 */
#include "document/format/stored_path.h"

#include "platform/base/text_encoding.h"
#include "platform/services/qt_text.h"

namespace kest {
namespace {

bool FitsCodePage(const QString& text) { return FromCp1252(ToCp1252(text)) == text; }

}  // namespace

std::string PathToStored(const QString& path) {
    return FitsCodePage(path) ? ToCp1252(path) : path.toStdString();
}

QString PathFromStored(std::string_view stored) {
    const QString asUtf8 = QString::fromUtf8(stored);
    // Valid UTF-8 alone proves nothing: if the decoded text fits the code page, PathToStored would
    // not have written it as UTF-8.
    return IsValidUtf8(stored) && !FitsCodePage(asUtf8) ? asUtf8 : FromCp1252(stored);
}

}  // namespace kest
