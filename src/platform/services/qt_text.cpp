#include "platform/services/qt_text.h"

#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"

namespace kest {
namespace {

std::u16string_view UnitsOf(QStringView text) {
    return {text.utf16(), static_cast<size_t>(text.size())};
}

// QString::fromStdU16String would take a leading U+FEFF for a byte order mark.
QString FromUnits(std::u16string_view units) {
    return QStringView(units.data(), static_cast<qsizetype>(units.size())).toString();
}

}  // namespace

QString FromCp1252(std::string_view text) {
    // An empty QString of size 0 would allocate as soon as it is written to.
    if (text.empty()) return {};
    QString result(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    std::ranges::transform(text, result.begin(), Cp1252ToUnicode);
    return result;
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToCp1252(QStringView text) { return Utf16ToCp1252(UnitsOf(text)); }

QString FromPath(const Path& path) { return FromUnits(HostNameToUtf16(path.native())); }

Path ToPath(QStringView text) { return Utf16ToHostName(UnitsOf(text)); }

Path ResolveStoredPath(QStringView stored) { return ResolvePath(Utf16ToHostName(UnitsOf(stored))); }

QString WithCrLf(const QString& text) { return WithLf(text).replace('\n', "\r\n"); }

QString WithLf(QString text) { return text.replace("\r\n", "\n").replace('\r', '\n'); }

}  // namespace kest
