#include "gps/halvoren/halvoren_sentences.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "document/objects/kest_waypoint.h"
#include "gps/link/framing.h"
#include "gps/link/transfer_support.h"
#include "platform/base/ascii.h"
#include "platform/base/clock.h"
#include "platform/base/number_text.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

// Whatever the preferences allow, these keep every sentence within the 255 characters that
// receivers read.
constexpr int kLongestName = 64;
constexpr int kLongestComment = 128;

/// How far ahead of our clock a track point may be before it counts as yesterday's.
constexpr int64_t kClockErrorSeconds = int64_t{5} * 60;
/// The first year whose two digits a track point's date may carry.
constexpr int kFirstTrackYear = 1980;

bool Contains(std::string_view field, char c) { return field.find(c) != std::string_view::npos; }

/// "ddmm.mmm", or plain degrees when there are no minutes before a point.
double ParseAngle(std::string_view field) {
    const size_t point = field.find('.');
    if (point == std::string_view::npos || point < 2) return LeadingDouble(field);
    const double degrees = LeadingDouble(field.substr(0, point - 2));
    const double fraction = LeadingDouble(field.substr(point - 2)) / 60;
    return degrees < 0 ? degrees - fraction : degrees + fraction;
}

/// `angle` on the side that `hemisphere` names, if it names one. Some receivers write a sign as
/// well, "-0214.4,W", and mean that side all the same: taken with its sign, the point lay hundreds
/// of kilometres away on the other side.
std::optional<double> OnSide(double angle, std::string_view hemisphere, char positive,
                             char negative) {
    if (Contains(hemisphere, negative)) return -std::abs(angle);
    if (Contains(hemisphere, positive)) return std::abs(angle);
    return std::nullopt;
}

/// From the four fields that begin at `first`. The time is now.
std::optional<GpsPoint> ParsePosition(std::string_view sentence, int first) {
    const std::string_view latitude = GetSentenceField(sentence, first);
    const std::string_view longitude = GetSentenceField(sentence, first + 2);
    if (latitude.empty() || longitude.empty()) return std::nullopt;
    const double north = ParseAngle(latitude);
    const double east = ParseAngle(longitude);
    // A longitude of no known side counts as west.
    const auto position = PointFromDegrees(
        OnSide(north, GetSentenceField(sentence, first + 1), 'N', 'S').value_or(north),
        OnSide(east, GetSentenceField(sentence, first + 3), 'E', 'W').value_or(-east));
    if (!position) return std::nullopt;
    GpsPoint point;
    point.position = *position;
    point.time = UnixTimeNow();
    return point;
}

int ParseElevation(std::string_view sentence) {
    // Receivers write whole numbers, but a file from elsewhere may not: round, never cut.
    const double altitude = LeadingDouble(GetSentenceField(sentence, 5));
    if (RoundToInt(altitude) == 0) return kNoElevation;
    const bool metres = Contains(GetSentenceField(sentence, 6), 'M');
    return PlausibleElevation(RoundToInt(metres ? altitude * kFeetPerMeter : altitude));
}

/// Seconds since midnight of the time of day "hhmmss.ss", which is not empty.
int64_t ParseSecondsOfDay(std::string_view field) {
    const auto from = [&](size_t start) { return field.substr(std::min(start, field.size())); };
    return int64_t{LeadingInt(field.substr(0, 2))} * 3600 +
           int64_t{LeadingInt(from(2).substr(0, 2))} * 60 + RoundToInt(LeadingDouble(from(4)));
}

/// The midnight UTC that begins the date "ddmmyy", or nothing when the field is no such date.
/// Two-digit years from 80 are of the 1900s, as no receiver recorded a track before 1980.
std::optional<int64_t> ParseDate(std::string_view field) {
    if (field.size() != 6 || !std::ranges::all_of(field, IsAsciiDigit)) return std::nullopt;
    const auto number = [&](size_t start) { return LeadingInt(field.substr(start, 2)); };
    const int year = number(4);
    return UnixFromCalendar({.year = year + (year >= kFirstTrackYear % 100 ? 1900 : 2000),
                             .month = number(2),
                             .day = number(0)});
}

/// The last moment with the UTC time of day "hhmmss.ss" that is at most `lead` seconds ahead.
int64_t ParseTimeOfDay(std::string_view field, int64_t lead) {
    if (field.empty()) return UnixTimeNow();
    const int64_t timeOfDay = ParseSecondsOfDay(field);
    const int64_t latest = UnixTimeNow() + lead;
    const int64_t age = ((latest - timeOfDay) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    return latest - age;
}

bool LooksLikeIcon(std::string_view field) {
    return field.size() <= 2 && std::ranges::all_of(field, IsAsciiLower);
}

std::string FormatAngle(double degrees, int degreeDigits, char positive, char negative) {
    const int thousandths = RoundToInt(std::abs(degrees) * 60'000);
    return StringPrintf("%0*d%02d.%03d,%c", degreeDigits, thousandths / 60'000,
                        thousandths / 1000 % 60, thousandths % 1000,
                        degrees < 0 ? negative : positive);
}

}  // namespace

std::string_view GetWaypointName(std::string_view sentence) {
    return GetSentenceField(sentence, IsStandardSentence(sentence) ? 5 : 7);
}

std::optional<GpsPoint> HalvorenParseWaypoint(std::string_view sentence) {
    std::optional<GpsPoint> point = ParsePosition(sentence, 1);
    if (!point) return std::nullopt;
    point->name = FromCp1252(GetWaypointName(sentence));
    // Waypoint sentences carry no time, and the time of the download is not the waypoint's.
    point->time = kNoTime;
    if (IsStandardSentence(sentence)) return point;
    point->elevationFeet = ParseElevation(sentence);
    point->comment = FromCp1252(GetSentenceField(sentence, 8));
    return point;
}

std::optional<GpsPoint> ReadHeldWaypoint(std::string_view sentence, bool nad83) {
    std::optional<GpsPoint> point = HalvorenParseWaypoint(sentence);
    if (point) point->position = FromReceiverDatum(point->position, nad83);
    return point;
}

std::optional<GpsPoint> HalvorenParseTrackPoint(std::string_view sentence) {
    std::optional<GpsPoint> point = ParsePosition(sentence, 1);
    if (!point) return std::nullopt;
    const bool standard = IsStandardSentence(sentence);
    const int timeField = standard ? 5 : 7;
    const std::string_view timeOfDay = GetSentenceField(sentence, timeField);
    // The proprietary sentence gives the day as well; without it, the latest such time is taken.
    const std::optional<int64_t> day =
        standard ? std::nullopt : ParseDate(GetSentenceField(sentence, 10));
    const int64_t seconds = timeOfDay.empty() ? -1 : ParseSecondsOfDay(timeOfDay);
    point->time = day && seconds >= 0 && seconds < kSecondsPerDay
                      ? *day + seconds
                      : ParseTimeOfDay(timeOfDay, kClockErrorSeconds);
    if (!standard) {
        point->elevationFeet = ParseElevation(sentence);
        point->comment = FromCp1252(GetSentenceField(sentence, 9));
    }
    if (GetSentenceField(sentence, timeField + 1) == "V") {
        point->comment += point->comment.isEmpty() ? "NOT VALID" : " NOT VALID";
    }
    return point;
}

std::optional<GpsPoint> ParseFix(std::string_view sentence) {
    const bool gll = HasTag(sentence, kGllTag);
    const std::string_view quality = GetSentenceField(sentence, 6);
    if (gll ? quality == "V" : LeadingInt(quality) <= 0) return std::nullopt;
    std::optional<GpsPoint> fix = ParsePosition(sentence, gll ? 1 : 2);
    // A fix is of this moment, so the nearest day is right even if our clock is hours off.
    if (fix)
        fix->time = ParseTimeOfDay(GetSentenceField(sentence, gll ? 5 : 1), kSecondsPerDay / 2);
    return fix;
}

std::optional<RouteMessage> ParseRouteMessage(std::string_view sentence, RouteForm form) {
    int index = form == RouteForm::Wire ? 4 : 5;
    RouteMessage message{std::string(GetSentenceField(sentence, index)), {}};
    if (message.route.empty() || GetSentenceField(sentence, 3) != "c") return std::nullopt;

    for (bool afterName = false;;) {
        const std::string_view field = GetSentenceField(sentence, ++index);
        if (field.empty()) return message;
        afterName = !(afterName && LooksLikeIcon(field));
        if (afterName) message.points.emplace_back(field);
    }
}

size_t MaxSentenceNameSize() {
    return static_cast<size_t>(std::clamp(Prefs().GPSSettings.MaxWaypointChars, 1, kLongestName));
}

std::string ToSentenceField(std::string_view text, size_t maxSize) {
    std::string field(text.substr(0, maxSize));
    std::ranges::replace_if(
        field, [](char c) { return Contains(",*$\r\n", c); }, ' ');
    return field;
}

std::string GetSentenceName(const CKestWaypoint& waypoint) {
    const std::string name =
        ToSentenceField(CutReceiverName(ToReceiverName(waypoint.GetName()), MaxSentenceNameSize()),
                        std::string::npos);
    return name.empty() ? " " : name;
}

std::string FormatWaypointLine(const CKestWaypoint& waypoint, std::string_view name, bool nad83) {
    const CGeoPoint position = ToReceiverDatum(waypoint.GetPosition(), nad83);
    const std::optional<double> metres = ElevationMetres(waypoint);
    const int commentSize = std::clamp(Prefs().GPSSettings.MaxMsgChars, 0, kLongestComment);

    std::string line(kWaypointTags.proprietary);
    for (const std::string& field : {
             FormatAngle(position.GetLatitude(), 2, 'N', 'S'),
             FormatAngle(position.GetStandardLongitude(), 3, 'E', 'W'),
             // Below sea level too: the receiver reads a sign. Only no elevation stays empty.
             metres ? StringPrintf("%07d,F", RoundToInt(*metres * kFeetPerMeter)) : ",",
             std::string(name),
             ToSentenceField(ToReceiverComment(waypoint.m_strComment),
                             static_cast<size_t>(commentSize)),
         }) {
        line += ',' + field;
    }
    return line + ",a";
}

GpsPoint KeptWaypoint(const CKestWaypoint& waypoint, bool nad83) {
    return ReadHeldWaypoint(FormatWaypointLine(waypoint, GetSentenceName(waypoint), nad83), nad83)
        .value_or(GpsPoint{});
}

std::vector<std::string> FormatRouteLines(const RouteMessage& route, int number, RouteForm form) {
    const bool stored = form == RouteForm::Storage;
    std::vector<std::string> lines;
    for (size_t i = 0; i < route.points.size(); ++i) {
        if (i % 2 == 0) {
            lines.push_back(StringPrintf("$PHLVRTE,%d,%zu,c,%d",
                                         CountRouteMessages(route.points.size()), i / 2 + 1,
                                         number));
            if (stored) lines.back() += ',' + route.route;
        }
        lines.back() += ',' + route.points[i] + (stored ? ",a" : "");
    }
    return lines;
}

}  // namespace kest
