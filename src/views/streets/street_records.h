#pragma once

// The records inside a street tile's sections (docs/formats/streets.md).

#include <QPoint>
#include <vector>

#include "platform/base/types.h"

namespace kest {

/// Points in a tile count from its north-west corner, in this many units to its width and height.
inline constexpr int kStreetTileUnits = 16384;
inline constexpr uint16_t kNoStreetName = 0xFFFF;

struct StreetLine {
    uint16_t cellMask = 0;
    uint16_t nameOffset = kNoStreetName;
    uint8_t kind = 0;
    std::vector<QPoint> points;  ///< At least two.
};

struct StreetLabel {
    uint16_t cellMask = 0;
    uint16_t nameOffset = kNoStreetName;
    uint8_t nameLength = 0;
    uint8_t style = 0;
    int16_t angle = 0;  ///< Tenths of a degree, counter-clockwise.
    QPoint anchor;

    int SizeCode() const { return style & 0x1F; }
    /// 0 for plain text. Its lowest bit is also IsFullSize().
    int MarkerCode() const { return style >> 5; }
    bool IsFullSize() const { return style & 0x20; }
};

/// These leave out the records that are damaged or have nothing to show.
std::vector<StreetLine> DecodeStreetLines(ByteSpan section);
std::vector<StreetLabel> DecodeStreetLabels(ByteSpan section, uint32_t recordCount);

}  // namespace kest
