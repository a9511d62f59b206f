/*
 * Checks, byte by byte, how waypoints, track points, route headers, times and protocol arrays turn
 * into receiver records and back. The fixture holds one waypoint and writes it in a chosen layout;
 * most tests compare those bytes with hex text or feed them back to the readers, which return an
 * empty optional for a record they refuse. Several tests change the fixture's waypoint before
 * writing, so what they expect depends on the edits made earlier in the same test. The last tests
 * turn to cut, out-of-range and damaged input, where a refusal counts as much as a value.
 */
#include "gps/garmin/garmin_records.h"

#include "document/styles/kest_symbol_style.h"

#include "gps/garmin/garmin_types.h"
#include "gps/link/transfer_support.h"
#include "gps/link_fixture.h"
#include "platform/base/byte_order.h"
#include "platform/base/byte_reader.h"
#include "support/damage.h"
#include "support/hex.h"

namespace kest::test {
namespace {

/// 45 N, 90 W.
const std::string kPosition = "00000020 000000C0";

// Repeats a run of hex digits, so padding can be given as a count of bytes: Times(38, "20") stands
// for 38 spaces.
std::string Times(int count, const std::string& digits) {
    std::string all;
    while (count-- > 0) all += digits;
    return all;
}

class GarminRecordsTest : public testing::Test {
protected:
    // 10'000 cm is 100 m, which the layouts with a float elevation hold as 0000C842 and a read
    // gives back as 328 feet (328.08 rounded).
    GarminRecordsTest() { waypoint.m_nElevation = 10'000; }
    // The name is converted here and passed in, as the writer takes name and position apart from
    // the waypoint. So "Ab" goes out as AB, bytes 41 42.
    Bytes Write(int type) const {
        return WriteGarminWaypoint(waypoint, ToReceiverText(waypoint.GetName()),
                                   waypoint.GetPosition(), type);
    }

    CKestPrefs prefs;
    SettableClock clock;
    CKestWaypoint waypoint{"Ab", CGeoPoint::FromDegrees(-90, 45), 0, 0, "c"};
};

TEST_F(GarminRecordsTest, WritesEveryWaypointLayout) {
    // 58 bytes: a name of 6 padded with spaces, 8 of position, 4 zero bytes and a comment field of
    // 40. The comment ends with a zero byte and spaces fill the rest. Other layouts below begin
    // with the same 58 bytes, so a change here moves them all.
    const std::string d100 = "414220202020" + kPosition + "00000000 4300" + Times(38, "20");
    const std::string middle =
        "1200 000000000000" + Times(12, "FF") + kPosition + "0000C842 51590469 00000000 20202020";
    const std::string d109 = "01001F70" + middle + "FFFFFFFF 414200 4300 00000000";
    const std::map<int, std::string> layouts{
        {100, d100},
        {101, d100},
        {102, d100 + "00000000 1200"},
        {103, d100 + "00 00"},
        {104, d100 + "00000000 1200 03"},
        {105, kPosition + "1200 414200"},
        {106, Times(14, "00") + kPosition + "1200 414200 00"},
        {107, d100 + "00 00 00000000 00"},
        {108, "00FF0060" + middle + "414200 4300 00000000"},
        {109, d109},
        {110, d109},
        {155, d100 + "00000000" + Times(56, "20") + "6400 2020 00 04 1200 03"},
    };
    for (const auto& [type, digits] : layouts) {
        EXPECT_EQ(Write(type), Hex(digits)) << type;
        // A waypoint written for 110 has the bytes of 109, but the reader expects a different
        // arrangement for 110. The written record therefore cannot be read back here, and a record
        // of the reader's own form follows the loop.
        if (type == 110) continue;
        const GpsPoint read = ReadGarminWaypoint(Hex(digits), type).value();
        EXPECT_EQ(read.name, "AB") << type;
        EXPECT_EQ(read.comment, type == 105 || type == 106 ? "" : "C") << type;
        EXPECT_EQ(read.position, waypoint.GetPosition()) << type;
        EXPECT_EQ(read.elevationFeet, type == 108 || type == 109 ? 328 : kNoElevation) << type;
        // No layout here has a time in range, and the time of the read is not the waypoint's.
        EXPECT_EQ(read.time, kNoTime) << type;
    }
    // The position starts at byte 24 and is followed by a float that is not a number, which must
    // come out as no elevation. The final 42 has no zero byte after it: a text that runs to the
    // end of the record is still read.
    const Bytes d110 = Hex(Times(24, "00") + kPosition + "0000C07F" + Times(26, "00") + "4100 42");
    const GpsPoint read = ReadGarminWaypoint(d110, 110).value();
    EXPECT_EQ(read.name + read.comment, "AB");
    EXPECT_EQ(read.elevationFeet, kNoElevation);
}

// Before, every waypoint went with the dot and came back with no symbol.
TEST_F(GarminRecordsTest, SymbolsGoAndComeByNameInEveryLayoutThatHasOne) {
    // Offsets follow from the layouts above: after the 58 shared bytes, 103 and 107 have their
    // one-byte symbol at once, while 102 and 104 have 4 more bytes first, hence 62. 100 and 101
    // carry no symbol and are left out.
    const struct {
        int type;
        size_t offset;
        /// One byte of the small table.
        bool small;
    } fields[] = {{102, 62, false}, {103, 58, true},  {104, 62, false},
                  {105, 8, false},  {106, 22, false}, {107, 58, true},
                  {108, 4, false},  {109, 4, false},  {155, 124, false}};
    // Style names match in any letter case, and two names may share a number: CAMPGROUND goes as
    // 151 and returns as Campsite. So a read gives the table's name, not always the one written.
    const struct {
        const char* style;
        uint16_t number;
        uint8_t small;
        /// What a read gives; the small table has no summit.
        const char* read;
    } symbols[] = {
        {"Campsite", 151, 11, "Campsite"},
        {"CAMPGROUND", 151, 11, "Campsite"},
        {"Summit", 8246, 0, "Summit"},
        {"Red Flag", 178, 10, "Red Flag"},
        // Before, these went as the dot.
        {"Bridge", 8233, 0, "Bridge"},
        {"building", 8234, 0, "Building"},
        // The receivers have no such symbol, and show the dot.
        {"Yellow Diamond", 18, 0, ""},
    };
    for (const auto& symbol : symbols) {
        waypoint.m_pSymbolStyle = CopyOf(CKestSymbolStyle({}, {}, 0, symbol.style));
        for (const auto& field : fields) {
            const Bytes record = Write(field.type);
            ByteReader reader(record);
            reader.Seek(field.offset);
            const unsigned written = field.small ? reader.ReadU8() : reader.ReadU16();
            EXPECT_EQ(written, field.small ? symbol.small : symbol.number)
                << symbol.style << " in " << field.type;
            // In the one-byte table 0 is what a style without an entry gets, so it has to read
            // back as no symbol. Summit returns from 102 as 8246 but from 103 as an empty name.
            const bool readable = !field.small || symbol.small != 0;
            EXPECT_EQ(ReadGarminWaypoint(record, field.type)->symbol, readable ? symbol.read : "")
                << symbol.style << " in " << field.type;
        }
    }
}

// What a receiver gives back of a waypoint that the map read from it and left alone must weigh as
// its own copy in every layout, or each upload would send it again; and an edit of a field that the
// layout keeps must not, or the receiver would keep its old values.
TEST_F(GarminRecordsTest, AWaypointAsTheReceiverKeepsItHasTheDetailsOfItsCopy) {
    waypoint.m_pSymbolStyle = CopyOf(CKestSymbolStyle({}, {}, 0, "Campsite"));
    // A receiver of D110 gives its own layout back: a campsite 30.48 m high, AB, comment C.
    const Bytes d110 = Hex(Times(4, "00") + "9700" + Times(18, "00") + kPosition + "0AD7F341" +
                           Times(26, "00") + "414200 4300");
    // Each flag says whether the layout carries that field to the receiver and back. 105 has room
    // for a symbol only, so there a changed comment must not count as a difference.
    const struct {
        int type;
        bool elevation, comment, symbol;
    } layouts[] = {
        {100, false, true, false}, {101, false, true, false}, {102, false, true, true},
        {103, false, true, true},  {104, false, true, true},  {105, false, false, true},
        {106, false, false, true}, {107, false, true, true},  {108, true, true, true},
        {109, true, true, true},   {110, true, true, true},   {155, false, true, true},
    };
    for (const auto& layout : layouts) {
        const GpsPoint held =
            ReadGarminWaypoint(layout.type == 110 ? d110 : Write(layout.type), layout.type).value();
        // As the map has it after a download.
        const auto read = [&] {
            // Built only from what the record gave, elevation in whole feet included, so any
            // rounding has already happened before the comparison. An empty symbol leaves the
            // style unset.
            auto copy = std::make_unique<CKestWaypoint>(held.name, held.position,
                                                        held.elevationFeet, 0, held.comment);
            if (!held.symbol.isEmpty()) {
                copy->m_pSymbolStyle = CopyOf(CKestSymbolStyle({}, {}, 0, held.symbol));
            }
            return copy;
        };
        // Reduces the map's waypoint to what this layout would retain, then compares that with the
        // receiver's copy. Comparing the waypoint itself would report fields that the layout
        // drops.
        const auto keeps = [&](const CKestWaypoint& each) {
            const GpsPoint kept =
                KeptGarminWaypoint(each, "AB", each.GetPosition(), layout.type).value();
            return HoldsSameDetails(held, kept);
        };
        EXPECT_TRUE(keeps(*read())) << layout.type;
        const struct {
            const char* field;
            bool kept;
            std::function<void(CKestWaypoint&)> edit;
        } edits[] = {
            {"elevation", layout.elevation,
             [](CKestWaypoint& each) { each.m_nElevation = CKestWaypoint::FeetToCentimetres(90); }},
            {"comment", layout.comment, [](CKestWaypoint& each) { each.m_strComment = "D"; }},
            {"symbol", layout.symbol,
             [](CKestWaypoint& each) {
                 each.m_pSymbolStyle = CopyOf(CKestSymbolStyle({}, {}, 0, "Red Flag"));
             }},
        };
        // Each edit starts from a fresh copy, so one change cannot hide or cause the result of the
        // next. 90 feet differs from both elevations held here, 328 and 100.
        for (const auto& edit : edits) {
            const auto edited = read();
            edit.edit(*edited);
            EXPECT_EQ(keeps(*edited), !edit.kept) << layout.type << " " << edit.field;
        }
    }
}

TEST_F(GarminRecordsTest, ElevationsAreReadToTheNearestFootNotCut) {
    // 13'990 cm is 458.99 feet and -1'270 cm is -41.67, which cutting would turn into 458 and -41.
    // Even 3'048 cm, exactly 100 feet, needs rounding: 30.48 as a 32-bit float lies slightly below
    // its value.
    for (const auto& [centimetres, feet] : {std::pair(13'990, 459), {-1'270, -42}, {3'048, 100}}) {
        waypoint.m_nElevation = centimetres;
        EXPECT_EQ(ReadGarminWaypoint(Write(108), 108)->elevationFeet, feet) << centimetres;
    }
}

TEST_F(GarminRecordsTest, LongTextsAreCutToFitAPacket) {
    waypoint.SetName(QString(150, 'N'));
    waypoint.m_strComment = QString(300, 'C');
    // In 109 the texts start at byte 52, so 150 and 300 characters have to share the 203 bytes
    // left, zero bytes included. The fields of 100 are fixed, and its size stays 58 whatever the
    // texts.
    EXPECT_EQ(Write(109).size(), 255U);
    EXPECT_EQ(Write(100).size(), 58U);
}

TEST_F(GarminRecordsTest, TrackPoints) {
    const auto read = [](const std::string& digits, int type) {
        return ReadGarminTrackPoint(Hex(digits), type);
    };
    // The count is 86'399, one second short of a day, and gives the base time itself rather than
    // base plus count. From 86'400 on the count is added: 631'065'600 + 86'400 = 631'152'000.
    EXPECT_EQ(read(kPosition + "7F510100 00", 300)->point.time, 631'065'600);
    EXPECT_EQ(read(kPosition + "80510100 00", 300)->point.time, 631'152'000);
    // 0x40000000 is 2^30, exactly 90 degrees where 2^31 stands for 180, so the pole is accepted.
    // The next value is 4'096 units more, about 90.0003 degrees, and is refused.
    EXPECT_TRUE(read("00000040 00000000 00000000 00", 300));
    EXPECT_FALSE(read("00100040 00000000 00000000 00", 300));
    EXPECT_FALSE(read(kPosition, 300));

    // The five last bytes each hold their own offset, 20 to 24, so the mark a read returns shows
    // which byte it came from.
    const std::string numbered = kPosition + "00000000 0000C842 00000000 14 15 16 17 18";
    for (const auto& [type, mark] : {std::pair{301, 20}, {302, 24}, {304, 22}}) {
        EXPECT_EQ(read(numbered, type)->mark, mark);
        EXPECT_EQ(read(numbered, type)->point.elevationFeet, 328);
    }
}

TEST_F(GarminRecordsTest, RouteHeaders) {
    EXPECT_EQ(WriteGarminRouteHeader("Ab", 2, 200), Hex("02"));
    // Unlike the fixture's Write, this passes the name unconverted, and the small b stays 62. The
    // text fills a fixed field of 20 bytes after the number, whereas 202 cuts it to 19 characters
    // and a closing zero byte.
    EXPECT_EQ(WriteGarminRouteHeader("Ab", 2, 201), Hex("02 416200" + Times(17, "20")));
    EXPECT_EQ(WriteGarminRouteHeader(QString(30, 'A'), 2, 202), Hex(Times(19, "41") + "00"));
    EXPECT_EQ(WriteGarminRouteLink(), Hex("0300 000000000000" + Times(12, "FF") + "00"));

    // The same bytes read three ways: 200 has no name, 201 takes the X as the route number, and
    // 202 is all text. Trailing spaces are dropped.
    EXPECT_EQ(ReadGarminRouteName(AsBytes("XY  "), 200), "");
    EXPECT_EQ(ReadGarminRouteName(AsBytes("XY  "), 201), "Y");
    EXPECT_EQ(ReadGarminRouteName(AsBytes("XY  "), 202), "XY");
    EXPECT_EQ(ReadGarminRouteName(AsBytes("1 ________"), 202), "");
}

TEST_F(GarminRecordsTest, AnnouncedTypesWinOverTheProtocolCode) {
    CGarminTypes types;
    // The code is three numbers of three digits: 103 for waypoints, 201 for route headers and 110
    // for route waypoints.
    prefs.GPSSettings.ProtocolCode = 103201110;
    EXPECT_EQ(std::tuple(types.Waypoint(), types.RouteHeader(), types.RouteWaypoint()),
              std::tuple(103, 201, 110));
    EXPECT_TRUE(types.HasRouteLinks());
    EXPECT_EQ(types.TrackPoint(true), 302);
    EXPECT_EQ(types.TrackPoint(false), 304);

    // An unsupported waypoint type, routes without links, A302, and a cut entry at the end.
    const Bytes array =
        Hex("50 0000  41 6400 44 6500  41 C800 44 C800 44 9B00 44 D200"
            "41 2E01 44 3701 44 2D01  41 6400 44 6C");
    // Entries are a letter and a 16-bit number, low byte first, so 44 9B00 is D155. The
    // unsupported D101 leaves the 103 of the preferences in force, and the cut entry is ignored.
    // The announced track type counts only when the second argument is true, as the next call
    // shows.
    types.ReadProtocols(array, false, nullptr);
    EXPECT_EQ(std::tuple(types.Waypoint(), types.RouteHeader(), types.RouteWaypoint()),
              std::tuple(103, 200, 155));
    EXPECT_FALSE(types.HasRouteLinks());
    EXPECT_EQ(types.TrackPoint(true), 302);
    types.ReadProtocols(array, true, nullptr);
    EXPECT_EQ(types.TrackPoint(true), 301);
}

TEST_F(GarminRecordsTest, ARecordCutShortIsNoRecord) {
    // Mends a cut packet taken for a whole one: a waypoint cut inside its time, or a time cut
    // after its date, would come in with a time of its own making.
    const Bytes d100 = Write(100);
    // Name, position and time make 18 bytes, the least that 100 accepts. A record that ends there
    // is whole enough, with its comment simply absent.
    constexpr size_t kWaypointUpToTime = 6 + 8 + 4;
    for (size_t size = 0; size < kWaypointUpToTime; ++size)
        EXPECT_FALSE(ReadGarminWaypoint(ByteSpan(d100).first(size), 100)) << size;
    EXPECT_EQ(ReadGarminWaypoint(ByteSpan(d100).first(kWaypointUpToTime), 100)->name, "AB");
    // Nor is a waypoint cut before its name one without a name.
    for (const int type : {105, 106, 108, 109, 110}) {
        const Bytes record = Write(type);
        for (size_t size = 0; size < AsText(record).find("AB"); ++size)
            EXPECT_FALSE(ReadGarminWaypoint(ByteSpan(record).first(size), type)) << type << size;
    }

    // Month 12, day 31, year 2000 (0x07D0), then 11:59:30, with the hour in two bytes. All 8 bytes
    // are required.
    const Bytes time = Hex("0C 1F D007 0B 00 3B 1E");
    for (size_t size = 0; size < time.size(); ++size)
        EXPECT_FALSE(ReadGarminTime(ByteSpan(time).first(size))) << size;
    EXPECT_TRUE(ReadGarminTime(time));
}

TEST(ReceivedPosition, ThePolesAndTheDateLineAreOnEarthAndNothingBeyond) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The limits themselves are valid. A NaN compares false with either limit, so a check that
    // only looks for values outside the range would let it pass.
    const struct {
        double latitude, longitude;
        bool kept;
    } cases[] = {{90, 180, true},         {-90, -180, true},      {0, 0, true},
                 {90.000001, 0, false},   {-90.000001, 0, false}, {0, 180.000001, false},
                 {0, -180.000001, false}, {nan, 0, false},        {0, nan, false}};
    for (const auto& [latitude, longitude, kept] : cases) {
        const std::optional<CGeoPoint> point = PointFromDegrees(latitude, longitude);
        ASSERT_EQ(point.has_value(), kept) << latitude << " " << longitude;
        if (kept) {
            EXPECT_DOUBLE_EQ(point->GetLatitude(), latitude);
            // The date line is one meridian, whichever side it is named from.
            EXPECT_DOUBLE_EQ(std::abs(point->GetLongitude()), std::abs(longitude));
        }
    }
}

TEST_F(GarminRecordsTest, DamagedRecordsGiveNothingOrAPlaceOnEarth) {
    // One damaged record is read under several types, so readers also meet data laid out for
    // another type. Calls whose result is dropped only have to return without failing.
    ForEachDamage(Write(109), [](const Bytes& damaged) {
        for (const int type : {100, 105, 106, 108, 109, 110}) {
            const auto point = ReadGarminWaypoint(damaged, type);
            EXPECT_TRUE(!point || point->elevationFeet >= kNoElevation);
        }
        for (const int type : {300, 301, 302, 304}) ReadGarminTrackPoint(damaged, type);
        EXPECT_LE(ReadGarminRouteName(damaged, 201).size(), 20);
        ReadGarminTime(damaged);
        ReadGarminPosition(damaged);
        CGarminTypes().ReadProtocols(damaged, true, nullptr);
    });
}

}  // namespace
}  // namespace kest::test
