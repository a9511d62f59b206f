/*
 * Keeps a route as a list of legs and edits, measures, draws, hit-tests and stores it.
 * Neighbouring legs share a waypoint, so an edit has to keep the end of one equal to the start of
 * the next. The list holds at least one leg, which is left incomplete for a route of no waypoint
 * or one. Changes to the waypoints finish with RecalcScreenPath, which brings the bounds up to
 * date. Both readers collect their waypoints first and pass them to AddStoredWaypoints, which
 * applies the same limit as adding by hand.
 */
#include "document/objects/kest_gps_route.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include <QLineF>

#include "document/format/kest_archive.h"
#include "document/format/legacy_archive.h"
#include "document/kest_doc.h"
#include "document/position_text.h"
#include "geo/distance.h"
#include "platform/services/prompts.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr int kHitReach = 5;
constexpr int kRepaintMargin = 3;

QLine PixelsOf(const CKestGpsLeg& leg, const CViewGeometry& view) {
    return {view.GeoToClient(leg.m_pFrom->GetPosition()),
            view.GeoToClient(leg.m_pTo->GetPosition())};
}

/// The leg without what its ends lie too far out of the view; nothing when that is all of it.
std::optional<QLine> Shorten(const QLineF& leg, const CViewGeometry& view) {
    const CGeoRect area = view.GetImageArea();
    const PixelPoint size = view.GeoToImage(area.BottomRight());
    const QPointF center = view.GeoToClient(area.CenterPoint());
    // Only what lies farther from the centre than twice the longer image side is cut. With a limit
    // of 2000, an end 5000 pixels away loses 3000 pixels of the leg, and even the last pixel cut
    // is still at least 2000 from the centre.
    const double limit = 2.0 * std::max(size.x(), size.y());
    const double offStart = std::max(QLineF(center, leg.p1()).length() - limit, 0.0);
    const double offEnd = std::max(QLineF(center, leg.p2()).length() - limit, 0.0);
    // This also catches a leg whose ends fall on the same pixel, so the divisions below never see
    // a length of 0.
    if (leg.length() <= offStart + offEnd) return std::nullopt;
    return QLineF(leg.pointAt(offStart / leg.length()), leg.pointAt(1 - offEnd / leg.length()))
        .toLine();
}

}  // namespace

CKestGpsRoute::CKestGpsRoute(const QString& name)
    : CKestObject(KestObjectType::GpsRoute), m_strName(name) {
    SetPixelReach(1);
}

CKestGpsRoute::~CKestGpsRoute() {
    // Others, such as the view with its hot leg, may hold a leg's address, so the deletion is
    // announced while the leg still exists.
    for (const CKestGpsLeg& leg : m_legs) AnnounceDeletion(leg);
}

bool CKestGpsRoute::AddWaypoint(CKestWaypoint* waypoint, const CKestGpsLeg* leg, int position,
                                bool quiet) {
    const int count = GetWaypointCount();
    const int maxLegs = Prefs().GPSSettings.MaxLegs;
    // A route of n legs has n + 1 waypoints. With a limit of 30 legs, the 31st waypoint is added
    // at a count of 30, and the next is refused at 31.
    if (count > maxLegs) {
        if (quiet) return false;
        ShowWarning(QString("Can't add any more waypoints to this route! Your GPS device only "
                            "supports %1 waypoints per route.\nTo change this setting, select "
                            "'Change GPS Settings...' from the 'Handhelds' menu.")
                        .arg(maxLegs + 1));
        return false;
    }

    // With fewer than two waypoints the only leg is incomplete and cannot be split, so `leg` is
    // ignored. A leg that is not in this route also gives end(), and then `position` decides.
    const auto given = !leg || count < 2
                           ? m_legs.end()
                           : std::ranges::find_if(m_legs, [&](auto& each) { return &each == leg; });
    if (given != m_legs.end()) {
        SplitLeg(given, waypoint);
    } else if (position < 1 || position > count) {
        Append(waypoint);
    } else if (position == 1) {
        Prepend(waypoint);
    } else {
        // In A, B, C, position 3 picks the second leg, B to C, and the new waypoint becomes the
        // third. A position equal to the count therefore inserts before the last waypoint; only a
        // larger one, or one below 1, appends.
        SplitLeg(std::next(m_legs.begin(), position - 2), waypoint);
    }
    // Adding can only enlarge the bounds, so they need no rebuild. The first waypoint starts them
    // afresh.
    if (count == 0) m_rcBounds.SetRectEmpty();
    m_rcBounds.IncludePoint(waypoint->GetPosition());
    // A single waypoint draws no leg, so the first one needs no repaint.
    RecalcScreenPath(false, count > 0);
    return true;
}

void CKestGpsRoute::Append(CKestWaypoint* waypoint) {
    CKestGpsLeg& last = m_legs.back();
    // A complete last leg ends at the last waypoint, where the new leg begins. Otherwise this is
    // the only leg, and its start is filled before its end: A and then B give one leg, A to B.
    if (last.IsComplete()) {
        m_legs.emplace_back(last.m_pTo, waypoint);
    } else {
        (last.m_pFrom ? last.m_pTo : last.m_pFrom) = waypoint;
    }
}

void CKestGpsRoute::Prepend(CKestWaypoint* waypoint) {
    CKestGpsLeg& first = m_legs.front();
    if (first.IsComplete()) {
        m_legs.emplace_front(waypoint, first.m_pFrom);
    } else {
        // The lone waypoint moves to the end of the leg: A becomes X to A. The right side is built
        // before the assignment, so the old start is read in time.
        first = {waypoint, first.m_pFrom};
    }
}

void CKestGpsRoute::SplitLeg(LegPlace leg, CKestWaypoint* waypoint) {
    // The new leg must take over the old end before that end is overwritten below. Inserting into
    // a list moves no other leg, so the split leg keeps its address as the first half.
    m_legs.emplace(std::next(leg), waypoint, leg->m_pTo);
    leg->m_pTo = waypoint;
}

void CKestGpsRoute::SetWaypoints(const std::vector<CKestWaypoint*>& waypoints) {
    for (const CKestGpsLeg& leg : m_legs) AnnounceDeletion(leg);
    // Append needs a last leg to look at, so the list restarts with an empty one. Null entries are
    // passed over below, which is how waypoints get removed.
    m_legs.assign(1, {});
    for (CKestWaypoint* waypoint : waypoints) {
        if (waypoint) Append(waypoint);
    }
    RecalcScreenPath(true, true);
}

void CKestGpsRoute::ReplaceWaypoint(const CKestWaypoint* old, CKestWaypoint* replacement) {
    ReplaceWaypoints([&](CKestWaypoint* each) { return each == old ? replacement : each; });
}

void CKestGpsRoute::ReplaceWaypoints(
    const std::function<CKestWaypoint*(CKestWaypoint*)>& replacementOf) {
    const std::vector<CKestWaypoint*> before = GetWaypoints();
    std::vector<CKestWaypoint*> after(before.size());
    // The function is asked once for each place in the route, so a waypoint that occurs twice is
    // asked about twice.
    std::ranges::transform(before, after.begin(), replacementOf);
    if (after == before) return;
    if (std::ranges::count(after, nullptr) > 0) return SetWaypoints(after);

    // With none removed the legs stay, and so does the view's hot one.
    auto waypoint = after.begin();
    for (CKestGpsLeg& leg : m_legs) {
        leg.m_pFrom = *waypoint++;
        // The iterator moves on once per leg, so a shared waypoint is read as the end of one leg
        // and again as the start of the next. A single waypoint has no end to set, and the test
        // keeps the iterator from being read past the last entry.
        if (leg.m_pTo) leg.m_pTo = *waypoint;
    }
    RecalcScreenPath(true, true);
}

void CKestGpsRoute::RemoveWaypoint(const CKestWaypoint* waypoint, int occurrence) {
    int seen = 0;
    ReplaceWaypoints([&](CKestWaypoint* each) {
        // The counter moves only when the waypoint matches. In A, B, A, B, occurrence 1 of B
        // passes over the first B at 0 and removes the second at 1.
        const bool goes =
            each == waypoint && (occurrence == kEveryOccurrence || occurrence == seen++);
        return goes ? nullptr : each;
    });
}

void CKestGpsRoute::Reverse() {
    // Swapping the ends of a leg with one waypoint would leave its start null, which
    // GetWaypointCount takes for an empty route.
    if (GetWaypointCount() < 2) return;
    m_legs.reverse();
    // Reversing the list gives B to C, A to B; swapping the ends then gives C to B, B to A. The
    // legs themselves stay in memory, so their addresses hold.
    for (CKestGpsLeg& leg : m_legs) std::swap(leg.m_pFrom, leg.m_pTo);
    if (CKestDoc* document = GetActiveDocument()) document->OnObjectsChanged(nullptr, true);
    RecalcScreenPath(true, true);
}

int CKestGpsRoute::GetWaypointCount() const {
    // Only a sole leg can be incomplete, so looking at the first one is enough.
    if (m_legs.front().IsComplete()) return static_cast<int>(m_legs.size()) + 1;
    return m_legs.front().m_pFrom ? 1 : 0;
}

std::vector<CKestWaypoint*> CKestGpsRoute::GetWaypoints() const {
    std::vector<CKestWaypoint*> waypoints;
    if (m_legs.front().m_pFrom) waypoints.push_back(m_legs.front().m_pFrom);
    for (const CKestGpsLeg& leg : m_legs) {
        // Taking just the ends after the first start lists each shared waypoint once.
        if (leg.m_pTo) waypoints.push_back(leg.m_pTo);
    }
    return waypoints;
}

bool CKestGpsRoute::UsesWaypoint(const CKestWaypoint* waypoint) const {
    return waypoint && std::ranges::any_of(m_legs, [&](const CKestGpsLeg& leg) {
               return leg.m_pFrom == waypoint || leg.m_pTo == waypoint;
           });
}

QString CKestGpsRoute::GetDisplayName() const {
    if (!m_strName.isEmpty()) return m_strName;
    const CKestWaypoint* first = m_legs.front().m_pFrom;
    if (!first) return "EMPTY";
    const CKestWaypoint* last = m_legs.back().m_pTo;
    // A route with a single waypoint A shows as "A TO A".
    return first->GetName() + " TO " + (last ? last : first)->GetName();
}

QString CKestGpsRoute::GetLengthText() const {
    uint64_t total = 0;
    for (const CKestGpsLeg& leg : m_legs) {
        if (!leg.IsComplete()) break;
        const uint32_t feet = GetDistanceFeet(leg.m_pFrom->GetPosition(), leg.m_pTo->GetPosition());
        total += feet;
        // The sum has 64 bits, so a total beyond 32 bits is noticed here before the cast below
        // could cut it off.
        if (feet > CKestGpsLeg::kMaxFeet || total > UINT32_MAX) return "Out of Range";
    }
    return FormatUserDistance(static_cast<uint32_t>(total), UnitSuffix::kShort);
}

bool CKestGpsRoute::EditName() {
    CKestDoc& document = *GetActiveDocument();
    const QString name = document.PromptGpsRouteName(kNoRouteName, m_strName, this);
    if (name == kNoRouteName || name == m_strName) return false;
    m_strName = name;
    document.OnObjectsChanged(nullptr, false);
    return true;
}

void CKestGpsRoute::RecalcScreenPath(bool rebound, bool invalidate) {
    SetPixelReach(m_pStyle ? m_pStyle->GetHalfWidth() : 1);
    // AddWaypoint passes false because it has already extended the bounds itself.
    if (rebound) {
        m_rcBounds.SetRectEmpty();
        for (const auto* waypoint : GetWaypoints())
            m_rcBounds.IncludePoint(waypoint->GetPosition());
    }
    UpdateDisplayBounds();
    if (invalidate) RepaintMapView();
}

void CKestGpsRoute::InvalidateLegsAt(const CKestWaypoint* waypoint) const {
    CMapViewHost* view = GetMapViewHost();
    if (!view) return;
    for (const CKestGpsLeg& leg : m_legs) {
        if (!leg.IsComplete() || (leg.m_pFrom != waypoint && leg.m_pTo != waypoint)) continue;
        const QLine line = PixelsOf(leg, view->GetGeometry());
        // A leg may run up or to the left, so its corners are put in order before the rectangle is
        // widened.
        view->InvalidateMapRect(PixelRect::FromCorners(line.p1(), line.p2())
                                    .Normalized()
                                    .Inflated(kRepaintMargin, kRepaintMargin));
    }
}

void CKestGpsRoute::Draw(QPainter& painter, double zoom) const {
    const CMapViewHost* host = GetMapViewHost();
    if (!host || GetWaypointCount() < 2) return;
    const CViewGeometry& view = host->GetGeometry();
    const bool active = GetFrameHost().GetActiveGpsRoute() == this;
    std::optional<QLine> hot;
    for (const CKestGpsLeg& leg : m_legs) {
        const std::optional<QLine> line = Shorten(PixelsOf(leg, view), view);
        if (!line) continue;
        CKestGpsLeg::Draw(painter, line->p1(), line->p2(), zoom, active, false);
        if (&leg == host->GetHotLeg()) hot = line;
    }
    // Drawn after the loop, so that no later leg covers the highlighted one.
    if (hot) CKestGpsLeg::Draw(painter, hot->p1(), hot->p2(), zoom, true, true);
}

bool CKestGpsRoute::HitTest(CGeoPoint point) const {
    return CKestObject::HitTest(point) && LegFromPoint(point);
}

const CKestGpsLeg* CKestGpsRoute::LegFromPoint(CGeoPoint point, int* number) const {
    const CViewGeometry* view = GetMapGeometry();
    if (!view || GetWaypointCount() < 2) return nullptr;
    const PixelPoint pixel = view->GeoToClient(point);
    int place = 0;
    for (const CKestGpsLeg& leg : m_legs) {
        // Counted before the test, so the first leg is number 1. Where legs overlap, the earlier
        // one in travel order is found; without a hit `number` is left as it was.
        ++place;
        const QLine line = PixelsOf(leg, *view);
        if (!CCorridor(line.p1(), line.p2(), kHitReach).Contains(pixel)) continue;
        if (number) *number = place;
        return &leg;
    }
    return nullptr;
}

void CKestGpsRoute::AddStoredWaypoints(const std::vector<CKestWaypoint*>& waypoints) {
    for (CKestWaypoint* waypoint : waypoints) {
        // Added quietly, since the warning below takes the place of the one in AddWaypoint.
        // Waypoints added before the stop remain in the route.
        if (waypoint && AddWaypoint(waypoint, nullptr, 0, true)) continue;
        ShowWarning("The route '" + GetDisplayName() +
                    "' now has less waypoints in it then when it was created! You might want to "
                    "increase the number of allowed legs per route (select 'GPS Setup...' from "
                    "the 'Preferences' menu) and reload this file.");
        return;
    }
}

void CKestGpsRoute::WriteKso(CKestArchive& archive) const {
    archive.WriteString(m_strName);
    archive.WriteString({});
    archive.WriteCount(GetWaypointCount());
    for (const CKestWaypoint* waypoint : GetWaypoints())
        archive.WriteCount(waypoint->m_nFileNumber);
}

void CKestGpsRoute::ReadKso(CKestArchive& archive,
                            const std::vector<CKestWaypoint*>& fileWaypoints) {
    m_strName = archive.ReadNames();
    std::vector<CKestWaypoint*> waypoints(archive.ReadRecordCount());
    for (CKestWaypoint*& waypoint : waypoints) {
        const uint32_t number = archive.ReadCount();
        // File numbers start at 1, so number 1 is entry 0. A number out of range leaves the entry
        // null, and AddStoredWaypoints stops there.
        if (number >= 1 && number <= fileWaypoints.size()) waypoint = fileWaypoints[number - 1];
    }
    AddStoredWaypoints(waypoints);
}

void CKestGpsRoute::Serialize(CLegacyArchive& archive) {
    CKestDoc& document = *GetActiveDocument();
    const QString stored = archive.ReadString();
    std::vector<CKestWaypoint*> waypoints;
    for (int left = archive.Read<uint16_t>(); left > 0; --left) {
        // A name that is not found still goes into the list, and reading continues, so the whole
        // list of names is consumed.
        waypoints.push_back(document.FindWaypoint(archive.ReadString()));
    }
    const QString name = document.PromptGpsRouteName(stored, document.GetNewGpsRouteName());
    // The name is set before the waypoints are added because the warning in AddStoredWaypoints
    // shows it. An empty name makes GetDisplayName build one from the waypoints.
    m_strName = name == kNoRouteName ? QString() : name;
    AddStoredWaypoints(waypoints);
}

}  // namespace kest
