/*
 * Checks how waypoint, track, fix and route sentences are read, how waypoint lines are written,
 * and how names are cut and numbered to fit a receiver. The readers take one sentence and give an
 * optional result, so a refusal shows as an empty one. The writers take no limits as arguments:
 * the tests set them in the fixture's preferences before the call. Times that come without a
 * usable date depend on the fixture's clock, which must be set before such a sentence is read.
 */
#include "gps/halvoren/halvoren_sentences.h"
#include "gps/halvoren/halvoren_upload.h"
#include "gps/plan/receiver_names.h"

#include "gps/link_fixture.h"
#include "support/damage.h"

namespace kest::test {
namespace {

using testing::ElementsAre;

class HalvorenSentencesTest : public testing::Test {
protected:
    CKestPrefs prefs;
    SettableClock clock;
};

TEST_F(HalvorenSentencesTest, Positions) {
    const auto read = [](const std::string& fields) {
        return HalvorenParseWaypoint("$GPWPL," + fields + ",NAME*00");
    };
    // Degrees and minutes run together: 4807.038 is 48 + 7.038 / 60 = 48.1173, and 01131.000 is 11
    // + 31 / 60 = 11.516667, negative for west.
    EXPECT_THAT(read("4807.038,N,01131.000,W")->position, IsAt(48.1173, -11.516667));
    // Numbers this short are plain degrees: 4.5 stays 4.5 and is not taken as four and a half
    // minutes.
    EXPECT_THAT(read("48,S,4.5,E")->position, IsAt(-48, 4.5));
    // Without a usable side, an unsigned latitude is north and an unsigned longitude is west.
    EXPECT_THAT(read("48,,100,?")->position, IsAt(48, -100));
    // A minus without a side turns both defaults round, to south and east.
    EXPECT_THAT(read("-4807.038,,-01131.000,")->position, IsAt(-48.1173, 11.516667));
    // A receiver that writes a sign and a side means that side.
    EXPECT_THAT(read("-4807.038,N,-01131.000,W")->position, IsAt(48.1173, -11.516667));
    EXPECT_THAT(read("-4807.038,S,-01131.000,E")->position, IsAt(-48.1173, 11.516667));
    EXPECT_EQ(read("48,N,100,W")->name, "NAME");
    EXPECT_FALSE(read("48,N,,W"));
    // 99 degrees is beyond the pole, so there is no waypoint at all.
    EXPECT_FALSE(read("9900.000,N,100,W"));
}

TEST_F(HalvorenSentencesTest, Altitudes) {
    // Metres become feet: 120 / 0.3048 = 393.7, hence 394. Zero metres means no elevation, and so
    // does 0.4, although it would convert to 1 foot. Numbers too large for an int must also end as
    // no elevation.
    const std::map<std::string, int> cases{{"120,M", 394},
                                           {"120,F", 120},
                                           {"0,M", kNoElevation},
                                           {"10000,M", kNoElevation},
                                           {"-6001,", kNoElevation},
                                           {"99999999999,M", kNoElevation},
                                           // Rounded, not cut.
                                           {"139.9,M", 459},
                                           {"459.6,F", 460},
                                           {"0.4,M", kNoElevation},
                                           {"-86,M", -282},
                                           {"-0001,F", -1}};
    for (const auto& [fields, feet] : cases) {
        EXPECT_EQ(HalvorenParseWaypoint("$PHLVWPL,48,N,100,W," + fields)->elevationFeet, feet);
    }
}

// Today's date with the time of day would put a point stamped just before midnight UTC, read
// just after local midnight east of Greenwich, a day into the future.
TEST_F(HalvorenSentencesTest, TrackPointsAreNeverInTheFutureAndFixesAreOfTheNearestDay) {
    // POSIX zones count westward, so EET-2 is two hours ahead of UTC.
    const ScopedEnvironment zone("TZ", "EET-2");
    clock.SetWallTime({2007, 6, 15, 23, 40});  // 01:40 local time.
    const auto point = [](const std::string& time) {
        return CalendarFromUnix(HalvorenParseTrackPoint("$GPGLL,48,N,100,W," + time)->time);
    };
    EXPECT_EQ(point("233000"), (CalendarTime{2007, 6, 15, 23, 30}));
    // The seconds round up and carry into the minute. The result is two minutes ahead of the clock
    // and still keeps today's date, while 23:50, ten minutes ahead, goes back a day.
    EXPECT_EQ(point("234159.6"), (CalendarTime{2007, 6, 15, 23, 42}));
    EXPECT_EQ(point("235000"), (CalendarTime{2007, 6, 14, 23, 50}));
    // An empty time stands for the present moment.
    EXPECT_EQ(point(""), (CalendarTime{2007, 6, 15, 23, 40}));
    // A fix may lie ahead: 00:10 tomorrow is 30 minutes away, 00:10 today 23 and a half hours.
    EXPECT_EQ(CalendarFromUnix(ParseFix("$GPGGA,001000,48,N,100,W,1")->time),
              (CalendarTime{2007, 6, 16, 0, 10}));

    const ScopedEnvironment west("TZ", "MST7");
    clock.SetWallTime({2007, 6, 16, 0, 5});  // 17:05 local time.
    EXPECT_EQ(point("235950"), (CalendarTime{2007, 6, 15, 23, 59, 50}));
}

// The day comes from the point's date; a field that is no date, or a time of day out of range,
// leaves the latest moment of that time of day.
TEST_F(HalvorenSentencesTest, TrackPointsAreOfTheDayThatTheyGive) {
    clock.SetWallTime({2026, 12, 29, 10, 0});
    const auto point = [](const std::string& timeAndDate) {
        return CalendarFromUnix(
            HalvorenParseTrackPoint("$PHLVTRK,48,N,100,W,120,M," + timeAndDate)->time);
    };
    // At 10:00 today's 23:59:50 is still to come, so the latest one was yesterday.
    const CalendarTime latest{2026, 12, 28, 23, 59, 50};
    // Dates are day, month, year. Years 80 to 99 are of the 1900s and 00 to 79 of the 2000s, and a
    // date given is kept even when it lies ahead of the clock. Hour 24 wraps to 0 and drops the
    // date; an empty time drops it too and gives now.
    const std::pair<std::string, CalendarTime> cases[] = {
        {"235950.00,A,,150607", {2007, 6, 15, 23, 59, 50}},
        {"235950,A,,010180", {1980, 1, 1, 23, 59, 50}},
        {"235950,A,,311279", {2079, 12, 31, 23, 59, 50}},
        {"235950,A,,290224", {2024, 2, 29, 23, 59, 50}},
        {"235950,A,,290223", latest},
        {"235950,A,,1506", latest},
        {"235950,A,,15x607", latest},
        {"235950,A,,", latest},
        {"245950,A,,150607", {2026, 12, 29, 0, 59, 50}},
        {",A,,150607", {2026, 12, 29, 10, 0}},
    };
    for (const auto& [fields, time] : cases) EXPECT_EQ(point(fields), time) << fields;
}

// A track point marked invalid is kept, with the mark added to its comment, but a fix so marked is
// refused.
TEST_F(HalvorenSentencesTest, InvalidPoints) {
    EXPECT_EQ(HalvorenParseTrackPoint("$GPGLL,48,N,100,W,,V")->comment, "NOT VALID");
    EXPECT_EQ(HalvorenParseTrackPoint("$PHLVTRK,48,N,100,W,,,,V,DAY")->comment, "DAY NOT VALID");
    EXPECT_FALSE(ParseFix("$GPGLL,48,N,100,W,,V"));
    EXPECT_FALSE(ParseFix("$GPGGA,,48,N,100,W,0"));
    // Other talkers have the fields of the standard sentence too.
    EXPECT_EQ(HalvorenParseTrackPoint("$BDGLL,48,N,100,W,,V")->comment, "NOT VALID");
    EXPECT_FALSE(ParseFix("$GNGLL,48,N,100,W,,V"));
}

// Taking every field in small letters for an icon would lose route points named so.
TEST_F(HalvorenSentencesTest, ARoutePointInSmallLettersIsKeptAndOnlyOneOrTwoAfterANameAreAnIcon) {
    const auto points = [](const char* sentence, RouteForm form) {
        return ParseRouteMessage(sentence, form).value().points;
    };
    // Either icon length is dropped after a name, and the checksum does not stick to the last
    // field.
    EXPECT_THAT(points("$PHLVRTE,1,1,c,7,camp,a,lake,ab*00", RouteForm::Wire),
                ElementsAre("camp", "lake"));
    EXPECT_THAT(points("$PHLVRTE,1,1,c,7,A,camp", RouteForm::Wire), ElementsAre("A", "camp"));
    // The stored form has one more field, here R, before the points. The first "a" is a name
    // because no name stands before it; the next is its icon, and after an icon a name follows
    // again.
    EXPECT_THAT(points("$PHLVRTE,1,1,c,7,R,a,a,b,a", RouteForm::Storage), ElementsAre("a", "b"));
    EXPECT_FALSE(ParseRouteMessage("$PHLVRTE,1,1,m,7,A", RouteForm::Wire));
}

TEST_F(HalvorenSentencesTest, WaypointLines) {
    prefs.GPSSettings.MaxWaypointChars = 6;
    prefs.GPSSettings.MaxMsgChars = 5;
    const auto line = [](const CKestWaypoint& waypoint) {
        return FormatWaypointLine(waypoint, GetSentenceName(waypoint), true);
    };
    // The longitude is the first argument. 7.9999999 degrees must round up to 0800.000, not to
    // 0760.000. Separators and line ends each become one space before the cut, so the name keeps
    // six characters, the last a space.
    EXPECT_EQ(line({"a,b*c$d", CGeoPoint::FromDegrees(-8.5, 7.9999999), 4210, 0, "x\r\nyzzy"}),
              "$PHLVWPL,0800.000,N,00830.000,W,0004210,F,A B C ,X  YZ,a");
    // An empty name goes out as one space, and the minus takes one of the seven places of the
    // elevation.
    EXPECT_EQ(line({"", CGeoPoint::FromDegrees(172.25, -0.5), -20}),
              "$PHLVWPL,0030.000,S,17215.000,E,-000020,F, ,,a");
}

// Mends elevations below sea level that went out empty, as if there were none.
TEST_F(HalvorenSentencesTest, AnElevationGoesOutWithItsSignAndOnlyNoneGoesOutEmpty) {
    // The lowest value itself marks a missing elevation; one centimetre above it is a real one.
    // Feet are rounded: -8595 / 30.48 = -281.99 gives -282.
    const std::pair<int32_t, const char*> cases[] = {
        {CKestWaypoint::kLowestShownElevationCm, ","},
        {CKestWaypoint::kLowestShownElevationCm + 1, "-000984,F"},
        {-8'595, "-000282,F"},
        {-150, "-000005,F"},
        {-40, "-000001,F"},
        {0, "0000000,F"},
        {128'016, "0004200,F"},
    };
    for (const auto& [centimetres, fields] : cases) {
        CKestWaypoint waypoint("P", CGeoPoint::FromDegrees(-120, 37), 0);
        // Set directly because the constructor takes feet, which cannot express these centimetres.
        waypoint.m_nElevation = centimetres;
        const std::string sentence = FormatWaypointLine(waypoint, "P", true);
        // Field 0 is the sentence's tag, so the elevation is field 5 and its unit field 6.
        EXPECT_EQ(std::string(GetSentenceField(sentence, 5)) + ',' +
                      std::string(GetSentenceField(sentence, 6)),
                  fields)
            << centimetres;
    }
    // And the reader takes back what was sent.
    EXPECT_EQ(HalvorenParseWaypoint("$PHLVWPL,48,N,100,W,-000282,F,P,,a")->elevationFeet, -282);
}

TEST_F(HalvorenSentencesTest, UniqueNamesAreMadeFromTheWholeName) {
    struct Case {
        int size;
        std::set<std::string> taken;
        std::string name;
        std::string unique;
    };
    std::set<std::string> waterfalls{"WATERFALL"};
    // With -1 to -9 gone, the two-digit number takes one more letter from the name: WATER-10 still
    // has eight characters.
    for (int i = 1; i <= 9; ++i) waterfalls.insert("WATERF-" + std::to_string(i));
    // Both the whole name and its cut form must be free, or a number is added. With a size of 1
    // the number stays whole and no letter is left, so "-2" exceeds the limit.
    const Case cases[] = {
        {8, {}, "WATERFALL", "WATERFAL"},
        {8, {"WATERFALL"}, "WATERFALL", "WATERF-1"},
        {8, waterfalls, "WATERFALL", "WATER-10"},
        // The cut name would replace the one taken.
        {8, {"WATERFAL"}, "WATERFALL", "WATERF-1"},
        {6, {"SUMMIT", "SUMM-1"}, "SUMMIT CAIRN", "SUMM-2"},
        {1, {"A", "-1"}, "A", "-2"},
    };
    for (const auto& [size, taken, name, unique] : cases) {
        prefs.GPSSettings.MaxWaypointChars = size;
        const auto isTaken = [&](std::string_view each) {
            return taken.contains(std::string(each));
        };
        EXPECT_EQ(MakeUniqueSentenceName(name, isTaken), unique) << name;
        // Each name so made is known again on the next upload.
        EXPECT_TRUE(IsUniqueNameOf(unique, name, static_cast<size_t>(size))) << unique;
    }
    // Case is ignored, but the number must start at 1 without leading zeros, and the letters
    // before it must be as many as fit: WATERFALL at size 8 gives WATERF-1, not WATER-1.
    const struct {
        const char* held;
        const char* name;
        bool known;
    } others[] = {
        {"waterf-1", "WATERFALL", true},  {"WATERFALL", "WATERFALL", false},
        {"WATERF-0", "WATERFALL", false}, {"WATERF-01", "WATERFALL", false},
        {"WATER-1", "WATERFALL", false},  {"CAMP-1", "CAMPS", false},
        {"CAMP-X", "CAMP", false},        {"CAMP-", "CAMP", false},
    };
    for (const auto& [held, name, known] : others) {
        EXPECT_EQ(IsUniqueNameOf(held, name, 8), known) << held << " for " << name;
    }
}

TEST_F(HalvorenSentencesTest, DamagedSentencesAreSurvived) {
    const std::string good = "$PHLVTRK,4807.038,N,01131.000,W,120,M,123519.00,V,DAY,150607*00";
    ForEachDamage(AsBytes(good), [](const Bytes& damaged) {
        const std::string_view sentence = AsText(damaged);
        const auto point = HalvorenParseTrackPoint(sentence);
        // Within a day of now, or on a day that a date of two-digit years names.
        EXPECT_TRUE(!point || std::abs(point->time - UnixTimeNow()) <= kSecondsPerDay ||
                    (CalendarFromUnix(point->time).year >= 1980 &&
                     CalendarFromUnix(point->time).year < 2080));
        // These results are not looked at; the calls only have to return, also for a sentence of
        // another kind.
        HalvorenParseWaypoint(sentence);
        ParseFix(sentence);
        ParseRouteMessage(sentence, RouteForm::Storage);
    });
}

}  // namespace
}  // namespace kest::test
