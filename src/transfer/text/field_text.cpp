/*
 * Turns angles, measures, dates and times between their values and the text of a field. Latitude
 * and longitude share ParseAngle and differ only in their Axis, which holds the two letters and
 * the largest value. The parsers report bad input by an empty optional or an invalid date or time,
 * so callers must check before use.
 */
#include "transfer/text/field_text.h"

#include <QLocale>
#include <cmath>

#include "platform/base/number_text.h"

namespace kest {
namespace {

constexpr int kSixty = 60;

struct Axis {
    char16_t positive;
    char16_t negative;
    double limit;
};

/// Removes a hemisphere's letter or a sign from `text`, and tells whether it was a negative one.
bool TakeSign(QString& text, const Axis& axis) {
    // At most one letter is removed. A minus sign next to it makes the value negative whatever the
    // letter was, so "-34 S" stays south and is not turned round.
    bool negative = false;
    for (const QChar letter : {QChar(axis.positive), QChar(axis.negative)}) {
        if (!text.startsWith(letter) && !text.endsWith(letter)) continue;
        text = text.remove(text.indexOf(letter), 1).trimmed();
        negative = letter == axis.negative;
        break;
    }
    if (!text.startsWith(u'-')) return negative;
    text.remove(0, 1);
    return true;
}

std::optional<double> ParseAngle(QString text, const Axis& axis) {
    text = text.trimmed().toUpper();
    const bool negative = TakeSign(text, axis);
    // With the marks turned into blanks, all notations become one to three numbers: 119°15'00"W
    // has lost its W by now and leaves "119 15 00".
    for (const QChar mark : QStringView(u"°º'\"′″:")) text.replace(mark, u' ');

    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 3) return std::nullopt;
    double degrees = 0;
    double divisor = 1;
    for (const QString& part : parts) {
        const auto value = ParseDouble(part.toStdString());
        // The first number may be 60 or more, but minutes and seconds may not. A sign inside the
        // text, as in "34 -5", is refused as well.
        if (!value || *value < 0 || (divisor > 1 && *value >= kSixty)) return std::nullopt;
        // The divisor goes 1, 60, 3600: "34 7 30" gives 34 + 7/60 + 30/3600 = 34.125.
        degrees += *value / divisor;
        divisor *= kSixty;
    }
    // The limit itself is valid: 90 passes as a latitude, but "90 0 1" does not.
    if (degrees > axis.limit) return std::nullopt;
    return negative ? -degrees : degrees;
}

}  // namespace

QString FormatAngleField(double degrees, CoordinateFormat format) {
    // Kept apart from the number, because whole degrees of 0 cannot carry it: -0.5 becomes "-0
    // 30.00000".
    const char* sign = degrees < 0 ? "-" : "";
    // Rounding comes first, so that no part ever reads 60.
    const auto inSteps = [&](double perDegree) {
        return std::llround(std::abs(degrees) * perDegree);
    };
    switch (format) {
    case CoordinateFormat::kDegMinSec: {
        // Counted in thousandths of a second. 119.25 degrees are 429300000 steps, or 7155 whole
        // minutes, which split into 119 degrees and 15 minutes.
        constexpr long long kSecond = 1000, kMinute = kSixty * kSecond;
        const long long steps = inSteps(kSixty * kMinute);
        return QString::asprintf("%s%lld %02lld %02lld.%03lld", sign, steps / kMinute / kSixty,
                                 steps / kMinute % kSixty, steps / kSecond % kSixty,
                                 steps % kSecond);
    }
    case CoordinateFormat::kDegMin: {
        // Counted in 1/100000 of a minute: 34.99999999 rounds to 210000000 steps and reads "35
        // 00.00000".
        constexpr long long kMinute = 100000;
        const long long steps = inSteps(kSixty * kMinute);
        return QString::asprintf("%s%lld %02lld.%05lld", sign, steps / kMinute / kSixty,
                                 steps / kMinute % kSixty, steps % kMinute);
    }
    default:
        return QString::number(degrees, 'f', 7);
    }
}

std::optional<double> ParseLatitudeField(const QString& text) {
    return ParseAngle(text, {u'N', u'S', 90});
}

std::optional<double> ParseLongitudeField(const QString& text) {
    return ParseAngle(text, {u'E', u'W', 180});
}

std::optional<double> ParseMeasureField(const QString& text) {
    // Cuts from the end back to the last digit, so "1200 ft" is parsed as "1200".
    QStringView number = text;
    while (!number.isEmpty() && !number.back().isDigit()) number.chop(1);
    return ParseDouble(number.toUtf8().toStdString());
}

QDate ParseDateField(const QString& text) {
    return QLocale::c().toDate(text, text.contains(u'/') ? "M/d/yyyy" : "yyyy-M-d");
}

QTime ParseTimeField(const QString& text) {
    // One colon means no seconds. "3:05 pm" is read with "h:mm AP" and gives 15:05.
    QString format = text.count(u':') > 1 ? "h:mm:ss" : "h:mm";
    if (text.endsWith(u'M', Qt::CaseInsensitive)) format += " AP";
    return QLocale::c().toTime(text.toUpper(), format);
}

}  // namespace kest
