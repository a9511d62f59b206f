#pragma once

#include <vector>

#include "objectdb/query/record_filter.h"

namespace kest::orbisdb {

/// Selects records by position. A client derives from one of the two filters below to say where a
/// record keeps its point. The records must come in ascending order of the first coordinate, best
/// from the pivot point on: the first one beyond the area ends the scan.
class hlvCOdbGeoFilter : public hlvCOdbRecordFilter {
public:
    virtual Status GetRecordPoint(hlvCOdbRecord* record, double* first, double* second) = 0;
    virtual void GetPivotPoint(double* first, double* second) const = 0;
};

/// Accepts the points inside a polygon in the plane of the two coordinates, by the even-odd rule.
/// A rectangle along the axes includes all its edges. Fewer than three vertices hold nothing.
class hlvCOdbPolygonFilter : public hlvCOdbGeoFilter {
public:
    void AddPolyPoint(double first, double second);
    void ErasePolygon();

    Status Filter(hlvCOdbRecord* record) override;
    /// The smallest coordinates; 0 and 0 without vertices.
    void GetPivotPoint(double* first, double* second) const override;

private:
    struct Point {
        double x = 0;
        double y = 0;
    };

    bool IsUprightRectangle() const;
    bool Encloses(Point point) const;

    std::vector<Point> m_vertices;
    Point m_smallest;
    Point m_largest;
};

/// Accepts the points (latitude, longitude in degrees) within a distance of a centre.
class hlvCOdbNearbyFilter : public hlvCOdbGeoFilter {
public:
    void SetCenterPoint(double latitude, double longitude);
    /// In metres, on the Krassovsky ellipsoid. The pivot point and the end of the scan take the
    /// same number as degrees, which is far too wide but never too narrow.
    void SetRadius(double radius) { m_radius = radius; }

    Status Filter(hlvCOdbRecord* record) override;
    void GetPivotPoint(double* latitude, double* longitude) const override;

private:
    double m_latitude = 0;
    double m_longitude = 0;
    double m_radius = 0;
};

}  // namespace kest::orbisdb
