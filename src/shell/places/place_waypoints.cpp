/*
 * Makes waypoints of found places, with names cut to what the receiver's settings accept. One
 * place is added at once under its own name; for several, a dialog first settles prefix, numbering
 * and message, and is shown again until the answers fit the limits. The names then come from a
 * running number or from the place, with a number added if taken. A last pass over the document
 * ensures unique names.
 */
#include "shell/places/place_waypoints.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "document/kest_doc.h"
#include "document/objects/kest_waypoint.h"
#include "document/ui/waypoint_naming_dlg.h"
#include "platform/base/clock.h"
#include "platform/base/number_text.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"
#include "views/kest_view.h"

namespace kest {
namespace {

using Focus = CWaypointNamingDlg::Focus;
using Naming = CWaypointNamingDlg::Naming;

const GpsSettingsPrefs& Limits() { return Prefs().GPSSettings; }

QString MakeGpsName(const FoundPlace& place, int maxChars, const QString& alsoAllowed = {}) {
    const QString allowed = Limits().AcceptedChars + alsoAllowed;
    QString name = FromCp1252(place.name).toUpper();
    // Filtering comes before cutting, so the limit counts kept characters. If only letters and
    // digits are accepted, "St. John's" with a limit of 6 becomes "STJOHN".
    return name.removeIf([&](QChar c) { return !allowed.contains(c); }).left(maxChars);
}

// Looks at the number right after the stem: "CAMP7" and "CAMP12" give 12 for "CAMP". The result is
// 0 if no name starts with the stem, and an empty stem fits every name.
int64_t GetHighestNumber(const CKestDoc& doc, const QString& stem) {
    int highest = 0;
    for (const CKestWaypoint* waypoint : doc.m_rootGroup.m_lstWaypoints) {
        if (!waypoint->GetName().startsWith(stem)) continue;
        highest = std::max(highest,
                           LeadingInt(ToCp1252(QStringView(waypoint->GetName()).mid(stem.size()))));
    }
    return highest;
}

/// A name that is taken gets the next number, for which it is shortened as needed.
QString MakeFreeName(const CKestDoc& doc, const QString& name) {
    if (!doc.FindOtherWaypoint(name, nullptr)) return name;
    // The number is looked up again for each shorter stem, which may fit more names. The empty
    // stem is accepted at any length, so the loop ends.
    for (QString stem = name;; stem.chop(1)) {
        // Numbering starts at 2, as the plain name counts as the first. With a limit of 6 and
        // "SPRING" taken, "SPRING2" is too long and the stem "SPRIN" is tried next.
        const QString numbered =
            stem + QString::number(std::max<int64_t>(GetHighestNumber(doc, stem), 1) + 1);
        if (numbered.size() <= Limits().MaxWaypointChars || stem.isEmpty()) return numbered;
    }
}

/// What is wrong with the answers, and where; Focus::None if nothing is.
std::pair<Focus, QString> CheckNaming(const CWaypointNamingDlg& naming, int numberWidth) {
    const bool numbers = naming.m_nNaming == Naming::Numbers;
    // Numbers take their digits from the space for the prefix: a limit of 6 and 150 places leave 3
    // characters.
    const int room = Limits().MaxWaypointChars - (numbers ? numberWidth : 0);
    const int prefixLength = static_cast<int>(naming.m_strPrefix.size());
    if (!CKestDoc::IsValidGpsName(naming.m_strPrefix)) {
        return {Focus::Prefix,
                "The prefix has characters that your GPS receiver cannot use. Please revise it."};
    }
    if (prefixLength > room) {
        return {
            Focus::Prefix,
            QString(
                "The prefix has too many characters. Please shorten it to %1 characters or less.")
                .arg(room)};
    }
    // The prefix alone is already known to fit, so the count suggested here cannot be negative.
    if (!numbers && prefixLength + naming.m_nPlaceChars > room) {
        return {Focus::PlaceChars, QString("There will be too many characters%1. Please use %2 "
                                           "characters or less from the name.")
                                       .arg(prefixLength > 0 ? " with the prefix" : "")
                                       .arg(room - prefixLength)};
    }
    if (naming.m_bAlsoMessage && naming.m_nMessageChars > Limits().MaxMsgChars) {
        return {
            Focus::MessageChars,
            QString(
                "The message has too many characters. Please shorten it to %1 characters or less.")
                .arg(Limits().MaxMsgChars)};
    }
    return {Focus::None, {}};
}

// Needs at least one place, since the example is made from the first.
bool AskForNaming(CWaypointNamingDlg& naming, std::span<const FoundPlace> places, int numberWidth) {
    naming.m_strExample = MakeGpsName(places.front(), Limits().MaxWaypointChars);
    naming.m_strExamplePlace = MakeGpsName(places.front(), INT_MAX);
    naming.m_nExampleNumber = static_cast<int>(places.size());
    naming.m_nPlaceChars = Limits().MaxWaypointChars;
    naming.m_nMessageChars = Limits().MaxMsgChars;
    naming.m_bAlsoMessage = true;
    // The dialog object keeps its answers between rounds, so after a warning the user corrects
    // them, starting at the field that was refused.
    while (naming.DoModal()) {
        const auto [focus, complaint] = CheckNaming(naming, numberWidth);
        if (focus == Focus::None) return true;
        ShowWarning(complaint);
        naming.m_nFocus = focus;
    }
    return false;
}

void CreateSeveral(CKestView& view, std::span<const FoundPlace> places) {
    // As many digits as the count has: 12 places are numbered 01 to 12 if the prefix has no
    // numbers yet.
    const int numberWidth = static_cast<int>(QString::number(places.size()).size());
    CWaypointNamingDlg naming;
    if (!AskForNaming(naming, places, numberWidth)) return;

    const WaitCursor wait;
    const ScopedStatus status("Creating new waypoints. Please wait...");
    CKestDoc& doc = view.GetDocument();
    const int64_t now = UnixTimeNow();
    // Taken once, before the loop. Taken again after each new waypoint it would grow along with
    // count, and numbers would be skipped.
    const int64_t highest = GetHighestNumber(doc, naming.m_strPrefix);
    for (int count = 1; const FoundPlace& place : places) {
        // MakeFreeName searches the document, which already has the waypoints from earlier rounds,
        // so two places of the same name get different ones.
        const QString name =
            naming.m_nNaming == Naming::Numbers
                ? naming.m_strPrefix +
                      QString::number(highest + count).rightJustified(numberWidth, '0')
                : MakeFreeName(doc, naming.m_strPrefix + MakeGpsName(place, naming.m_nPlaceChars));
        // Spaces are let through here even if names may not have them.
        const QString message =
            naming.m_bAlsoMessage ? MakeGpsName(place, naming.m_nMessageChars, " ") : QString();
        SetStatusMessage(QString("Creating waypoint %1").arg(count++));
        view.GetFrame().SetCursorPosition(place.point, false);
        doc.AddWaypoint(name, place.point, place.feet, now, message)->RecalcBounds();
    }
    // Redrawing and notifying wait until all waypoints exist, and so happen once for the whole
    // batch.
    view.Invalidate();
    doc.OnObjectsChanged(nullptr, false);
    doc.EnsureUniqueWaypointNames();
}

}  // namespace

// An empty span does nothing, as neither the test nor the loop applies.
void CreateWaypoints(CKestView& view, std::span<const FoundPlace> places) {
    if (places.size() > 1) return CreateSeveral(view, places);
    for (const FoundPlace& place : places) {
        view.AddWaypoint({.position = place.point,
                          .name = MakeGpsName(place, Limits().MaxWaypointChars),
                          .time = UnixTimeNow(),
                          .elevationFeet = place.feet,
                          .comment = MakeGpsName(place, Limits().MaxMsgChars, " ")});
        view.GetDocument().EnsureUniqueWaypointNames();
    }
}

}  // namespace kest
