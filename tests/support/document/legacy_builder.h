#pragma once

#include <map>
#include <string>
#include <vector>

#include "geo/geo_point.h"
#include "platform/base/byte_writer.h"

namespace kest::test {

/// Writes the object archives that the program only reads: older documents and GPS files.
/// Begin each list with List, then add that many records. Positions are stored unshifted.
class LegacyBuilder {
public:
    /// The start of an older document whose region lies around `center`, up to its five lists.
    LegacyBuilder& Region(std::string_view code, CGeoPoint center);
    LegacyBuilder& List(int count);

    /// Each offset counts 0.0001 degree east and south from `origin`. On levels 4 and 5.
    LegacyBuilder& Route(CGeoPoint origin, const std::vector<std::pair<int, int>>& offsets,
                         int width);
    LegacyBuilder& Azimuth(CGeoPoint from, CGeoPoint to, int width);
    LegacyBuilder& Text(CGeoPoint at, std::string_view text, int weight);
    LegacyBuilder& Symbol(CGeoPoint at, int number);
    LegacyBuilder& Bookmark(CGeoPoint at, std::string_view name, int level);

    LegacyBuilder& Waypoint(std::string_view name, CGeoPoint at, int feet, int64_t time);
    LegacyBuilder& GpsRoute(std::string_view name, const std::vector<std::string>& waypoints);

    Bytes Take() { return m_out.Take(); }

private:
    void Tag(const std::string& className);
    void BeginStyled(const std::string& className, CGeoPoint at);
    void Position(CGeoPoint at);

    ByteWriter m_out;
    std::map<std::string, uint16_t> m_classNumbers;
    uint16_t m_nextNumber = 1;
};

}  // namespace kest::test
