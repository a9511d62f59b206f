#pragma once

#include <functional>
#include <list>
#include <vector>

#include "document/objects/kest_gps_leg.h"
#include "document/objects/kest_object.h"
#include "document/styles/line_styles.h"

namespace kest {

/// Waypoints in travel order, as a receiver stores a route. A waypoint may occur several times.
/// The document owns the waypoints, and takes one out of its routes before deleting it.
class CKestGpsRoute final : public CKestObject {
public:
    /// The `occurrence` that stands for all of them.
    static constexpr int kEveryOccurrence = -1;

    explicit CKestGpsRoute(const QString& name = {});
    ~CKestGpsRoute() override;

    /// Puts `waypoint` inside `leg` or, without one, at the 1-based `position`; 0 appends, in
    /// constant time. False when the receiver takes no more, after a message unless `quiet`.
    bool AddWaypoint(CKestWaypoint* waypoint, const CKestGpsLeg* leg = nullptr, int position = 0,
                     bool quiet = false);
    void ReplaceWaypoint(const CKestWaypoint* old, CKestWaypoint* replacement);
    /// Replaces every waypoint by what `replacementOf` gives for it; null removes it.
    void ReplaceWaypoints(const std::function<CKestWaypoint*(CKestWaypoint*)>& replacementOf);
    /// `occurrence` counts from 0. `waypoint` is only compared, never read.
    void RemoveWaypoint(const CKestWaypoint* waypoint, int occurrence = kEveryOccurrence);
    void Reverse();

    int GetWaypointCount() const;
    std::vector<CKestWaypoint*> GetWaypoints() const;
    bool UsesWaypoint(const CKestWaypoint* waypoint) const;
    /// Never empty: with no waypoint or one, the only leg lacks both ends or its last.
    /// A leg keeps its address until its deletion is announced.
    const std::list<CKestGpsLeg>& GetLegs() const { return m_legs; }

    /// The name; without one "A TO B" or "EMPTY".
    QString GetDisplayName() const;
    QString GetLengthText() const;
    /// Asks for a new name. Returns whether it changed.
    bool EditName();

    /// Brings the pixel extent and the display bounds up to date; with `rebound` also the bounds,
    /// after a waypoint has moved. With `invalidate` the map view repaints.
    void RecalcScreenPath(bool rebound, bool invalidate);
    /// Has the map view repaint the legs that begin or end at `waypoint`.
    void InvalidateLegsAt(const CKestWaypoint* waypoint) const;
    void Draw(QPainter& painter, double zoom) const;
    bool HitTest(CGeoPoint point) const override;
    /// The first leg within five pixels of `point`, or null. `number` gets its 1-based place.
    const CKestGpsLeg* LegFromPoint(CGeoPoint point, int* number = nullptr) const;
    LevelMask GetLevelMask() const override { return LevelsOf(m_pStyle); }

    /// Appends `waypoints` as a file lists them, null for one that is missing. Stops with a warning
    /// at the first that cannot be added.
    void AddStoredWaypoints(const std::vector<CKestWaypoint*>& waypoints);
    /// What follows the folder and style numbers in a record. The waypoints must be numbered.
    void WriteKso(CKestArchive& archive) const;
    void ReadKso(CKestArchive& archive, const std::vector<CKestWaypoint*>& fileWaypoints);
    /// Reads the record of a GPS file, whose waypoints are in the document by now.
    void Serialize(CLegacyArchive& archive);

    QString m_strName;
    /// Only documents set one. It decides the levels; the colours are fixed.
    StyleRef<CKestAzimuthStyle> m_pStyle;

private:
    using LegPlace = std::list<CKestGpsLeg>::iterator;

    void Append(CKestWaypoint* waypoint);
    void Prepend(CKestWaypoint* waypoint);
    void SplitLeg(LegPlace leg, CKestWaypoint* waypoint);
    void SetWaypoints(const std::vector<CKestWaypoint*>& waypoints);

    std::list<CKestGpsLeg> m_legs{CKestGpsLeg()};
};

}  // namespace kest
