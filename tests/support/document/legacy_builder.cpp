/*
 * Appends archive records to one byte writer, each begun by a class tag and, for the drawn
 * objects, a common styled head. Every call writes at once, so the order of the calls is the order
 * in the archive, and nothing compares the count given to List with the records that follow. Class
 * numbers run through the whole archive, so one builder must write all of its records.
 */
#include "support/document/legacy_builder.h"

namespace kest::test {

// Classes and objects share one numbering: a class takes a number when it first appears, and each
// object takes one too. The first route makes its class 1 and itself 2; a second route is tagged
// 0x8001 and takes 3, so a new class after it gets 4.
void LegacyBuilder::Tag(const std::string& className) {
    if (const auto known = m_classNumbers.find(className); known != m_classNumbers.end()) {
        m_out.WriteU16(0x8000 | known->second);
    } else {
        m_classNumbers[className] = m_nextNumber++;
        m_out.WriteU16(0xFFFF);
        m_out.WriteU16(1);
        m_out.WriteU16(className.size());
        m_out.WriteText(className);
    }
    ++m_nextNumber;
}

void LegacyBuilder::Position(CGeoPoint at) {
    // Longitude is stored with its sign turned, so 119.5 degrees west is written as 119.5.
    m_out.WriteDouble(-at.GetLongitude());
    m_out.WriteDouble(at.GetLatitude());
}

void LegacyBuilder::BeginStyled(const std::string& className, CGeoPoint at) {
    Tag(className);
    // One flag per level; the fourth and fifth are set, for levels 4 and 5.
    for (const uint16_t shown : {0, 0, 0, 1, 1, 0, 0, 0, 0}) m_out.WriteU16(shown);
    m_out.WriteU32(0x008000);
    Position(at);
    for (const int16_t edge : {-9, -8, 9, 8}) m_out.WriteI16(edge);
}

LegacyBuilder& LegacyBuilder::Region(std::string_view code, CGeoPoint center) {
    m_out.WriteArchiveString("Old Region");
    m_out.WriteArchiveString(code);
    m_out.WriteU16(1);
    // The north-west corner comes first, as y grows southward; each corner lies one degree from
    // the center both ways.
    Position({center.x - kUnitsPerDegree, center.y - kUnitsPerDegree});
    Position({center.x + kUnitsPerDegree, center.y + kUnitsPerDegree});
    m_out.WriteFill(40);
    m_out.WriteU16(2);
    m_out.WriteU16(3);
    for (int i = 0; i < 2 * 3 + 8; ++i) m_out.WriteArchiveString("PATH");
    // Two overview pictures and one level, all nameless.
    m_out.WriteFill(2 * 33 + 36);
    return *this;
}

LegacyBuilder& LegacyBuilder::List(int count) {
    m_out.WriteArchiveCount(count);
    return *this;
}

LegacyBuilder& LegacyBuilder::Route(CGeoPoint origin,
                                    const std::vector<std::pair<int, int>>& offsets, int width) {
    BeginStyled("CKestRoute", origin);
    m_out.WriteArchiveCount(offsets.size());
    for (const auto& [x, y] : offsets) {
        // Offsets take 16 bits, so a point can lie at most 32,767 steps, about 3.28 degrees, from
        // the origin.
        m_out.WriteI16(x);
        m_out.WriteI16(y);
    }
    m_out.WriteDouble(0.0001);
    m_out.WriteDouble(0.0001);
    m_out.WriteU32(1234);
    m_out.WriteU16(width);
    return *this;
}

LegacyBuilder& LegacyBuilder::Azimuth(CGeoPoint from, CGeoPoint to, int width) {
    BeginStyled("CKestAzimuth", from);
    Position(to);
    m_out.WriteU32(0);
    m_out.WriteU32(4321);
    m_out.WriteU16(width);
    m_out.WriteU16(0);
    return *this;
}

LegacyBuilder& LegacyBuilder::Text(CGeoPoint at, std::string_view text, int weight) {
    BeginStyled("CKestText", at);
    m_out.WriteArchiveString(text);
    m_out.WriteArchiveString("Arial");
    m_out.WriteI16(-14);
    m_out.WriteI16(weight);
    m_out.WriteFill(6);
    m_out.WriteU8(1);
    m_out.WriteFill(9);
    return *this;
}

LegacyBuilder& LegacyBuilder::Symbol(CGeoPoint at, int number) {
    BeginStyled("CKestSymbol", at);
    m_out.WriteU16(number);
    return *this;
}

LegacyBuilder& LegacyBuilder::Bookmark(CGeoPoint at, std::string_view name, int level) {
    Tag("CKestBookmark");
    m_out.WriteArchiveString(name);
    Position(at);
    m_out.WriteU16(level);
    return *this;
}

LegacyBuilder& LegacyBuilder::Waypoint(std::string_view name, CGeoPoint at, int feet,
                                       int64_t time) {
    Tag("CKestWaypoint");
    m_out.WriteArchiveString(name);
    Position(at);
    m_out.WriteI16(feet);
    // A time beyond 2,147,483,647 does not fit the signed field, so a marker announces 64 bits.
    // The marker reads as negative in that field and cannot be taken for a time from 0 up.
    if (time > INT32_MAX) {
        m_out.WriteU32(0x8000000A);
        m_out.WriteI64(time);
    } else {
        m_out.WriteI32(time);
    }
    m_out.WriteArchiveString("");
    return *this;
}

LegacyBuilder& LegacyBuilder::GpsRoute(std::string_view name,
                                       const std::vector<std::string>& waypoints) {
    Tag("CKestGpsRoute");
    m_out.WriteArchiveString(name);
    m_out.WriteU16(waypoints.size());
    for (const std::string& waypoint : waypoints) m_out.WriteArchiveString(waypoint);
    return *this;
}

}  // namespace kest::test
