#include "transfer/document_transfer.h"

#include <algorithm>
#include <cmath>
#include <ranges>
#include <span>
#include <unordered_set>
#include <utility>
#include <vector>

#include "document/kest_doc.h"
#include "document/styles/kest_symbol_style.h"
#include "geo/distance.h"
#include "gps/link/gps_host.h"
#include "gps/link/gps_importer.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"
#include "transfer/import_report.h"

namespace kest {
namespace {

constexpr double kCentimetresPerMetre = 100;
/// Beyond these an elevation is some program's mark for "unknown".
constexpr double kLowestMetres = -1900;
constexpr double kHighestMetres = 15000;

bool HasUsableElevation(const GpsRecord& record) {
    return record.elevationMetres > kLowestMetres && record.elevationMetres < kHighestMetres;
}

GpsPoint ToPoint(const GpsRecord& record) {
    const int feet = HasUsableElevation(record)
                         ? static_cast<int>(std::lround(*record.elevationMetres * kFeetPerMeter))
                         : kNoElevation;
    return {record.name, record.position, feet, record.time, record.comment, record.symbol};
}

GpsRouteRecord ToRouteRecord(const CKestGpsRoute& route) {
    GpsRouteRecord record{route.m_strName, {}};
    for (const CKestWaypoint* each : route.GetWaypoints()) record.points.push_back(ToRecord(*each));
    return record;
}

/// Receivers give whole feet, but files can be as exact as the waypoint itself.
void KeepExactElevation(CKestWaypoint& waypoint, const GpsRecord& record) {
    if (!HasUsableElevation(record)) return;
    waypoint.m_nElevation =
        static_cast<int32_t>(std::lround(*record.elevationMetres * kCentimetresPerMetre));
}

CKestWaypoint* AddWaypoint(CGpsImporter& importer, const GpsRecord& record) {
    const CKestDoc& document = *GetActiveDocument();
    GpsPoint point = ToPoint(record);
    if (point.name.isEmpty()) point.name = document.MakeUniqueWaypointName();

    const size_t countBefore = document.m_rootGroup.m_lstWaypoints.size();
    CKestWaypoint* waypoint = importer.AddWaypoint(point);
    if (document.m_rootGroup.m_lstWaypoints.size() > countBefore) {
        KeepExactElevation(*waypoint, record);
    }
    return waypoint;
}

void AddRoute(CGpsImporter& importer, const GpsRouteRecord& route) {
    importer.BeginRoute(route.name);
    for (const GpsRecord& point : route.points) importer.AddToRoute(AddWaypoint(importer, point));
}

bool IsInRegion(CGeoPoint point) {
    return GetActiveDocument()->GetAppHost().GetRegionBounds().ContainsPoint(point);
}

/// A line that a segment is drawn as, and the distance in feet to each of its points from the
/// point before, when those were measured.
struct TrackLine {
    std::span<const GpsRecord> points;
    /// Empty, or one for each point, the first's measured from the point before the line.
    std::span<const uint32_t> stepFeet;
};

/// The distance in feet to each point of `segment` from the one before it, and 0 for the first.
/// Each is measured once, as both the gaps and the lengths of the lines need it.
std::vector<uint32_t> MeasureSteps(std::span<const GpsRecord> segment) {
    std::vector<uint32_t> feet(segment.size());
    for (size_t i = 1; i < segment.size(); ++i)
        feet[i] = GetDistanceFeet(segment[i - 1].position, segment[i].position);
    return feet;
}

/// The lines that a segment is drawn as. A gap of more than the preference MinTrackGap breaks it,
/// unless the preference TrackGapsGarminStyle asks for breaks only where the file marks them, which
/// it does with its segments. But only a gap between two stretches of close points breaks it: a
/// track whose points all lie far apart, or a point that strays from the rest, is drawn as the file
/// draws it, rather than in lines of one point that cannot be shown. `stepFeet` are the
/// segment's from MeasureSteps, or empty when only the file's marks break it.
std::vector<TrackLine> SplitAtGaps(std::span<const GpsRecord> segment,
                                   std::span<const uint32_t> stepFeet) {
    std::vector<TrackLine> lines;
    if (segment.empty()) return lines;
    const double minTrackGap = Prefs().GPSImport.MinTrackGap;
    const auto gapBefore = [&](size_t i) {
        return !stepFeet.empty() && static_cast<double>(stepFeet[i]) > minTrackGap;
    };
    const auto line = [&](size_t begin, size_t count = std::dynamic_extent) {
        return TrackLine{segment.subspan(begin, count),
                         stepFeet.empty() ? stepFeet : stepFeet.subspan(begin, count)};
    };
    size_t begin = 0;
    for (size_t i = 2; i + 1 < segment.size(); ++i) {
        if (gapBefore(i) && !gapBefore(i - 1) && !gapBefore(i + 1)) {
            lines.push_back(line(begin, i - begin));
            begin = i;
        }
    }
    lines.push_back(line(begin));
    return lines;
}

enum class LineFate {
    kDrawn,
    kOnePoint,
    /// Begins outside the current region.
    kOutside,
    /// All its points coincide, so that it ends as one point, which is no line.
    kAtOnePlace,
    /// Drawn, it has the points of a freehand route of the document, so the importer drops it.
    kOnMap,
};

/// Adds to `marks` the waypoints that the line brings.
LineFate AddLine(CGpsImporter& importer, const TrackLine& line, int& marks) {
    importer.BreakTrack();
    const int heldBefore = importer.GetTracksRepeated();
    const auto& waypoints = GetActiveDocument()->m_rootGroup.m_lstWaypoints;
    // Counted by what the document holds at the end: a line that the map has already takes the
    // waypoint at its start away again, unless a waypoint for every point was asked for.
    const size_t waypointsBefore = waypoints.size();
    const auto countMarks = [&] { marks += static_cast<int>(waypoints.size() - waypointsBefore); };
    for (size_t i = 0; i < line.points.size(); ++i) {
        const auto feetFromLast =
            i > 0 && !line.stepFeet.empty() ? std::optional(line.stepFeet[i]) : std::nullopt;
        if (CKestWaypoint* mark =
                importer.AddLinePoint(ToPoint(line.points[i]), i == 0, feetFromLast)) {
            KeepExactElevation(*mark, line.points[i]);
        }
    }
    if (line.points.size() < 2) {
        importer.BreakTrack();
        countMarks();
        return LineFate::kOnePoint;
    }
    const bool begun = importer.IsDrawingTrack();
    const auto& freehandRoutes = GetActiveDocument()->m_rootGroup.m_lstRoutes;
    const size_t withLine = freehandRoutes.size();
    // Ending the line deletes it when it has only one point, or when the map has it already, and
    // then the waypoint that marked its start with it.
    importer.BreakTrack();
    countMarks();
    if (!begun) return LineFate::kOutside;
    if (importer.GetTracksRepeated() > heldBefore) return LineFate::kOnMap;
    return freehandRoutes.size() == withLine ? LineFate::kDrawn : LineFate::kAtOnePlace;
}

/// How many freehand routes and waypoints the document had before the tracks of an import.
struct HeldBefore {
    size_t routes = 0;
    size_t waypoints = 0;
    /// Before the import began, without the waypoints that its file brought.
    size_t waypointsBeforeImport = 0;
};

/// Whether one of the first `count` freehand routes of the document is `line`, point for point:
/// a track keeps every position exactly.
bool IsDrawnAlready(const TrackLine& line, size_t count) {
    const auto& freehandRoutes = GetActiveDocument()->m_rootGroup.m_lstRoutes;
    return std::ranges::any_of(freehandRoutes | std::views::take(count), [&](const auto* route) {
        return std::ranges::equal(route->GetPoints(), line.points,
                                  [](CGeoPoint drawn, const GpsRecord& point) {
                                      return GetDistanceFeet(drawn, point.position) == 0;
                                  });
    });
}

/// Whether every point of `line` has one of the first `count` waypoints of the document on its
/// very place and with its time, or like it without one, as a read of the same track with a
/// waypoint for every point left them.
bool IsMarkedAlready(const TrackLine& line, size_t count) {
    const auto& waypoints = GetActiveDocument()->m_rootGroup.m_lstWaypoints;
    return std::ranges::all_of(line.points, [&](const GpsRecord& point) {
        return std::ranges::any_of(
            waypoints | std::views::take(count), [&](const CKestWaypoint* each) {
                return each->m_tTime == point.time &&
                       GetDistanceFeet(each->GetPosition(), point.position) == 0;
            });
    });
}

/// Whether `line` begins outside the current region, where it is not drawn, and one of the first
/// `count` waypoints of the document marks its start, as a read of the same track left it there.
bool IsUndrawnAndMarkedAlready(const TrackLine& line, size_t count) {
    return !line.points.empty() && !IsInRegion(line.points.front().position) &&
           IsMarkedAlready({line.points.first(1), {}}, count);
}

/// What became of the lines of a track.
struct TrackFates {
    int lines = 0;
    int drawn = 0;
    int undrawn = 0;
    int atOnePlace = 0;
    /// The waypoints that the track added.
    int marks = 0;
    /// On the map already.
    int held = 0;
    /// Not drawn, as their start lies outside the region and is marked already.
    int markedOutside = 0;
    bool hasPoints = false;
    bool touchesRegion = false;
};

/// Adds the lines of `track` that the document lacks. A line that the document has among its
/// first `before.routes` freehand routes, or when it is read as waypoints alone, at the places of
/// its first `before.waypoints` waypoints, is held and added again nowhere.
TrackFates AddTrackLines(CGpsImporter& importer, const GpsTrackRecord& track,
                         const ImportKinds& kinds, const HeldBefore& before) {
    TrackFates fates;
    const bool onlyAtMarks = Prefs().GPSImport.TrackGapsGarminStyle != 0;
    for (const auto& segment : track.segments) {
        const std::vector<uint32_t> steps =
            onlyAtMarks ? std::vector<uint32_t>() : MeasureSteps(segment);
        for (const TrackLine& line : SplitAtGaps(segment, steps)) {
            ++fates.lines;
            if (kinds.tracksAsRoutes ? line.points.size() > 1 && IsDrawnAlready(line, before.routes)
                                     : IsMarkedAlready(line, before.waypoints)) {
                ++fates.held;
                continue;
            }
            // An earlier read of the track left the waypoint at its start, and no line.
            if (kinds.tracksAsRoutes &&
                IsUndrawnAndMarkedAlready(line, before.waypointsBeforeImport)) {
                ++fates.markedOutside;
                continue;
            }
            const LineFate fate = AddLine(importer, line, fates.marks);
            fates.held += fate == LineFate::kOnMap;
            fates.drawn += fate == LineFate::kDrawn;
            fates.undrawn += fate == LineFate::kOutside;
            fates.atOnePlace += fate == LineFate::kAtOnePlace;
            fates.hasPoints = true;
            fates.touchesRegion |= std::ranges::any_of(
                line.points, [](const GpsRecord& point) { return IsInRegion(point.position); });
        }
    }
    return fates;
}

/// Counts a track whose lines met `fates` in `report`.
void CountTrack(const TrackFates& fates, const ImportKinds& kinds, ImportReport& report) {
    if (fates.held > 0 && fates.held + fates.markedOutside == fates.lines) {
        ++report.imported.tracks;
        ++report.tracksHeld;
        return;
    }
    if (fates.markedOutside > 0 && fates.markedOutside == fates.lines) {
        ++report.tracksOutsideMarked;
        return;
    }
    // Of the tracks that are not on the map, the reasons tell of their waypoints.
    if (!fates.hasPoints) {
        ++report.tracksWithoutPoints;
    } else if (!kinds.tracksAsRoutes) {
        ++(fates.touchesRegion ? report.imported : report.onlyListed).tracks;
        if (fates.touchesRegion) report.trackWaypoints += fates.marks;
    } else if (fates.drawn > 0) {
        ++report.imported.tracks;
        report.trackWaypoints += fates.marks;
        report.tracksPartlyOutside += fates.undrawn > 0;
    } else if (fates.undrawn > 0) {
        ++report.tracksOutside;
    } else {
        ++(fates.atOnePlace > 0 ? report.tracksAtOnePlace : report.tracksOfOnePoint);
    }
}

/// Adds the lines of `track` that the document lacks, and counts the track in `report`: as held
/// where it added none.
void AddTrack(CGpsImporter& importer, const GpsTrackRecord& track, const ImportKinds& kinds,
              const HeldBefore& before, ImportReport& report) {
    const auto& freehandRoutes = GetActiveDocument()->m_rootGroup.m_lstRoutes;
    const size_t first = freehandRoutes.size();
    const TrackFates fates = AddTrackLines(importer, track, kinds, before);
    for (size_t i = first; i < freehandRoutes.size(); ++i) {
        freehandRoutes[i]->m_strName = track.name;
    }
    CountTrack(fates, kinds, report);
}

}  // namespace

bool HasWaypoints(ExportScope scope) {
    return scope != ExportScope::AllRoutes && scope != ExportScope::ActiveRoute;
}

bool HasRoutes(ExportScope scope) {
    return scope != ExportScope::AllWaypoints && scope != ExportScope::SelectedWaypoints;
}

GpsRecord ToRecord(const CKestWaypoint& waypoint) {
    GpsRecord record{waypoint.GetName(), waypoint.GetPosition(), std::nullopt, waypoint.m_tTime,
                     waypoint.m_strComment};
    if (waypoint.HasElevation()) {
        record.elevationMetres = waypoint.m_nElevation / kCentimetresPerMetre;
    }
    if (waypoint.m_pSymbolStyle) record.symbol = waypoint.m_pSymbolStyle->m_strName;
    return record;
}

GpsData CollectFromDocument(ExportScope scope) {
    const CKestGroup& root = GetActiveDocument()->m_rootGroup;
    GpsData data;
    const auto addWaypoints = [&](const auto& waypoints) {
        for (const CKestWaypoint* each : waypoints) data.waypoints.push_back(ToRecord(*each));
    };
    if (scope == ExportScope::SelectedWaypoints) {
        addWaypoints(GetGpsHost().GetSelectedWaypoints());
    } else if (HasWaypoints(scope)) {
        addWaypoints(root.m_lstWaypoints);
    }
    if (!HasRoutes(scope)) return data;
    for (const CKestGpsRoute* route : root.m_lstGpsRoutes) {
        if (scope == ExportScope::ActiveRoute && route != GetFrameHost().GetActiveGpsRoute()) {
            continue;
        }
        data.routes.push_back(ToRouteRecord(*route));
    }
    return data;
}

GpsCounts CountObjects(const GpsData& data) {
    return {static_cast<int>(data.waypoints.size()), static_cast<int>(data.routes.size()),
            static_cast<int>(data.tracks.size())};
}

ImportReport AddToDocument(const GpsData& data, const ImportKinds& kinds,
                           const LeftOutPoints& leftOut) {
    GpsCounts counts = CountObjects(data);
    if (!kinds.waypoints) counts.waypoints = 0;
    if (!kinds.routes) counts.routes = 0;
    if (!kinds.HasTracks()) counts.tracks = 0;

    const CKestGroup& root = GetActiveDocument()->m_rootGroup;
    const size_t waypointsBeforeImport = root.m_lstWaypoints.size();
    ImportReport report;
    report.tracksAsWaypoints = kinds.tracksAsWaypoints;
    const auto countAt = [&](bool onMap) -> GpsCounts& {
        return onMap ? report.imported : report.onlyListed;
    };
    ScopedProgress progress("Importing GPS data...", counts.Total());
    CGpsImporter importer(true, {kinds.tracksAsWaypoints, kinds.tracksAsRoutes});
    for (int i = 0; i < counts.waypoints; ++i, progress.Step()) {
        ++countAt(AddWaypoint(importer, data.waypoints[i])->IsInCurrentRegion()).waypoints;
    }
    const int waypointsAdded = importer.GetWaypointsAdded();
    report.waypointsHeld = counts.waypoints - waypointsAdded;
    report.firstAddedWaypoint = waypointsBeforeImport;
    report.addedWaypoints = waypointsAdded;
    for (int i = 0; i < counts.routes; ++i, progress.Step()) {
        const GpsRouteRecord& route = data.routes[i];
        AddRoute(importer, route);
        ++countAt(route.points.empty() || std::ranges::any_of(route.points,
                                                              [](const GpsRecord& point) {
                                                                  return IsInRegion(point.position);
                                                              }))
              .routes;
    }
    report.routesHeld = importer.GetRoutesRepeated();
    report.cutRoutes = importer.GetCutRoutes();
    report.routeWaypoints = importer.GetWaypointsAdded() - waypointsAdded;
    const HeldBefore before{root.m_lstRoutes.size(), root.m_lstWaypoints.size(),
                            waypointsBeforeImport};
    for (int i = 0; i < counts.tracks; ++i, progress.Step()) {
        AddTrack(importer, data.tracks[i], kinds, before, report);
    }
    report.leftOut = leftOut;
    if (!kinds.waypoints) report.leftOut.waypoints = 0;
    if (!kinds.routes) report.leftOut.routePoints = report.leftOut.routes = 0;
    if (!kinds.HasTracks()) report.leftOut.trackPoints = report.leftOut.tracks = 0;
    return report;
}

void PasteIntoDocument(const GpsData& data, int routePosition) {
    CFrameHost& frame = GetFrameHost();
    CKestGpsRoute* target = routePosition > 0 ? frame.GetActiveGpsRoute() : nullptr;
    CKestGpsRoute* pasted = nullptr;
    {
        CGpsImporter importer(true);
        for (const GpsRecord& record : data.waypoints) {
            CKestWaypoint* waypoint = AddWaypoint(importer, record);
            // A route that is full has said so; the rest become plain waypoints.
            if (target && !target->AddWaypoint(waypoint, nullptr, routePosition++))
                target = nullptr;
        }
        for (const GpsRouteRecord& route : data.routes) AddRoute(importer, route);
        pasted = importer.FinishRoute();
    }
    if (pasted) frame.SetActiveGpsRoute(pasted);
}

namespace {

/// Settles the names; `dropOnCancel` as for CKestDoc::EnsureUniqueWaypointNames. Returns what
/// that took away.
GpsCounts SettleNames(const std::function<bool(const CKestWaypoint&)>& dropOnCancel) {
    CKestDoc& document = *GetActiveDocument();
    const auto count = [&] {
        const CKestGroup& root = document.m_rootGroup;
        return GpsCounts{static_cast<int>(root.m_lstWaypoints.size()),
                         static_cast<int>(root.m_lstGpsRoutes.size())};
    };
    const GpsCounts before = count();
    document.EnsureUniqueWaypointNames(dropOnCancel);
    if (CMapViewHost* view = GetMapViewHost()) view->UpdateObjectScreenRects(true);
    RepaintMapView();
    const GpsCounts after = count();
    return {before.waypoints - after.waypoints, before.routes - after.routes};
}

}  // namespace

GpsCounts FinishImport() { return SettleNames({}); }

void FinishImport(ImportReport& report) {
    const CKestGroup& root = GetActiveDocument()->m_rootGroup;
    std::unordered_set<const CKestWaypoint*> fromSource;
    for (int i = 0; i < report.addedWaypoints; ++i)
        fromSource.insert(root.m_lstWaypoints[report.firstAddedWaypoint + i]);
    // One that a route of the document takes stays, numbered, for the route would lose a point.
    const auto drop = [&](const CKestWaypoint& waypoint) {
        if (!fromSource.contains(&waypoint) ||
            std::ranges::any_of(root.m_lstGpsRoutes, [&](const CKestGpsRoute* route) {
                return route->UsesWaypoint(&waypoint);
            })) {
            return false;
        }
        ++report.waypointsCancelled;
        --(waypoint.IsInCurrentRegion() ? report.imported : report.onlyListed).waypoints;
        return true;
    };
    report.settled = SettleNames(drop);
    report.settled.waypoints -= report.waypointsCancelled;
}

}  // namespace kest
