#pragma once

#include <vector>

#include "document/objects/kest_line_object.h"
#include "document/styles/line_styles.h"

namespace kest {

class CViewGeometry;

/// A direction line: straight pieces, each with an arrowhead when the style asks for it.
class CKestAzimuth final : public CKestLineObject<CKestAzimuthStyle> {
public:
    CKestAzimuth() : CKestLineObject(KestObjectType::Azimuth) {}
    /// A line as the tool makes it: measured, and with room for an arrowhead around it.
    CKestAzimuth(CGeoPoint from, CGeoPoint to, CKestAzimuthStyle* style);

    /// Sets the points and the bounds; leaves m_nDistance alone.
    void SetPoints(std::vector<CGeoPoint> points);
    /// Degrees from north, from point `index` to the next; 0 when there is no such piece.
    double GetSegmentAzimuth(int index) const;

    /// Rebuilds the screen path and its hit region. False with fewer than two points.
    bool RecalcScreenPath(const CViewGeometry& view);

    /// What follows the folder and style numbers in a record. Reading needs the style set.
    void ReadKso(CKestArchive& archive);
    void WriteKso(CKestArchive& archive) const;
    /// Reads the record of an older document.
    void Serialize(CLegacyArchive& archive);

    /// Two when drawn with the tool; a file may hold any number.
    std::vector<CGeoPoint> m_arPoints;
    /// From the first point to the last in feet, as measured when the line was drawn.
    int m_nDistance = 0;
};

}  // namespace kest
