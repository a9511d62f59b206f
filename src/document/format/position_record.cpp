/*
 * Turns a map position and a file name into one line of text divided by slashes, and such a line
 * back into a position. Parsing looks only at the level, latitude and longitude and ignores the
 * file name, so shortening that name costs nothing there.
 */
#include "document/format/position_record.h"

#include <QStringList>

#include "platform/base/number_text.h"

namespace kest {
namespace {

constexpr int kMaxNameLength = 28;
constexpr int kExtensionLength = 4;
constexpr int kDecimals = 7;
constexpr int kHighestLevel = 5;

}  // namespace

QString FormatPositionRecord(const MapPosition& position, const QString& fileName) {
    // A longer name keeps its first 24 and last 4 characters, so an ending such as ".kso"
    // survives.
    const QString name =
        fileName.size() > kMaxNameLength
            ? fileName.left(kMaxNameLength - kExtensionLength) + fileName.right(kExtensionLength)
            : fileName;
    return QString("/KSX/000/%1 %2 %3/")
               .arg(position.level)
               .arg(position.center.GetLatitude(), 0, 'f', kDecimals)
               .arg(position.center.GetLongitude(), 0, 'f', kDecimals) +
           name;
}

std::optional<MapPosition> ParsePositionRecord(const QString& record) {
    if (!record.startsWith("/KSX/") || record.count(u'/') < 4) return std::nullopt;
    const QStringList numbers = record.section(u'/', 3, 3).split(u' ', Qt::SkipEmptyParts);
    if (numbers.size() < 3) return std::nullopt;
    // Text that is no number gives 0, which the range test below refuses.
    const int level = numbers[0].toInt();
    const auto latitude = ParseDouble(numbers[1].toStdString());
    const auto longitude = ParseDouble(numbers[2].toStdString());
    if (level < 1 || level > kHighestLevel || !latitude || !longitude) return std::nullopt;
    return MapPosition{level, CGeoPoint::FromDegrees(*longitude, *latitude)};
}

}  // namespace kest
