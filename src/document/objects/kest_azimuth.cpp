/*
 * Holds the points of a direction line, projects them into a screen path with arrowheads, and
 * reads and writes its records. The constructor and both readers hand their points to SetPoints,
 * which keeps the bounds in step with them. The distance travels separately: it is measured in the
 * constructor but taken from the record when reading. RecalcScreenPath works from the points and
 * the style, so both must be in place before it runs.
 */
#include "document/objects/kest_azimuth.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "document/format/kest_archive.h"
#include "document/format/legacy_archive.h"
#include "document/styles/kest_style_table.h"
#include "document/view_geometry.h"
#include "geo/distance.h"

namespace kest {
namespace {

// Used for a line made from two points; the readers set the reach from the line's width instead.
constexpr int kArrowheadRoom = 20;
constexpr size_t kStoredPointSize = 8;

}  // namespace

CKestAzimuth::CKestAzimuth(CGeoPoint from, CGeoPoint to, CKestAzimuthStyle* style)
    : CKestLineObject(KestObjectType::Azimuth, style),
      m_nDistance(static_cast<int>(GetDistanceFeet(from, to))) {
    SetPoints({from, to});
    SetPixelReach(kArrowheadRoom);
}

void CKestAzimuth::SetPoints(std::vector<CGeoPoint> points) {
    m_arPoints = std::move(points);
    // Starting from empty bounds keeps the points of an earlier call out of them.
    m_rcBounds.SetRectEmpty();
    for (const CGeoPoint point : m_arPoints) m_rcBounds.IncludePoint(point);
}

double CKestAzimuth::GetSegmentAzimuth(int index) const {
    double azimuth = 0;
    // With three points, indexes 0 and 1 name a piece; index 2 has no next point and gives 0.
    if (index >= 0 && index + 1 < std::ssize(m_arPoints)) {
        GetDistanceFeet(m_arPoints[index], m_arPoints[index + 1], &azimuth);
    }
    return azimuth;
}

bool CKestAzimuth::RecalcScreenPath(const CViewGeometry& view) {
    m_screenPath.Clear();
    if (m_arPoints.size() < 2) return false;
    const CGeoRect clip = view.GetClipArea(m_pStyle->GetHalfWidth());
    for (int i = 0; i + 1 < std::ssize(m_arPoints); ++i) {
        CGeoRect extent = CGeoRect::FromPoint(m_arPoints[i + 1]);
        extent.IncludePoint(m_arPoints[i]);
        // This compares the box around the piece, so a slanting piece may pass without crossing
        // the area. When all pieces are skipped, the path is empty and the result is still true.
        if (!extent.Intersects(clip)) continue;

        const PixelPoint tip = view.GeoToImage(m_arPoints[i + 1]);
        m_screenPath.BeginPiece(view.GeoToImage(m_arPoints[i]));
        m_screenPath.LineTo(tip);
        if (!(m_pStyle->m_nLineFlags & CKestLineStyle::kArrowheads)) continue;
        // Azimuths count from north and screen angles from east, so both barbs point back.
        for (const double degrees : {45, 135}) {
            // For a piece heading due east the azimuth is 90, so the barbs lie at screen angles
            // 135 and 225, behind the tip on either side. Returning to the tip after each barb
            // gives the next one its starting point.
            m_screenPath.LineTo(BarbEnd(tip, (GetSegmentAzimuth(i) + degrees) * kRadiansPerDegree));
            m_screenPath.LineTo(tip);
        }
    }
    m_screenPath.BuildHitRegion(m_pStyle->m_nWidth);
    return true;
}

void CKestAzimuth::WriteKso(CKestArchive& archive) const {
    // ReadKso takes the fields in this same order, so the two must change together.
    archive.WriteCount(static_cast<uint32_t>(m_nDistance));
    archive.WriteString(m_strName);
    archive.WriteCount(m_arPoints.size());
    for (const CGeoPoint point : m_arPoints) archive.WritePoint(point);
}

void CKestAzimuth::ReadKso(CKestArchive& archive) {
    SetPixelReach(m_pStyle->GetHalfWidth());
    // The count is unsigned, so a value too large for the signed field is limited instead of
    // turning negative.
    m_nDistance = ClampToInt32(archive.ReadCount());
    m_strName = archive.ReadString();
    std::vector<CGeoPoint> points(archive.ReadRecordCount(kStoredPointSize));
    for (CGeoPoint& point : points) point = archive.ReadPoint();
    SetPoints(std::move(points));
}

void CKestAzimuth::Serialize(CLegacyArchive& archive) {
    const LevelMask levels = archive.ReadLevels();
    const auto color = archive.Read<ColorRef>();
    const CGeoPoint from = archive.ReadPosition();
    // The extent is not kept, but it has to be read to reach the second position.
    archive.ReadPixelExtent();
    SetPoints({from, archive.ReadPosition()});
    archive.Skip(sizeof(uint32_t));
    m_nDistance = ClampToInt32(archive.Read<uint32_t>());
    const CLegacyArchive::Pen pen = archive.ReadPen();
    archive.Skip(sizeof(uint16_t));

    // Lines from these records get arrowheads in every case; the pen only decides whether they are
    // dotted.
    const uint8_t flags = CKestLineStyle::kArrowheads | (pen.dotted ? CKestLineStyle::kDotted : 0);
    // The record carries its own colour and pen, so the style is made here and, unlike in ReadKso,
    // need not be set beforehand.
    m_pStyle = GetStyleTable().AddAzimuthStyle(levels, color, pen.width, flags);
    SetPixelReach(pen.width);
}

}  // namespace kest
