/*
 * Turns a route, an azimuth, a GPS route or a single GPS leg into a list of points and builds an
 * elevation profile from it in the side pane. The heights come from the main map, so a build moves
 * that map along the line and leaves it at the line's end. Build checks the map level and the
 * line's length before it changes anything on screen.
 */
#include "shell/profiles/profile_feature.h"

#include "document/kest_doc.h"
#include "platform/base/publisher.h"
#include "platform/services/clock_timer.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "shell/frame/frame_panes.h"
#include "shell/frame/main_frame.h"
#include "views/frame/profile_splitter_wnd.h"
#include "views/kest_view.h"

namespace kest {
namespace {

std::vector<CGeoPoint> PointsOf(const CKestObject& line) {
    if (const auto* route = dynamic_cast<const CKestRoute*>(&line)) return route->GetPoints();
    if (const auto* azimuth = dynamic_cast<const CKestAzimuth*>(&line)) return azimuth->m_arPoints;
    std::vector<CGeoPoint> points;
    // The cast to a reference throws std::bad_cast for a line of another kind, so a new kind needs
    // its own branch above.
    for (const CKestWaypoint* waypoint : dynamic_cast<const CKestGpsRoute&>(line).GetWaypoints()) {
        points.push_back(waypoint->GetPosition());
    }
    return points;
}

std::vector<NamedPoint> WaypointsOf(const CKestDoc& doc) {
    std::vector<NamedPoint> waypoints;
    for (const CKestWaypoint* waypoint : doc.m_rootGroup.m_lstWaypoints) {
        waypoints.push_back({waypoint->GetName(), waypoint->GetPosition()});
    }
    return waypoints;
}

QWidget* MakeMagnifiedView(CProfileView& primary) {
    const auto [first, last] = CProfileSplitterWnd::GetInitialRange(primary.GetData().Count());
    return new CProfileView(primary, first, last);
}

}  // namespace

// The splitter is made from m_view, so m_view has to stay declared before m_splitter in the class.
CProfileFeature::CProfileFeature(CMainFrame& frame)
    : CFrameFeature(frame),
      m_view(new CProfileView(*this)),
      m_splitter(
          new CProfileSplitterWnd(m_view, [view = m_view] { return MakeMagnifiedView(*view); })) {
    Panes().SetSideView(SidePaneViewType::kProfile, m_splitter);
}

void CProfileFeature::BuildProfile(CKestObject& line) { Build(PointsOf(line)); }

void CProfileFeature::BuildProfile(const CKestGpsLeg& leg) {
    // An incomplete leg is passed over without a message, and its end points are not touched.
    if (leg.IsComplete()) Build({leg.m_pFrom->GetPosition(), leg.m_pTo->GetPosition()});
}

void CProfileFeature::Build(const std::vector<CGeoPoint>& line) {
    // The sampling density belongs to the level that the map shows now, so the same line can give
    // a different profile at another level.
    const int pointsPerMile = Doc().m_aLevels[MapView().GetLevel()].profilePtsPerMile;
    if (pointsPerMile <= 0) {
        return ShowWarning(
            "Sorry. This region of maps does not have the elevation data needed to build a "
            "profile. For more detailed maps of this location, contact Vellora Maps or visit our "
            "web site at " +
            QString::fromStdString(PublisherWebAddress()) + '.');
    }
    if (MeasureProfileLine(line) == 0) {
        return ShowWarning(
            "Sorry. Can't build a profile because the route length is out of bounds.");
    }

    const WaitCursor wait;
    const BackgroundHold hold;
    // The second view covers a range of the old profile's samples, so it goes before they are
    // replaced.
    m_splitter->RemoveSecondProfile();
    if (!Panes().IsSideViewShown(SidePaneViewType::kProfile))
        Panes().ShowSideView(SidePaneViewType::kProfile);
    {
        // The map is drawn once, where the line ends; on the way it only loads elevations.
        const CKestView::SamplingMoves sampling(MapView());
        ShowOnMap(line.front());
        m_view->BuildProfile(
            line, pointsPerMile, [this](CGeoPoint point) { return LoadElevation(point); },
            WaypointsOf(Doc()));
    }
    // This must stay outside the block above: while `sampling` lives, a move loads elevations
    // without drawing the map.
    if (!m_view->IsEmpty()) ShowOnMap(line.back());
    if (CSheetArea* sheet = MapView().GetSheet())
        sheet->OnMapScaleChanged();  // It may print the profile.
}

/// Elevations come with the tiles that are drawn, so the map follows the line as far as it must.
int CProfileFeature::LoadElevation(CGeoPoint point) {
    // Points whose elevation is already loaded cost no move. If the move brings no data either,
    // the result is still kNoElevation.
    if (MapView().GetElevation(point) == kNoElevation) ShowOnMap(point);
    return MapView().GetElevation(point);
}

void CProfileFeature::OnCoordinateFormatChanged() { m_splitter->RedrawProfiles(); }

void CProfileFeature::ShowPosition(CGeoPoint point) {
    m_frame.CKestFrameWnd::SetCursorPosition(point, false);
}

void CProfileFeature::ShowOnMap(CGeoPoint point) { MapView().ShowPoint(point); }

void CProfileFeature::ToggleSecondProfile() {
    CClockTimer::SingleShot(Milliseconds::zero(), m_splitter,
                            [view = m_view, splitter = m_splitter] {
                                // Emptiness is tested when the timer fires, not when the toggle is
                                // asked for, since the profile may change in between.
                                if (!view->IsEmpty()) splitter->ToggleSecondProfile();
                            });
}

}  // namespace kest
