/*
 * Tests the point of a record against a polygon or a circle. The polygon filter grows a bounding
 * box as vertices are added and tries it before the costlier edge count. Both filters end the scan
 * on the first coordinate alone, which is why they need ascending records.
 */
#include "objectdb/query/geo_filters.h"

#include <algorithm>

#include "platform/base/geodesic.h"

namespace kest::orbisdb {

void hlvCOdbPolygonFilter::AddPolyPoint(double first, double second) {
    // Without this the initial zeros would stay in the box: vertices from 10 to 20 would give a
    // box from 0 to 20.
    if (m_vertices.empty()) m_smallest = m_largest = {first, second};
    m_vertices.push_back({first, second});
    m_smallest = {std::min(m_smallest.x, first), std::min(m_smallest.y, second)};
    m_largest = {std::max(m_largest.x, first), std::max(m_largest.y, second)};
}

void hlvCOdbPolygonFilter::ErasePolygon() {
    m_vertices.clear();
    m_smallest = m_largest = {};
}

void hlvCOdbPolygonFilter::GetPivotPoint(double* first, double* second) const {
    *first = m_smallest.x;
    *second = m_smallest.y;
}

Status hlvCOdbPolygonFilter::Filter(hlvCOdbRecord* record) {
    if (m_vertices.size() < 3) return kFilterReject;
    Point point;
    ORBISDB_RETURN_IF_FAILED(GetRecordPoint(record, &point.x, &point.y));
    if (point.x > m_largest.x) return kFilterEndScan;

    const bool inBox = point.x >= m_smallest.x && point.y >= m_smallest.y && point.y <= m_largest.y;
    // For an upright rectangle the box is the exact answer and takes in all edges, which the edge
    // count would not do evenly.
    return inBox && (IsUprightRectangle() || Encloses(point)) ? kOk : kFilterReject;
}

bool hlvCOdbPolygonFilter::IsUprightRectangle() const {
    if (m_vertices.size() != 4) return false;
    const auto& v = m_vertices;
    // The first side may run along either axis, hence two patterns. (0,0), (0,2), (3,2), (3,0)
    // fits the first.
    return (v[0].x == v[1].x && v[1].y == v[2].y && v[2].x == v[3].x && v[3].y == v[0].y) ||
           (v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x);
}

bool hlvCOdbPolygonFilter::Encloses(Point point) const {
    bool inside = false;
    // Starting from the last vertex closes the polygon.
    Point a = m_vertices.back();
    for (const Point& b : m_vertices) {
        // Comparing with < on both ends counts a shared vertex once. It also skips level edges, so
        // the division below never has a zero divisor.
        const bool crosses = (a.y < point.y) != (b.y < point.y);
        // Counts edges to the right of the point. For the triangle (0,0), (4,0), (0,4) and the
        // point (1,1), only the slanted edge counts, at x = 4 + 1 * -4 / 4 = 3, so the point is
        // inside.
        if (crosses && a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y) > point.x) {
            inside = !inside;
        }
        a = b;
    }
    return inside;
}

void hlvCOdbNearbyFilter::SetCenterPoint(double latitude, double longitude) {
    m_latitude = latitude;
    m_longitude = longitude;
}

void hlvCOdbNearbyFilter::GetPivotPoint(double* latitude, double* longitude) const {
    *latitude = m_latitude - m_radius;
    *longitude = m_longitude - m_radius;
}

Status hlvCOdbNearbyFilter::Filter(hlvCOdbRecord* record) {
    double latitude = 0;
    double longitude = 0;
    ORBISDB_RETURN_IF_FAILED(GetRecordPoint(record, &latitude, &longitude));
    if (latitude > m_latitude + m_radius) return kFilterEndScan;
    const GeodesicLine way =
        GeodesicSolver::Krassovsky1940().Inverse(latitude, longitude, m_latitude, m_longitude);
    return way.meters <= m_radius ? kOk : kFilterReject;
}

}  // namespace kest::orbisdb
