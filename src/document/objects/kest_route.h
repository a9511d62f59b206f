#pragma once

#include <deque>
#include <vector>

#include "document/objects/kest_line_object.h"
#include "document/objects/kest_route_segment.h"
#include "document/styles/line_styles.h"
#include "platform/base/types.h"

namespace kest {

class CViewGeometry;

/// A line drawn by hand or recorded as a track. Points are counted in the route's direction,
/// which is not saved. Asking an empty route for a point gives (0, 0).
class CKestRoute final : public CKestLineObject<CKestRouteStyle> {
public:
    CKestRoute() : CKestLineObject(KestObjectType::Route) {}
    /// Tools pass the view's units per pixel as step sizes; tracks pass 1 and 1.
    CKestRoute(CGeoPoint start, CKestRouteStyle* style, int stepX, int stepY);

    /// Adds a point at the end; the step sizes serve when it needs a new segment. Leaves
    /// m_nLength to CalcLength.
    void AddPoint(CGeoPoint point, int stepX, int stepY, bool allowInexact = false);
    /// Returns the new end. The only point of a route stays; an empty route gets one in the
    /// centre of the map view.
    CGeoPoint RemoveLastPoint();
    void RemoveAllPoints();
    void Reverse() { m_bReversed = !m_bReversed; }
    bool IsReversed() const { return m_bReversed; }

    int GetPointCount() const { return m_nPoints; }
    /// All points. Leaves the cursor alone.
    std::vector<CGeoPoint> GetPoints() const { return Walk(!m_bReversed); }

    /// These move the route's one cursor. It stays put at either end, and goes back to the first
    /// point when the route changes.
    CGeoPoint GetFirstPoint();
    CGeoPoint GetLastPoint();
    CGeoPoint GetNextPoint();
    CGeoPoint GetPrevPoint();
    /// Takes logarithmic time while the route does not change. Out of range gives the first point.
    CGeoPoint GetPointAt(int n);
    /// The segment that holds the cursor, for its step sizes. The route must have a point.
    const CKestRouteSegment& GetCursorSegment() const { return m_lstSegments[m_cursor.segment]; }

    /// The length in feet, which also goes to m_nLength.
    int CalcLength();
    /// The greatest distance in feet of a point between `first` and `last` from the line that
    /// joins them. `index` gets that point's number, or `first` when there is none.
    double FindFarthestPoint(int first, int last, int* index);

    /// Rebuilds the screen path and its hit region. Returns whether any of it lies in the view.
    bool RecalcScreenPath(const CViewGeometry& view);

    /// What follows the folder and style numbers in a record. Reading needs the style set.
    void ReadKso(CKestArchive& archive);
    void WriteKso(CKestArchive& archive) const;
    /// Reads the record of an older document.
    void Serialize(CLegacyArchive& archive);

    /// In feet, as last calculated.
    int m_nLength = 0;

private:
    /// A point, by its place in storage order.
    struct Cursor {
        size_t segment = 0;
        int step = 0;
        CGeoPoint point;
    };

    Cursor CursorAtEnd(bool tail) const;
    void Advance(Cursor& cursor, bool towardsTail) const;
    std::vector<CGeoPoint> Walk(bool towardsTail) const;
    void OnPointsChanged(int added);
    void BuildIndex();
    Bytes WritePathBlock() const;
    void ReadPathBlock(ByteSpan block);

    std::deque<CKestRouteSegment> m_lstSegments;
    bool m_bReversed = false;
    int m_nPoints = 0;
    Cursor m_cursor;
    /// In storage order, built on demand: every point, and the number of each segment's first.
    std::vector<CGeoPoint> m_indexedPoints;
    std::vector<int> m_segmentStarts;
};

}  // namespace kest
