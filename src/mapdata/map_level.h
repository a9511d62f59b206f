#pragma once

#include <QString>

namespace kest {

class ByteReader;

/// One map level of a region: its series, its scales and how its tiles are cut.
struct MapLevel {
    /// Loads a level record of an older document: 34 bytes and two strings. Only the name is
    /// kept, because the levels themselves are built in. False if the record is cut short.
    bool Serialize(ByteReader& reader);

    QString levelName;
    int destScale = 0;    ///< scale denominator at which the level is displayed
    int srcScale = 0;     ///< scale denominator of the printed series
    int tilePixelsW = 0;  ///< 0 means derived from the other axis
    int tilePixelsH = 0;
    double tileDegreesW = 0;
    double tileDegreesH = 0;
    /// What the overview panes show: up to 10 a fixed picture, above it the level `code - 10`.
    int firstOverviewCode = 0;
    int secondOverviewCode = 0;
    int profilePtsPerMile = 0;
};

}  // namespace kest
