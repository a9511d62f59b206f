// A freehand route in files.

#include "document/format/kest_archive.h"

#include <cstdint>
#include <vector>
#include "document/format/legacy_archive.h"
#include "document/objects/kest_route.h"
#include "document/styles/kest_style_table.h"

namespace kest {
namespace {

/// The two bytes that are never step codes. Each begins a further segment.
constexpr uint8_t kNewStepSizes = 0x00;
// Read as steps, these would be (0, 0) and (-8, -8). AddCode stores neither, so both values are
// free.
constexpr uint8_t kSameStepSizes = 0x88;

/// Older documents give step sizes in degrees; a segment gets steps a quarter as large.
constexpr double kLegacyStepUnitsPerDegree = 1 << 21;
constexpr size_t kLegacyUnusedExtent = 8;

/// In a file, y counts northward.
RouteStep FlipY(RouteStep step) { return {step.x, -step.y}; }

bool IsSeparator(uint8_t byte) { return byte == kNewStepSizes || byte == kSameStepSizes; }

// Turning y round makes -8 into 8, which a nibble cannot hold, so such a step becomes two. 0xD8 is
// (-3, -8) in the file and gives (-1, 4) and (-2, 4), which adds a point to the route.
void AppendFileCode(CKestRouteSegment& segment, uint8_t code) {
    const RouteStep step = FlipY(RouteStep::FromCode(code));
    if (step.y < 8) return segment.AppendStep(step);
    // Eight steps south do not fit a code.
    segment.AppendStep({step.x / 2, 4});
    segment.AppendStep({step.x - step.x / 2, 4});
}

}  // namespace

Bytes CKestRoute::WritePathBlock() const {
    // A start, step sizes and a separator for each segment, and a code for each further point.
    constexpr size_t kSegmentBytes = 4 * sizeof(int32_t) + 1;
    ByteWriter block;
    block.Reserve(m_lstSegments.size() * kSegmentBytes + static_cast<size_t>(m_nPoints));
    const CKestRouteSegment* before = nullptr;
    for (const CKestRouteSegment& segment : m_lstSegments) {
        const bool sameSteps = before && before->GetStepX() == segment.GetStepX() &&
                               before->GetStepY() == segment.GetStepY();
        // The first segment gets no separator: its step sizes always follow, and ReadPathBlock
        // starts as if it had read kNewStepSizes.
        if (before) block.WriteU8(sameSteps ? kSameStepSizes : kNewStepSizes);
        block.WriteI32(segment.GetStart().x);
        block.WriteI32(-segment.GetStart().y);
        if (!sameSteps) {
            block.WriteI32(segment.GetStepX());
            block.WriteI32(segment.GetStepY());
        }
        for (int i = 0; i < segment.GetStepCount(); ++i) {
            // Steps have a y from -7 to 7, so the negated count still fits its nibble: (2, 3) is
            // written as 0x2D.
            block.WriteU8(FlipY(segment.GetStep(i)).ToCode());
        }
        before = &segment;
    }
    return block.Take();
}

void CKestRoute::ReadPathBlock(ByteSpan block) {
    if (block.empty()) return;
    ByteReader reader(block);
    int stepX = 1;
    int stepY = 1;
    for (uint8_t separator = kNewStepSizes;; separator = reader.ReadU8()) {
        // Held in 64 bits so that negating the lowest 32-bit latitude cannot overflow.
        const int64_t longitude = reader.ReadI32();
        const int64_t latitude = reader.ReadI32();
        if (separator == kNewStepSizes) {
            stepX = reader.ReadI32();
            stepY = reader.ReadI32();
        }
        // A start that is cut short throws before a segment is made from it. The codes need no
        // such check, as the loop below looks for the end of the block first.
        if (!reader.Ok()) throw ArchiveError();

        auto& segment = m_lstSegments.emplace_back(CGeoPoint(longitude, -latitude), stepX, stepY);
        m_rcBounds.IncludePoint(segment.GetStart());
        while (!reader.AtEnd() && !IsSeparator(reader.Rest().front())) {
            AppendFileCode(segment, reader.ReadU8());
            m_rcBounds.IncludePoint(segment.GetEnd());
        }
        // Uses the segment's own count rather than the bytes read, since one byte may have become
        // two steps.
        OnPointsChanged(segment.GetStepCount() + 1);
        if (reader.AtEnd()) return;
    }
}

void CKestRoute::WriteKso(CKestArchive& archive) const {
    archive.WriteCount(static_cast<uint32_t>(m_nLength));
    archive.WriteString(m_strName);
    archive.WriteBlock(WritePathBlock());
}

void CKestRoute::ReadKso(CKestArchive& archive) {
    RemoveAllPoints();
    SetPixelReach(m_pStyle->GetHalfWidth());
    // Set after RemoveAllPoints, which resets it. The stored length is taken over without
    // calculating it from the points.
    m_nLength = ClampToInt32(archive.ReadCount());
    m_strName = archive.ReadString();
    ReadPathBlock(archive.ReadBlock());
}

void CKestRoute::Serialize(CLegacyArchive& archive) {
    const LevelMask levels = archive.ReadLevels();
    const auto color = archive.Read<ColorRef>();
    const CLegacyArchive::Degrees origin = archive.ReadDegrees();
    archive.Skip(kLegacyUnusedExtent);
    std::vector<PixelPoint> offsets(archive.ReadCount(2 * sizeof(int16_t)));
    for (PixelPoint& offset : offsets) offset = {archive.Read<int16_t>(), archive.Read<int16_t>()};
    const auto degreesX = archive.Read<double>();
    const auto degreesY = archive.Read<double>();
    const auto length = archive.Read<uint32_t>();
    const CLegacyArchive::Pen pen = archive.ReadPen();

    RemoveAllPoints();
    const int stepX = RoundToInt(degreesX * kLegacyStepUnitsPerDegree);
    const int stepY = RoundToInt(degreesY * kLegacyStepUnitsPerDegree);
    for (const PixelPoint offset : offsets) {
        // A positive offset lowers the degrees west or north, so it leads east or south: 10 units
        // of 0.001 degrees from 80 west give 79.99.
        const CLegacyArchive::Degrees point{origin.west - offset.x() * degreesX,
                                            origin.north - offset.y() * degreesY};
        // Inexact points are not allowed here, so a converted point that is no whole number of
        // steps from the end starts a segment of its own.
        AddPoint(point.ToNad83(), stepX, stepY);
    }
    m_nLength = ClampToInt32(length);
    m_pStyle = GetStyleTable().AddRouteStyle(levels, color, pen.width,
                                             pen.dotted ? CKestLineStyle::kDotted : 0);
    // Has to follow the assignment of the style, whose width it uses.
    SetPixelReach(m_pStyle->GetHalfWidth());
}

}  // namespace kest
