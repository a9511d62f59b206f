/*
 * Grows one route inside the active document point by point, then either measures and shows it or
 * deletes it. BeginTrack, AddTrackPoint and EndTrack work in that order on m_track, and a null
 * there turns the later calls into no-ops. The route lives in the document's list, so
 * OnObjectDeleted clears the pointer when the route goes away by other means.
 */
#include "gps/link/track_builder.h"

#include <utility>

#include "document/kest_doc.h"
#include "document/styles/kest_style_table.h"
#include "geo/rounding.h"

namespace kest {
namespace {

/// Levels 1 to 5.
constexpr LevelMask kTrackLevels = 0x3E;
/// Tracks keep every position exactly.
constexpr int kStep = 1;

CKestRouteStyle* TrackStyle() {
    CKestStyleTable& styles = GetStyleTable();
    const CKestRouteStyle& model = *styles.GetDefaultRouteStyle();
    return styles.AddRouteStyle(kTrackLevels, model.m_crColor, model.m_nWidth, model.m_nLineFlags);
}

}  // namespace

void CTrackBuilder::BeginTrack(CGeoPoint start) {
    EndTrack();
    m_track =
        GetActiveDocument()->m_rootGroup.m_lstRoutes.Emplace(start, TrackStyle(), kStep, kStep);
    // Zero rather than none: the start alone has a known length, and an empty value would make
    // EndTrack measure every track.
    m_measuredFeet = 0;
}

void CTrackBuilder::AddTrackPoint(CGeoPoint point, bool redraw,
                                  std::optional<uint32_t> feetFromLast) {
    if (!m_track) return;
    m_track->AddPoint(point, kStep, kStep);
    if (m_measuredFeet && feetFromLast) {
        *m_measuredFeet += *feetFromLast;
    } else {
        // One gap empties the sum for good: after 120, none and 80 feet the third point finds no
        // sum to add to, so EndTrack calls CalcLength.
        m_measuredFeet.reset();
    }
    if (redraw) Show();
}

void CTrackBuilder::EndTrack() {
    if (!m_track) return;
    if (m_track->GetPointCount() > 1) {
        // Tracks keep every position exactly, so the distances between them add up to what
        // CalcLength would find.
        if (m_measuredFeet) {
            m_track->m_nLength = ClampToInt32(*m_measuredFeet);
        } else {
            m_track->CalcLength();
        }
        Show();
    } else {
        GetActiveDocument()->DeleteRoute(m_track);
        RepaintMapView();
    }
    m_track = nullptr;
}

void CTrackBuilder::DropTrack() {
    if (!m_track) return;
    // The member is null before DeleteRoute runs, so nothing called from there reaches the dying
    // route through it.
    GetActiveDocument()->DeleteRoute(std::exchange(m_track, nullptr));
    RepaintMapView();
}

void CTrackBuilder::Show() {
    m_track->UpdateDisplayBounds();
    if (const CViewGeometry* view = GetMapGeometry()) m_track->RecalcScreenPath(*view);
    m_track->m_bOnScreen = true;
    GetActiveDocument()->SetModifiedFlag();
    RepaintMapView();
}

void CTrackBuilder::OnObjectDeleted(const CKestObject& object) {
    if (&object == m_track) m_track = nullptr;
}

}  // namespace kest
