#include "objectdb/query/geo_filters.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kest::orbisdb {
namespace {

constexpr double kSemiMajorAxis = 6378245;
constexpr double kFlattening = 0.003352329869259135;
constexpr double kAxisRatio = 1 - kFlattening;
/// Deliberately short: a radius must go on selecting exactly the same records.
constexpr double kPi = 3.1415926;
constexpr double kRadiansPerDegree = kPi / 180;
constexpr int kMaxPasses = 20;

/// The angle of (x, y) for y > 0, in terms of kPi.
double Angle(double y, double x) {
    if (std::abs(x) <= y) return kPi / 2 - std::atan(x / y);
    return std::atan(y / x) + (x < 0 ? kPi : 0);
}

/// Metres between two points, by Vincenty's inverse method.
double Distance(double latitude1, double longitude1, double latitude2, double longitude2) {
    const double tanU1 = kAxisRatio * std::tan(latitude1 * kRadiansPerDegree);
    const double tanU2 = kAxisRatio * std::tan(latitude2 * kRadiansPerDegree);
    const double cosU1 = 1 / std::hypot(tanU1, 1);
    const double cosU2 = 1 / std::hypot(tanU2, 1);
    const double cosCos = cosU1 * cosU2;
    const double span = (longitude2 - longitude1) * kRadiansPerDegree;

    // The arc on the auxiliary sphere, its azimuth at the equator, and its midpoint.
    double arc = 0, sinArc = 0, cosArc = 0, cos2Azimuth = 0, cosMid = 0, cos2Mid = 0;
    double lambda = span;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        sinArc = std::hypot(cosU2 * std::sin(lambda), cosCos * (tanU2 - tanU1 * std::cos(lambda)));
        if (sinArc == 0) return 0;
        cosArc = cosCos * (std::cos(lambda) + tanU1 * tanU2);
        arc = Angle(sinArc, cosArc);
        const double sinAzimuth = cosCos * std::sin(lambda) / sinArc;
        cos2Azimuth = 1 - sinAzimuth * sinAzimuth;
        cosMid = 2 * cosCos * tanU1 * tanU2;
        if (cos2Azimuth > 0) cosMid = cosArc - cosMid / cos2Azimuth;
        cos2Mid = 2 * cosMid * cosMid - 1;

        const double c = ((4 - 3 * cos2Azimuth) * kFlattening + 4) * cos2Azimuth * kFlattening / 16;
        const double excess = ((cos2Mid * cosArc * c + cosMid) * sinArc * c + arc) * sinAzimuth;
        const double next = span + (1 - c) * excess * kFlattening;
        if (std::exchange(lambda, next) == next) break;
    }

    const double root = std::sqrt((1 / (kAxisRatio * kAxisRatio) - 1) * cos2Azimuth + 1);
    const double k = (root - 1) / (root + 1);
    const double b = (0.375 * k * k - 1) * k;
    const double inner =
        (4 * sinArc * sinArc - 3) * (1 - 2 * cos2Mid) * cosMid * b / 6 - cos2Mid * cosArc;
    const double length = (inner * b / 4 + cosMid) * sinArc * b + arc;
    return length * (k * k / 4 + 1) / (1 - k) * kSemiMajorAxis * kAxisRatio;
}

}  // namespace

void hlvCOdbPolygonFilter::AddPolyPoint(double first, double second) {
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
    return inBox && (IsUprightRectangle() || Encloses(point)) ? kOk : kFilterReject;
}

bool hlvCOdbPolygonFilter::IsUprightRectangle() const {
    if (m_vertices.size() != 4) return false;
    const auto& v = m_vertices;
    return (v[0].x == v[1].x && v[1].y == v[2].y && v[2].x == v[3].x && v[3].y == v[0].y) ||
           (v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x);
}

bool hlvCOdbPolygonFilter::Encloses(Point point) const {
    bool inside = false;
    Point a = m_vertices.back();
    for (const Point& b : m_vertices) {
        const bool crosses = (a.y < point.y) != (b.y < point.y);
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
    return Distance(latitude, longitude, m_latitude, m_longitude) <= m_radius ? kOk : kFilterReject;
}

}  // namespace kest::orbisdb
