/*
 * Stores a freehand route as segments in storage order, with a flag for the direction in which it
 * is counted. Reversing flips that flag, and adding or removing a last point then works on the
 * front of the deque instead of the back. Changes to the points end in OnPointsChanged, which puts
 * the cursor back and drops the index that GetPointAt builds on demand. Length and screen path are
 * worked out from a fresh list of all points when the caller asks.
 */
#include "document/objects/kest_route.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "document/document_hosts.h"
#include "geo/distance.h"

namespace kest {
namespace {

/// The distance of a point from a chord of length `c`, given its distances from the chord's ends.
double DistanceFromChord(double a, double b, double c) {
    // `a` is measured from the start of the chord. An obtuse angle there makes the start the
    // nearest point: 3, 6 and 4 give 36 > 25, so the result is 3.
    if (b * b > a * a + c * c) return a;
    if (a * a > b * b + c * c) return b;
    // By the law of cosines, this is how far from the chord's far end the perpendicular meets it.
    // With 5, 5 and 6 it is 3, and the distance is 4. The caller rules out a chord of 0, which
    // would divide by zero; abs keeps rounding from putting a negative number under the root.
    const double along = (b * b + c * c - a * a) / (2 * c);
    return std::sqrt(std::abs(b * b - along * along));
}

/// Never empty, so that a line along a meridian or a parallel still meets the view.
CGeoRect RectAround(CGeoPoint a, CGeoPoint b) {
    CGeoRect rect;
    std::tie(rect.left, rect.right) = std::minmax(a.x, b.x);
    std::tie(rect.top, rect.bottom) = std::minmax(a.y, b.y);
    if (rect.IsEmpty()) {
        ++rect.right;
        ++rect.bottom;
    }
    return rect;
}

}  // namespace

CKestRoute::CKestRoute(CGeoPoint start, CKestRouteStyle* style, int stepX, int stepY)
    : CKestLineObject(KestObjectType::Route, style) {
    AddPoint(start, stepX, stepY);
    SetPixelReach(style->GetHalfWidth());
}

void CKestRoute::AddPoint(CGeoPoint point, int stepX, int stepY, bool allowInexact) {
    m_rcBounds.IncludePoint(point);
    if (m_lstSegments.empty()) {
        m_bReversed = false;
    } else {
        CKestRouteSegment& end = m_bReversed ? m_lstSegments.front() : m_lstSegments.back();
        const int steps = end.GetStepCount();
        if (m_bReversed ? end.PrependPoint(point, allowInexact)
                        : end.AppendPoint(point, allowInexact)) {
            // A repeated end point adds no step, so the difference is 0 and the count stays right.
            return OnPointsChanged(end.GetStepCount() - steps);
        }
    }
    m_lstSegments.emplace(m_bReversed ? m_lstSegments.begin() : m_lstSegments.end(), point, stepX,
                          stepY);
    OnPointsChanged(1);
}

CGeoPoint CKestRoute::RemoveLastPoint() {
    if (m_nPoints == 0) {
        if (const CViewGeometry* view = GetMapGeometry()) {
            AddPoint(view->GetVisibleArea().CenterPoint(), view->GetUnitsPerPixelX(),
                     view->GetUnitsPerPixelY());
        }
    } else if (m_nPoints > 1) {
        const auto end = m_bReversed ? m_lstSegments.begin() : m_lstSegments.end() - 1;
        if (end->GetStepCount() == 0) {
            m_lstSegments.erase(end);
        } else if (m_bReversed) {
            end->RemoveFirstStep();
        } else {
            end->RemoveLastStep();
        }
        OnPointsChanged(-1);
    }
    return CursorAtEnd(!m_bReversed).point;
}

void CKestRoute::RemoveAllPoints() {
    m_lstSegments.clear();
    m_screenPath.Clear();
    m_rcBounds.SetRectEmpty();
    m_nLength = 0;
    m_bReversed = false;
    OnPointsChanged(-m_nPoints);
}

// Call it after the segments have changed, since the cursor is taken from them. Both index arrays
// are cleared together because BuildIndex appends to m_segmentStarts.
void CKestRoute::OnPointsChanged(int added) {
    m_nPoints += added;
    m_cursor = CursorAtEnd(m_bReversed);
    m_indexedPoints.clear();
    m_segmentStarts.clear();
}

CKestRoute::Cursor CKestRoute::CursorAtEnd(bool tail) const {
    if (m_lstSegments.empty()) return {};
    if (!tail) return {0, 0, m_lstSegments.front().GetStart()};
    const CKestRouteSegment& last = m_lstSegments.back();
    return {m_lstSegments.size() - 1, last.GetStepCount(), last.GetEnd()};
}

// Inside a segment the cursor moves by one step; between segments it takes the stored start or
// end, so an error left by inexact steps does not carry over into the next segment. At either end
// of the route nothing changes.
void CKestRoute::Advance(Cursor& cursor, bool towardsTail) const {
    if (m_lstSegments.empty()) return;
    const CKestRouteSegment& segment = m_lstSegments[cursor.segment];
    if (towardsTail) {
        if (cursor.step < segment.GetStepCount()) {
            cursor.point = segment.Move(cursor.point, segment.GetStep(cursor.step++));
        } else if (cursor.segment + 1 < m_lstSegments.size()) {
            cursor = {cursor.segment + 1, 0, m_lstSegments[cursor.segment + 1].GetStart()};
        }
    } else if (cursor.step > 0) {
        cursor.point = segment.Move(cursor.point, -segment.GetStep(--cursor.step));
    } else if (cursor.segment > 0) {
        const CKestRouteSegment& before = m_lstSegments[cursor.segment - 1];
        cursor = {cursor.segment - 1, before.GetStepCount(), before.GetEnd()};
    }
}

std::vector<CGeoPoint> CKestRoute::Walk(bool towardsTail) const {
    std::vector<CGeoPoint> points;
    points.reserve(m_nPoints);
    for (Cursor cursor = CursorAtEnd(!towardsTail); std::ssize(points) < m_nPoints;
         Advance(cursor, towardsTail)) {
        points.push_back(cursor.point);
    }
    return points;
}

CGeoPoint CKestRoute::GetFirstPoint() {
    m_cursor = CursorAtEnd(m_bReversed);
    return m_cursor.point;
}

CGeoPoint CKestRoute::GetLastPoint() {
    m_cursor = CursorAtEnd(!m_bReversed);
    return m_cursor.point;
}

CGeoPoint CKestRoute::GetNextPoint() {
    Advance(m_cursor, !m_bReversed);
    return m_cursor.point;
}

CGeoPoint CKestRoute::GetPrevPoint() {
    Advance(m_cursor, m_bReversed);
    return m_cursor.point;
}

void CKestRoute::BuildIndex() {
    m_indexedPoints = Walk(true);
    int start = 0;
    for (const CKestRouteSegment& segment : m_lstSegments) {
        // Segments of 3 and 5 steps start at points 0 and 4, and the route has 10 points.
        m_segmentStarts.push_back(start);
        start += segment.GetStepCount() + 1;
    }
}

CGeoPoint CKestRoute::GetPointAt(int n) {
    if (n < 0 || n >= m_nPoints) return GetFirstPoint();
    if (m_indexedPoints.empty()) BuildIndex();
    const int stored = m_bReversed ? m_nPoints - 1 - n : n;
    // Finds the last segment that starts at or before the point. With starts 0 and 4, point 6 is
    // step 2 of the second segment; in a reversed route of 10 points it is stored as 3, which is
    // step 3 of the first.
    const auto start = std::ranges::upper_bound(m_segmentStarts, stored) - 1;
    m_cursor = {static_cast<size_t>(start - m_segmentStarts.begin()), stored - *start,
                m_indexedPoints[stored]};

    // After inexact points the steps fall short of the end. Count from the nearer end, then.
    const CKestRouteSegment& segment = GetCursorSegment();
    if (2 * m_cursor.step >= segment.GetStepCount()) {
        // The index was counted up from the segment's start. The gap between its last point there
        // and the true end shifts this point; with exact points the gap is zero.
        const CGeoPoint reached = m_indexedPoints[*start + segment.GetStepCount()];
        m_cursor.point.SetPoint(m_cursor.point.x + segment.GetEnd().DeltaX(reached),
                                m_cursor.point.y + segment.GetEnd().DeltaY(reached));
    }
    return m_cursor.point;
}

int CKestRoute::CalcLength() {
    const std::vector<CGeoPoint> points = GetPoints();
    int64_t feet = 0;
    for (size_t i = 1; i < points.size(); ++i) feet += GetDistanceFeet(points[i - 1], points[i]);
    return m_nLength = ClampToInt32(feet);
}

double CKestRoute::FindFarthestPoint(int first, int last, int* index) {
    *index = first;
    if (last - first <= 1) return 0;
    // The order matters: the second call leaves the cursor at `first`, from where GetNextPoint
    // walks on below.
    const CGeoPoint to = GetPointAt(last);
    const CGeoPoint from = GetPointAt(first);
    const double chord = GetDistanceFeet(from, to);
    if (chord == 0) return 0;

    double farthest = 0;
    for (int n = first + 1; n < last; ++n) {
        const CGeoPoint point = GetNextPoint();
        const double distance =
            DistanceFromChord(GetDistanceFeet(from, point), GetDistanceFeet(point, to), chord);
        if (distance > farthest) {
            farthest = distance;
            *index = n;
        }
    }
    return farthest;
}

bool CKestRoute::RecalcScreenPath(const CViewGeometry& view) {
    m_screenPath.Clear();
    const CGeoRect clip = view.GetClipArea(m_pStyle->GetHalfWidth());
    const PixelPoint origin = view.GetImageOrigin();
    const std::vector<CGeoPoint> points = GetPoints();
    bool pieceOpen = false;
    for (size_t i = 1; i < points.size(); ++i) {
        const bool inView = RectAround(points[i - 1], points[i]).Intersects(clip);
        if (inView && !pieceOpen) m_screenPath.BeginPiece(view.GeoToClient(points[i - 1]) - origin);
        if (inView || pieceOpen) {
            const PixelPoint pixel = view.GeoToClient(points[i]) - origin;
            if (pixel != m_screenPath.GetPieces().back().back()) m_screenPath.LineTo(pixel);
        }
        pieceOpen = inView;
    }
    m_screenPath.BuildHitRegion(m_pStyle->m_nWidth);
    return !m_screenPath.GetPieces().empty();
}

}  // namespace kest
