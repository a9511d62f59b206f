#include "gps/link/transfer_support.h"

#include <map>

#include "document/kest_doc.h"
#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "gps/link/gps_host.h"
#include "platform/base/ascii.h"
#include "platform/base/drives.h"
#include "platform/base/paths.h"
#include "platform/base/text_encoding.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr int kLowestFeet = -6000;
constexpr int kHighestFeet = 32000;

CGeoPoint Shifted(CGeoPoint position, DatumShift shift) {
    GetDatumShifter().ShiftPoint(position, shift);
    return position;
}

/// The plain letters that a letter stands for which has no base letter in Unicode's decompositions:
/// one with a stroke (Ł as L, Đ as D, Ø as O), a ligature (ß as ss, Æ as AE) or the thorn and eth
/// (Þ as TH, ð as d).
QString PlainLetters(QChar c) {
    static const std::map<char16_t, QString> plain = {
        {u'ß', "ss"}, {u'Æ', "AE"}, {u'æ', "ae"}, {u'Ø', "O"},  {u'ø', "o"},
        {u'Đ', "D"},  {u'đ', "d"},  {u'Ð', "D"},  {u'ð', "d"},  {u'Ħ', "H"},
        {u'ħ', "h"},  {u'Ł', "L"},  {u'ł', "l"},  {u'Œ', "OE"}, {u'œ', "oe"},
        {u'Þ', "TH"}, {u'þ', "th"}, {u'Ŧ', "T"},  {u'ŧ', "t"}};
    const auto found = plain.find(c.unicode());
    return found == plain.end() ? QString() : found->second;
}

/// The letter under all of `c`'s marks: a letter with two marks decomposes one mark at a time
/// (ộ to ọ to o), and no receiver takes the letter between.
QChar BaseLetter(QChar c) {
    while (!c.decomposition().isEmpty()) c = c.decomposition().front();
    return c;
}

/// `c` if `takes` takes it, else its base letter if it takes that (É as E, Č as C, ộ as o), else
/// null.
template <class Takes>
QChar TakenForm(QChar c, const Takes& takes) {
    const QChar base = BaseLetter(c);
    return takes(c) ? c : takes(base) ? base : QChar();
}

/// `text` with each letter that `takes` does not take and that stands for plain letters as those.
template <class Takes>
QString WithPlainLetters(const QString& text, const Takes& takes) {
    QString plain;
    for (const QChar c : text) {
        const QString letters = takes(c) ? QString() : PlainLetters(c);
        plain += letters.isEmpty() ? QString(c) : letters;
    }
    return plain;
}

/// `name` in the characters that the receiver takes. With `closeUp`, a character left out takes a
/// blank beside it along where that blank would stand at an end or beside another: "Ford & Bridge"
/// goes as FORD BRIDGE, "Hut &" as HUT.
std::string KeptCharacters(const QString& name, NameCase letterCase, bool closeUp) {
    const QString& accepted = Prefs().GPSSettings.AcceptedChars;
    const bool asTyped = letterCase == NameCase::AsTyped;
    const auto takes = [&](QChar c) {
        return (c >= u'a' && c <= u'z') || accepted.contains(c) ||
               (asTyped && accepted.contains(c.toUpper()));
    };
    const QString cased = asTyped || accepted.contains(u'a') ? name : name.toUpper();
    QString kept;
    // Whether a character was left out since the last one kept.
    bool leftOut = false;
    // Earlier uploads left out a letter with no base letter, such as ß or Ł.
    for (const QChar c : closeUp ? WithPlainLetters(cased, takes) : cased) {
        const QChar sent = TakenForm(c, takes);
        if (sent.isNull()) {
            leftOut = true;
            continue;
        }
        if (closeUp && leftOut && sent == u' ' && (kept.isEmpty() || kept.endsWith(u' '))) continue;
        kept += sent;
        leftOut = false;
    }
    if (closeUp && leftOut && kept.endsWith(u' ')) kept.chop(1);
    return ToCp1252(kept);
}

}  // namespace

bool AgreesToReplace(const QString& held) {
    const QString question =
        QString("Your GPS receiver already holds %1. Do you want to replace it?").arg(held);
    // Enter keeps what the receiver has.
    return Ask({question, kWarningCaption, Buttons::YesNo, Icon::Warning, Answer::No}) ==
           Answer::Yes;
}

namespace {
bool g_calledOff = false;
}  // namespace

bool CheckCancel() {
    const bool stop =
        CheckForUserInput() &&
        !AskOkCancel("Import has not been completed. Continue?", kWarningCaption, Icon::Warning);
    g_calledOff = g_calledOff || stop;
    return stop;
}

bool WasCalledOff() { return g_calledOff; }

void ResetCalledOff() { g_calledOff = false; }

void CallOff() { g_calledOff = true; }

QString WaypointsImportedLine(int imported, int total) {
    return QString("%1 of %2 waypoints were successfully imported.\n").arg(imported).arg(total);
}

QString RoutesImportedLine(int routes, int waypoints) {
    return QString("%1 routes with a total of %2 waypoints were successfully imported.\n")
        .arg(routes)
        .arg(waypoints);
}

QString TrackPointsImportedLine(int imported, int total) {
    return QString("%1 of %2 track points were successfully imported.\n").arg(imported).arg(total);
}

QString AddedLine(int held, int added) {
    if (held <= 0) return {};
    const QString addedText = added == 0   ? QString("none was")
                              : added == 1 ? QString("1 was")
                                           : QString("%1 were").arg(added);
    return QString("%1 of them %2 on the map already, so %3 added.\n")
        .arg(held)
        .arg(held == 1 ? "was" : "were", addedText);
}

QString RoutePointWaypointsText(int waypoints, bool oneRoute) {
    if (waypoints <= 0) return {};
    return QString("%1 new waypoint%2 %3 of the %4.")
        .arg(waypoints)
        .arg(waypoints == 1 ? "" : "s", waypoints == 1 ? "is a point" : "are points",
             oneRoute ? "route" : "routes");
}

WaypointList ChooseWaypoints(bool selectedOnly) {
    if (selectedOnly) return GetGpsHost().GetSelectedWaypoints();
    const CWaypointList& all = GetActiveDocument()->m_rootGroup.m_lstWaypoints;
    return {all.begin(), all.end()};
}

GpsRouteList ChooseRoutes(bool activeOnly) {
    if (activeOnly) {
        CKestGpsRoute* active = GetFrameHost().GetActiveGpsRoute();
        return active ? GpsRouteList{active} : GpsRouteList{};
    }
    const auto& all = GetActiveDocument()->m_rootGroup.m_lstGpsRoutes;
    return {all.begin(), all.end()};
}

Path FindRemovableDriveWith(std::string_view file) {
    for (const Drive& drive : ListDrives()) {
        if (drive.type == DriveType::Removable && FileExists(ResolvePath(drive.root, file))) {
            return drive.root;
        }
    }
    return {};
}

std::optional<CGeoPoint> PointFromDegrees(double latitude, double longitude) {
    if (!(std::abs(latitude) <= 90 && std::abs(longitude) <= 180)) return std::nullopt;
    return CGeoPoint::FromDegrees(longitude, latitude);
}

CGeoPoint ToReceiverDatum(CGeoPoint position, bool nad83) {
    return nad83 ? position : Shifted(position, DatumShift::kToNad27);
}

CGeoPoint FromReceiverDatum(CGeoPoint position, bool nad83) {
    return nad83 ? position : Shifted(position, DatumShift::kToNad83);
}

std::optional<double> ElevationMetres(const CKestWaypoint& waypoint) {
    if (waypoint.m_nElevation <= CKestWaypoint::kLowestShownElevationCm) return std::nullopt;
    return waypoint.m_nElevation / 100.0;
}

int PlausibleElevation(int feet) {
    return feet < kLowestFeet || feet > kHighestFeet ? kNoElevation : feet;
}

std::string ToReceiverText(const QString& text) {
    const std::string bytes = ToCp1252(text);
    return Prefs().GPSSettings.AcceptedChars.contains(u'a') ? bytes : AsciiUpper(bytes);
}

std::string ToReceiverComment(const QString& text) {
    const auto inCodePage = [](QChar c) { return UnicodeToCp1252(c.unicode()).has_value(); };
    QString kept;
    for (const QChar c : WithPlainLetters(text, inCodePage)) {
        if (const QChar sent = TakenForm(c, inCodePage); !sent.isNull()) kept += sent;
    }
    return ToReceiverText(kept);
}

std::string ToReceiverName(const QString& name, NameCase letterCase) {
    return KeptCharacters(name, letterCase, true);
}

std::string ToEarlierReceiverName(const QString& name, NameCase letterCase) {
    return KeptCharacters(name, letterCase, false);
}

std::string CutReceiverName(std::string_view name, size_t length) {
    name = name.substr(0, length);
    return std::string(name.substr(0, name.find_last_not_of(' ') + 1));
}

QString FromReceiverText(std::string_view field) {
    field = field.substr(0, field.find('\0'));
    return FromCp1252(field.substr(0, field.find_last_not_of(' ') + 1));
}

}  // namespace kest
