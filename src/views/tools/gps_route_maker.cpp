/*
 * Turns a freehand route into a GPS route with waypoints along it. CreateGpsRouteFromRoute asks
 * for a name and then for a plan, and adds the new route only once both are settled. AskForPlan
 * repeats the wizard until IsFeasible accepts the answer or the user cancels. AddWaypoints then
 * samples the route by shape or by distance, and LoadElevation moves the map to each point to read
 * its height.
 */
#include "views/tools/gps_route_maker.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "document/kest_doc.h"
#include "document/objects/route_sampling.h"
#include "document/position_text.h"
#include "document/ui/gps_route_wizard_dlg.h"
#include "geo/geo_format.h"
#include "platform/base/clock.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"
#include "views/kest_view.h"

namespace kest {
namespace {

constexpr int kProposedCount = 10;

struct Plan {
    // An upper bound when the shape is followed: the sampling may yield fewer points.
    int count = 0;
    /// In feet; 0 to follow the shape.
    int spacing = 0;
    /// Empty for automatic numbers.
    QString prefix;
};

bool IsFeasible(const Plan& plan, const CKestDoc& doc, int maxWaypoints) {
    if (plan.count > maxWaypoints) {
        ShowWarning(QString("The maximum number of waypoints per route is %1").arg(maxWaypoints));
        return false;
    }
    // These must be the names that AddWaypoints will make, counted from 0: the prefix "Camp" with
    // 3 waypoints checks Camp0, Camp1 and Camp2. An empty prefix skips the loop, since
    // MakeUniqueWaypointName then supplies the names.
    for (int i = 0; !plan.prefix.isEmpty() && i < plan.count; ++i) {
        const QString name = plan.prefix + QString::number(i);
        if (!doc.FindOtherWaypoint(name, nullptr)) continue;
        ShowWarning("Please use a different prefix. A waypoint named '" + name +
                    "' already exists.");
        return false;
    }
    return true;
}

std::optional<Plan> AskForPlan(const CKestDoc& doc, int length) {
    using Method = CGpsRouteWizardDlg::Method;
    const bool metric = IsMetric(GetDisplayDistanceUnit());
    const int unitFeet = metric ? kFeetPerKilometer : kFeetPerMile;
    // Counts both ends of the route. In miles, 5280 feet gives 5279 / 5280 + 2 = 2 waypoints, and
    // 5281 feet gives 3. Subtracting 1 first keeps an exact multiple from getting one too many.
    const int everyCount = std::max(length - 1, 0) / unitFeet + 2;
    // A route of n legs joins n + 1 waypoints.
    const int maxWaypoints = Prefs().GPSSettings.MaxLegs + 1;

    CGpsRouteWizardDlg wizard(metric, everyCount, maxWaypoints);
    for (;;) {
        wizard.m_nWaypointCount = std::min(maxWaypoints, kProposedCount);
        if (!wizard.DoModal()) return std::nullopt;
        Plan plan{.count = wizard.m_nWaypointCount, .prefix = wizard.m_strPrefix};
        // The waypoints bound count - 1 gaps: 10000 feet with 11 waypoints gives a spacing of
        // 1000.
        if (wizard.m_nMethod == Method::Even) plan.spacing = length / (plan.count - 1);
        if (wizard.m_nMethod == Method::EveryUnit) plan = {everyCount, unitFeet, plan.prefix};
        if (IsFeasible(plan, doc, maxWaypoints)) return plan;
    }
}

/// The map knows elevations only where it has drawn.
int LoadElevation(CKestView& view, CGeoPoint point) {
    constexpr int kTries = 2;
    int feet = kNoElevation;
    // The second visit is made only if the first gave no elevation; after that the waypoint is
    // created without one.
    for (int i = 0; i < kTries && feet == kNoElevation; ++i) {
        view.GoTo(CGeoPoint(point), 0, true);
        feet = view.GetElevation(point);
    }
    return feet;
}

/// Returns how many waypoints it made.
int AddWaypoints(CKestView& view, CKestRoute& route, const Plan& plan, CKestGpsRoute& gpsRoute) {
    const bool byShape = plan.spacing <= 0;
    const WaitCursor waiting;
    // By shape, the sampling reports steps of its own, so the bar has room for both passes.
    ScopedProgress progress("Creating waypoints along route. Please wait...",
                            byShape ? 2 * plan.count : plan.count);
    const std::vector<CGeoPoint> points =
        byShape ? SampleByShape(route, plan.count, [&] { progress.Step(); })
                : SampleByDistance(route, plan.spacing, plan.count);

    CKestDoc& doc = view.GetDocument();
    int made = 0;
    for (const CGeoPoint point : points) {
        const int feet = LoadElevation(view, point);
        // Asked for inside the loop, when the earlier waypoints are already in the document.
        const QString name = plan.prefix.isEmpty() ? doc.MakeUniqueWaypointName()
                                                   : plan.prefix + QString::number(made);
        gpsRoute.AddWaypoint(doc.AddWaypoint(name, point, feet, UnixTimeNow(), {}, true));
        ++made;
        progress.Step();
    }
    return made;
}

}  // namespace

void CreateGpsRouteFromRoute(CKestView& view, CKestRoute& route) {
    CKestDoc& doc = view.GetDocument();
    view.ClearHotObjects();
    const QString name =
        Prefs().ShowRouteEditor ? doc.PromptGpsRouteName(kNoRouteName, {}) : QString();
    if (name == kNoRouteName) return;
    const std::optional<Plan> plan = AskForPlan(doc, route.m_nLength);
    if (!plan) return;

    const BackgroundHold hold;
    CKestGpsRoute* gpsRoute = doc.AddGpsRoute(name);
    const int made = AddWaypoints(view, route, *plan, *gpsRoute);
    doc.OnObjectsChanged(nullptr, true);
    GetFrameHost().SetActiveGpsRoute(gpsRoute);
    view.GetFrame().SelectTool(KestMapTool::kWaypoint);
    view.RefreshObjects();
    if (plan->spacing <= 0 && made < plan->count) {
        ShowWarning(
            QString("NOTE: This GPS Route only required %1 waypoints. If you want more, you "
                    "can add them by clicking along the route.")
                .arg(made),
            "KEST! Message");
    }
}

}  // namespace kest
