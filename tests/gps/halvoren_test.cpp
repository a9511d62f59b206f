#include "gps/link/time_limits.h"
#include "gps/link/transfer_support.h"
#include "gps/link_fixture.h"
#include "support/build_tree.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

class HalvorenTest : public LinkTest {
protected:
    void SetUp() override { Open(); }

    std::vector<std::string> RouteMessages() {
        std::vector<std::string> heard = std::exchange(gps.heard, {});
        std::erase_if(heard, [](const auto& body) { return !body.starts_with("$PHLVRTE"); });
        return heard;
    }

    Attached<HalvorenReceiver> gps;
    CGeoPoint position;
    int64_t time = 0;
};

TEST_F(HalvorenTest, WakesTheReceiverAndAsksItsVersion) {
    EXPECT_EQ(AsText(gps.heardBytes), "$$$PHLVCMD,HANDON*66\r\n");
    EXPECT_GE(gps.clock.time.Elapsed(), 3s);
    EXPECT_THAT(
        status.messages,
        ElementsAre("Ready", "Initializing connection to Halvoren. Please wait...", "Ready"));
    EXPECT_TRUE(link->HalvorenGetVersion(&result));
    EXPECT_EQ(result, "$PHLVVER,042,Simulated receiver");
    gps.faults.silentAfter = 0;
    EXPECT_FALSE(link->HalvorenGetVersion(nullptr));
}

TEST_F(HalvorenTest, DownloadsWaypointsAndTracks) {
    result = "replaced";
    gps.faults.damaged = {2};
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(&result));
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, false, true));
    EXPECT_EQ(result,
              "5 of 5 waypoints were successfully imported.\n"
              "20 of 20 track points were successfully imported.\n");
    EXPECT_EQ(doc.FindWaypoint("LAKE")->m_strComment, "GOOD WATER");
    EXPECT_EQ(doc.FindWaypoint("LAKE")->GetElevationFeet(), 6890);
    EXPECT_EQ(doc.FindWaypoint("001")->m_tTime, gps.data.tracks[0][0].time);
    EXPECT_THAT(Tracks(), ElementsAre(20));

    gps.data = {};
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(&result));
    EXPECT_EQ(result, "0 of 0 waypoints were successfully imported.\n");
}

// A download that goes well waits out no time limit: after the three seconds of the wake, each
// frame that the receiver sends costs the program one read and one write, and the pause after each.
TEST_F(HalvorenTest, AWholeDownloadTakesTheWakeAndItsSentencesOnly) {
    const Milliseconds woken = gps.clock.time.Elapsed();
    EXPECT_LT(woken, kWakePause + kHandshakePause + 4 * kTurnaroundPause);
    const int framesBefore = gps.framesSent;
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(&result));
    EXPECT_TRUE(link->HalvorenDownloadRoutes(&result, true));
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, false, true));
    EXPECT_EQ(result,
              "5 of 5 waypoints were successfully imported.\n"
              "2 routes with a total of 5 waypoints were successfully imported.\n"
              "20 of 20 track points were successfully imported.\n");
    const int frames = gps.framesSent - framesBefore;
    EXPECT_GT(frames, 30);
    EXPECT_LE(gps.clock.time.Elapsed() - woken, frames * 2 * kTurnaroundPause);
}

// A track that went on outside the map region was counted as imported, point for point, though
// that part of it is drawn nowhere.
TEST_F(HalvorenTest, TrackPointsOutsideTheRegionAreCountedAsNotDrawn) {
    for (size_t i = 10; i < gps.data.tracks[0].size(); ++i) {
        gps.data.tracks[0][i].latitude += 9;
        gps.data.tracks[0][i].longitude = 14.11;
    }
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, false, true));
    EXPECT_EQ(result,
              "20 of 20 track points were successfully imported.\n"
              "10 of them are not drawn, for their stretches begin outside the map region; a "
              "waypoint marks the start of each.\n");
    EXPECT_THAT(Tracks(), ElementsAre(10));

    // As waypoints, every point is in the GPS list, whether it is on the map or not.
    Clear();
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, true, false));
    EXPECT_EQ(result, "20 of 20 track points were successfully imported.\n");
    EXPECT_EQ(doc.m_rootGroup.m_lstWaypoints.size(), 20u);
}

// Before, a second read of the same track log drew every track again, each with one more numbered
// waypoint at its start, which the next upload sent to the receiver as a waypoint of its own.
TEST_F(HalvorenTest, ATrackThatTheMapHoldsAlreadyIsNotAddedAgain) {
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, false, true));
    const QStringList names = WaypointNames();
    result.clear();
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, false, true));
    EXPECT_EQ(result,
              "20 of 20 track points were successfully imported.\n"
              "1 track was on the map already and was not added again.\n");
    EXPECT_THAT(Tracks(), ElementsAre(20));
    EXPECT_EQ(WaypointNames(), names);

    // A track that went on since is a track of its own.
    gps.data.tracks[0].push_back(gps.data.tracks[0].back());
    gps.data.tracks[0].back().latitude += 0.0001;
    result.clear();
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, false, true));
    EXPECT_EQ(result, "21 of 21 track points were successfully imported.\n");
    EXPECT_THAT(Tracks(), ElementsAre(20, 21));
}

// Before, each read of the same track log with a waypoint for every point added all of them once
// more, under new numbers at the very places and times, and the next upload sent the copies too;
// read as a freehand route as well, the track was drawn once more at each read.
TEST_F(HalvorenTest, ATrackPointThatTheMapHoldsAsAWaypointGetsNoOther) {
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, true, false));
    const QStringList names = WaypointNames();
    EXPECT_EQ(names.size(), 20);
    result.clear();
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, true, false));
    EXPECT_EQ(result,
              "20 of 20 track points were successfully imported.\n"
              "20 track points were on the map already as waypoints and got no others.\n");
    EXPECT_EQ(WaypointNames(), names);

    // The same place at another time is another point of the walk, and one at the same time
    // elsewhere is not the one held.
    auto& track = gps.data.tracks[0];
    track[1].time += 60;
    track[2].latitude += 0.001;
    result.clear();
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, true, true));
    EXPECT_EQ(result,
              "20 of 20 track points were successfully imported.\n"
              "18 track points were on the map already as waypoints and got no others.\n");
    const QStringList withMoved = WaypointNames();
    EXPECT_EQ(withMoved.size(), 22);
    EXPECT_THAT(Tracks(), ElementsAre(20));

    result.clear();
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, true, true));
    EXPECT_EQ(result,
              "20 of 20 track points were successfully imported.\n"
              "20 track points were on the map already as waypoints and got no others.\n"
              "1 track was on the map already and was not added again.\n");
    EXPECT_EQ(WaypointNames(), withMoved);
    EXPECT_THAT(Tracks(), ElementsAre(20));
}

// Before, the date that the receiver gives each track point was not read: a track walked on other
// days came in with the date of the download.
TEST_F(HalvorenTest, TrackPointsKeepTheDaysThatTheReceiverGives) {
    ReceiverPoints& track = gps.data.tracks[0];
    for (size_t i = 10; i < track.size(); ++i) track[i].time += 3 * kSecondsPerDay;
    gps.clock.time.SetWallTime({2026, 12, 29, 10, 0});
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, true, false));
    std::vector<int64_t> received;
    for (const CKestWaypoint* waypoint : doc.m_rootGroup.m_lstWaypoints)
        received.push_back(waypoint->m_tTime);
    std::vector<int64_t> sent;
    for (const ReceiverPoint& point : track) sent.push_back(point.time);
    EXPECT_EQ(received, sent);
}

TEST_F(HalvorenTest, TakesStandardSentencesAndCountsThoseWithoutAPosition) {
    gps.script = {"$GPWPL,3745.000,N,11930.000,W,PLAIN", "$GPWPL,,,,,NOWHERE"};
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(&result));
    gps.script = {"$GPGLL,3745.000,N,11930.000,W,110000,A"};
    EXPECT_TRUE(link->HalvorenDownloadTracks(&result, true, false));
    EXPECT_EQ(result,
              "1 of 2 waypoints were successfully imported.\n"
              "1 of 1 track points were successfully imported.\n");
    EXPECT_THAT(WaypointNames(), ElementsAre("PLAIN", "001"));
}

// Mends a receiver that writes its checksums in small letters, whose echoes and sentences were all
// refused although their sums were right.
TEST_F(HalvorenTest, ChecksumsInSmallLettersAreTaken) {
    gps.smallDigits = true;
    EXPECT_TRUE(link->HalvorenGetVersion(&result));
    EXPECT_EQ(result, "$PHLVVER,042,Simulated receiver");
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(&result));
    EXPECT_EQ(result, "5 of 5 waypoints were successfully imported.\n");
    EXPECT_TRUE(link->HalvorenGetFix(position, time, false));
}

TEST_F(HalvorenTest, RoutesFetchOnlyTheirOwnWaypoints) {
    gps.data.waypoints.push_back({"ELSEWHERE", 38, -120});
    gps.faults.damaged = {1};
    EXPECT_TRUE(link->HalvorenDownloadRoutes(&result, false));
    EXPECT_EQ(result,
              "2 routes with a total of 5 waypoints were successfully imported.\n"
              "5 new waypoints are points of the routes.\n");
    EXPECT_THAT(Routes(), ElementsAre("1: TRAILHEAD CAMP LAKE", "2: PASS SUMMIT"));
    EXPECT_EQ(WaypointNames().size(), 5);

    Clear();
    AddWaypoint("camp");
    prompts.Expect("Some of the waypoints in the routes did not import properly!");
    EXPECT_TRUE(link->HalvorenDownloadRoutes(nullptr, true));
    EXPECT_THAT(Routes(), ElementsAre("1: camp", "2:"));
}

TEST_F(HalvorenTest, RoutesFailWhenTheirWaypointsDoNotArrive) {
    gps.faults.silentAfter = 7;
    EXPECT_FALSE(link->HalvorenDownloadRoutes(nullptr, false));
    EXPECT_THAT(WaypointNames(), ElementsAre("TRAILHEAD"));
    EXPECT_THAT(Routes(), ElementsAre());
}

TEST_F(HalvorenTest, CancelIsASuccessAndEndlessDamageIsNot) {
    input.pressAtCheck = 3;
    prompts.Expect("Continue?", Answer::Cancel);
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(&result));
    EXPECT_EQ(result, "2 of 2 waypoints were successfully imported.\n");

    gps.faults.damagedAfter = gps.framesSent + 2;
    EXPECT_FALSE(link->HalvorenDownloadWaypoints(&result));
    EXPECT_EQ(result,
              "1 of 1 waypoints were successfully imported.\n1 of them was on the map already, so "
              "none was added.\n");
    EXPECT_LT(gps.clock.time.Elapsed(), 70s);
}

TEST_F(HalvorenTest, WaitsForAFixButNotForEver) {
    gps.refusalsBeforeFix = 2;
    EXPECT_TRUE(link->HalvorenGetFix(position, time, false));
    EXPECT_THAT(position, IsAt(37.75, -119.55));
    EXPECT_EQ(time, UnixTimeNow());
    EXPECT_EQ(gps.heard.back(), "$PHLVCMD,STOP");

    gps.refusalsBeforeFix = 10'000;
    status.messages.clear();
    EXPECT_FALSE(link->HalvorenGetFix(position, time, false));
    // Waiting for a silent receiver takes seconds, which the status bar tells of all the while.
    EXPECT_THAT(status.messages,
                ElementsAre("Requesting position fix from Halvoren. Please wait...",
                            "No position fix received from GPS receiver"));
}

TEST_F(HalvorenTest, UploadsInCapitalsWhichTheDocumentTakesToo) {
    gps.data = {};
    AddRoute("", {"a,1", "b", "c"});
    doc.FindWaypoint("b")->m_strComment = "by the lake";
    EXPECT_TRUE(link->HalvorenUploadWaypoints(false, &result));
    EXPECT_EQ(gps.heard.back(), "$PHLVCMD,END");
    EXPECT_TRUE(link->HalvorenUploadRoutes(false, &result, true));
    EXPECT_EQ(result,
              "3 of 3 waypoints were uploaded to Halvoren.\n"
              "3 waypoints took capitals in the map, for the GPS receiver has no small letters: "
              "a,1 as A,1, b as B, c as C.\n"
              "1 routes were successfully uploaded to Halvoren.\n");
    EXPECT_THAT(RouteMessages(), ElementsAre("$PHLVRTE,2,1,c,1,A 1,B", "$PHLVRTE,2,2,c,1,C"));
    EXPECT_THAT(NamesOf(gps.data.waypoints), ElementsAre("A 1", "B", "C"));
    EXPECT_THAT(WaypointNames(), ElementsAre("A,1", "B", "C"));
    EXPECT_EQ(gps.data.waypoints[1].comment, "BY THE LAKE");
    EXPECT_EQ(doc.FindWaypoint("B")->m_strComment, "BY THE LAKE");
}

// Mends elevations below sea level that reached the receiver as none. It answers in the whole feet
// that it was sent, where 0 says there is none. Before, the map read back -1.5 m as -2.13 m and
// -0.4 m as none, for the receiver was taken to answer in whole metres.
TEST_F(HalvorenTest, ElevationsBelowSeaLevelGoThereAndBack) {
    gps.data = {};
    const struct {
        int32_t centimetres;
        int sentFeet;
        int feetBack;
    } cases[] = {{-8'595, -282, -282},   {-150, -5, -5},        {-50, -2, -2}, {-40, -1, -1},
                 {-15, 0, kNoElevation}, {15, 0, kNoElevation}, {16, 1, 1}};
    for (const auto& each : cases) AddWaypoint("P")->m_nElevation = each.centimetres;
    EXPECT_TRUE(link->HalvorenUploadWaypoints(false, nullptr));
    ASSERT_EQ(gps.data.waypoints.size(), std::size(cases));

    Clear();
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(nullptr));
    ASSERT_EQ(root.m_lstWaypoints.size(), std::size(cases));
    auto back = root.m_lstWaypoints.begin();
    for (size_t i = 0; i < std::size(cases); ++i, ++back) {
        EXPECT_NEAR(gps.data.waypoints[i].metres.value_or(0), cases[i].sentFeet * 0.3048, 1e-3);
        EXPECT_EQ((*back)->GetElevationFeet(), cases[i].feetBack) << cases[i].centimetres;
    }
}

// Mends edits that never reached the receiver: a waypoint that it held under its name at its place
// counted as held whatever its elevation and comment, and was not sent again. A waypoint read from
// it and left as it was is still held.
TEST_F(HalvorenTest, AWaypointEditedSinceItWasReadIsSentAgainUnderItsName) {
    EXPECT_TRUE(link->HalvorenDownloadWaypoints(nullptr));
    CKestWaypoint* lake = doc.FindWaypoint("LAKE");
    const struct {
        int32_t centimetres;
        const char* comment;
        const QString& said;
    } edits[] = {{lake->m_nElevation, "GOOD WATER", kSampleHeld},
                 {213'360, "GOOD WATER", kSampleHeldButOne},
                 {213'360, "DRY IN AUGUST", kSampleHeldButOne},
                 {213'360, "DRY IN AUGUST", kSampleHeld}};
    for (const auto& edit : edits) {
        lake->m_nElevation = edit.centimetres;
        lake->m_strComment = edit.comment;
        Open();
        gps.heard.clear();
        result.clear();
        EXPECT_TRUE(link->HalvorenUploadWaypoints(false, &result));
        EXPECT_EQ(result, edit.said) << edit.centimetres << edit.comment;
        EXPECT_EQ(std::ranges::count_if(
                      gps.heard, [](const auto& body) { return body.starts_with("$PHLVWPL"); }),
                  edit.said == kSampleHeld ? 0 : 1);
        // The receiver stores a waypoint that it takes at the end of its list.
        EXPECT_THAT(NamesOf(gps.data.waypoints),
                    testing::UnorderedElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"));
        const ReceiverPoint& held =
            *std::ranges::find(gps.data.waypoints, "LAKE", &ReceiverPoint::name);
        EXPECT_NEAR(held.metres.value_or(0), edit.centimetres / 100.0, 0.2);
        EXPECT_EQ(held.comment, edit.comment);
    }
    EXPECT_THAT(WaypointNames(), ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"));
}

// The receiver keeps a waypoint of each name in its letter case, so a hand-made Summit on the spot
// of its SUMMIT goes beside it, and is held the next time; before, the two were one name, and the
// Summit went again at every upload.
TEST_F(HalvorenTest, AWaypointWhoseNameTheReceiverHoldsInOtherLettersGoesBesideIt) {
    prefs.GPSSettings.AcceptedChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";
    const ReceiverPoint summit = gps.data.waypoints[4];
    ASSERT_EQ(summit.name, "SUMMIT");
    doc.AddWaypoint("Summit", *PointFromDegrees(summit.latitude, summit.longitude), 8800, 0,
                    "Cairn", true);
    for (const char* said :
         {"1 of 1 waypoints were uploaded to Halvoren.\n",
          "1 waypoint was on the GPS receiver already and was not sent again.\n"}) {
        Open();
        result.clear();
        EXPECT_TRUE(link->HalvorenUploadWaypoints(false, &result));
        EXPECT_EQ(result, said);
        EXPECT_THAT(NamesOf(gps.data.waypoints),
                    ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT", "Summit"));
        EXPECT_EQ(gps.data.waypoints[4].comment, "");
        EXPECT_EQ(gps.data.waypoints[5].comment, "Cairn");
    }
}

TEST_F(HalvorenTest, AnUploadReplacesNothingThatTheReceiverHoldsUnlessTheUserAgrees) {
    prefs.GPSSettings.MaxWaypointChars = 6;
    const ReceiverPoint summit = gps.data.waypoints[4];
    ASSERT_EQ(summit.name, "SUMMIT");
    const auto routesHeld = [&] {
        std::vector<std::vector<std::string>> routes;
        for (const ReceiverRoute& route : gps.data.routes) routes.push_back(NamesOf(route.points));
        return routes;
    };
    const auto before = routesHeld();
    // Cut to six characters, the first two would be SUMMIT; the third is SUMMIT.
    AddRoute("Loop", {"Summit Cairn", "Summit Col", "Summit"});
    // Reading what the receiver holds is no import that a key could stop.
    input.pressAtCheck = 1;
    // Before, "sent under name of its own".
    prompts.Expect(
        "already holds a waypoint named SUMMIT.\n\nDo you want the map's waypoint of the same name "
        "to replace it? If not, the map's waypoint is sent under a name of its own.",
        Answer::No);
    host.answers = {{1}};
    prompts.Expect("already holds a route 1.", Answer::No);
    const auto asked = [&](const char* command) { return std::ranges::count(gps.heard, command); };
    EXPECT_TRUE(link->HalvorenUploadWaypoints(false, nullptr));
    EXPECT_EQ(asked("$PHLVCMD,ROUTE"), 0) << "only what the upload needs is read";
    EXPECT_TRUE(link->HalvorenUploadRoutes(false, nullptr, true));
    EXPECT_EQ(asked("$PHLVCMD,WAYPOINT"), 1) << "and that once for the link";
    EXPECT_EQ(asked("$PHLVCMD,ROUTE"), 1);

    EXPECT_THAT(NamesOf(gps.data.waypoints), ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS",
                                                         "SUMMIT", "SUMM-1", "SUMM-2", "SUMM-3"));
    EXPECT_EQ(gps.data.waypoints[4].latitude, summit.latitude);
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(host.asked[0].number, 3) << "the first free number";
    EXPECT_EQ(host.asked[1].number, 3);
    EXPECT_EQ(routesHeld()[0], before[0]);
    EXPECT_EQ(routesHeld()[1], before[1]);
    EXPECT_THAT(routesHeld()[2], ElementsAre("SUMM-1", "SUMM-2", "SUMM-3"));

    // The same on a new link, which reads the receiver again; now the user lets it replace.
    Clear();
    Open();
    host.asked.clear();
    CKestWaypoint* moved = AddWaypoint("Summit", 5000);
    AddRoute("Back", {"Lake"})->AddWaypoint(moved);
    prompts.Expect(
        "already holds waypoints named LAKE, SUMMIT.\n\nDo you want the map's waypoints of the "
        "same names to replace them? If not, the map's waypoints are sent under names of their "
        "own.",
        Answer::Yes);
    host.answers = {{1}};
    prompts.Expect("already holds a route 1.", Answer::Yes);
    EXPECT_TRUE(link->HalvorenUploadRoutes(false, nullptr, false));
    EXPECT_EQ(gps.data.waypoints.size(), 8u);
    EXPECT_EQ(gps.data.waypoints.back().name, "SUMMIT");
    EXPECT_NE(gps.data.waypoints.back().latitude, summit.latitude);
    EXPECT_THAT(routesHeld()[0], ElementsAre("LAKE", "SUMMIT"));
    EXPECT_EQ(routesHeld()[1], before[1]);
}

// Names went out in letters that the receiver refuses: "Čaga" as "?AGA", and then without them
// as "AGA". A letter with a mark goes as its base letter, and one with a stroke as the letter under
// it; one without either goes, and a name left with nothing gets a number.
TEST_F(HalvorenTest, NamesGoOutInTheReceiversCharactersAndStayUnique) {
    for (const char* name : {"Žaga", "Čaga", "šđčćž", "ЖĆ", "Aga", "Ж"}) AddWaypoint(name);
    prompts.Expect("already holds a waypoint named AGA.", Answer::No);
    gps.data.waypoints.push_back({"AGA", 38, -120});
    EXPECT_TRUE(link->HalvorenUploadWaypoints(false, nullptr));
    EXPECT_THAT(NamesOf(gps.data.waypoints),
                ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT", "AGA", "ZAGA", "CAGA",
                            "SDCCZ", "C", "AGA-1", "001"));
}

// Where the receiver takes small letters, a ß went as nothing: "Ößenkopf" as Oenkopf, though in
// capitals it goes as OSSENKOPF. It goes as the ss that it stands for, and one that an earlier
// upload sent without it is still the receiver's, with no copy beside it.
TEST_F(HalvorenTest, AnSzGoesAsSsWhereTheReceiverTakesSmallLetters) {
    prefs.GPSSettings.AcceptedChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";
    prefs.GPSSettings.MaxWaypointChars = 20;
    doc.AddWaypoint("Ößenkopf", *PointFromDegrees(38, -120), kNoElevation);
    doc.AddWaypoint("Großer Weg", *PointFromDegrees(38.1, -120), kNoElevation);
    gps.data.waypoints.push_back({"Groer Weg", 38.1, -120});
    EXPECT_TRUE(link->HalvorenUploadWaypoints(false, &result));
    EXPECT_THAT(NamesOf(gps.data.waypoints), ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS",
                                                         "SUMMIT", "Groer Weg", "Ossenkopf"));
    EXPECT_EQ(result,
              "1 of 1 waypoints were uploaded to Halvoren.\n1 waypoint was on the GPS receiver "
              "already and was not sent again.\n");
}

// The user let the map's Summit replace the receiver's SUMMIT, but Summit Cairn, cut to SUMMIT,
// came first and took its place, while Summit itself went as SUMM-1.
TEST_F(HalvorenTest, OnlyTheWaypointOfTheWholeNameReplacesWhatTheUserLetItReplace) {
    prefs.GPSSettings.MaxWaypointChars = 6;
    const CKestWaypoint* cairn = AddWaypoint("Summit Cairn", 9000);
    const CKestWaypoint* summit = AddWaypoint("Summit", 5000);
    prompts.Expect("already holds a waypoint named SUMMIT.", Answer::Yes);
    EXPECT_TRUE(link->HalvorenUploadWaypoints(false, nullptr));
    const auto latitudeHeld = [&](const std::string& name) {
        const auto held = std::ranges::find(gps.data.waypoints, name, &ReceiverPoint::name);
        return held == gps.data.waypoints.end() ? 0 : held->latitude;
    };
    EXPECT_EQ(gps.data.waypoints.size(), 6u);
    EXPECT_NEAR(latitudeHeld("SUMMIT"), summit->GetPosition().GetLatitude(), 1e-4);
    EXPECT_NEAR(latitudeHeld("SUMM-1"), cairn->GetPosition().GetLatitude(), 1e-4);
}

TEST_F(HalvorenTest, ShortLegsAreDroppedUnlessTheUserKeepsThem) {
    AddRoute("DROP", {"A", "B", "C", "D", "E", "F"}, 500);
    AddRoute("KEEP", {"G", "H", "I"}, 500);
    AddRoute("LONG", {"J", "K"}, 810);
    // Both ends stay, however short the one leg between them.
    AddRoute("PAIR", {"L", "M"}, 500);
    host.answers = {{5}, {9, false}};
    EXPECT_TRUE(link->HalvorenUploadRoutes(false, nullptr, false));
    EXPECT_THAT(RouteMessages(), ElementsAre("$PHLVRTE,2,1,c,5,A,C", "$PHLVRTE,2,2,c,5,F",
                                             "$PHLVRTE,2,1,c,9,G,H", "$PHLVRTE,2,2,c,9,I",
                                             "$PHLVRTE,1,1,c,10,J,K", "$PHLVRTE,1,1,c,11,L,M"));
    ASSERT_EQ(host.asked.size(), 4U);
    EXPECT_EQ(host.asked[1].number, 6);
    EXPECT_TRUE(host.asked[1].hasShortLegs);
    EXPECT_FALSE(host.asked[2].hasShortLegs);
    EXPECT_TRUE(host.asked[3].hasShortLegs);
    EXPECT_EQ(status.stepsTaken, status.stepCount - 1);
}

TEST_F(HalvorenTest, ARouteThatIsNotEchoedStopsTheUpload) {
    AddRoute("", {"A", "B"});
    AddRoute("", {"C", "D"});
    gps.data = {};
    // Two frames say there are no waypoints, two that there are no routes; one echoes a route.
    gps.faults.silentAfter = 5;
    EXPECT_FALSE(link->HalvorenUploadRoutes(false, &result, true));
    EXPECT_EQ(result, "1 routes were successfully uploaded to Halvoren.\n");
}

using NmeaTest = LinkTest;

TEST_F(NmeaTest, OnlyListens) {
    Attached<NmeaReceiver> gps;
    prefs.GPSSettings.Receiver = "NMEA ($GPGLL)";
    CGeoPoint position;
    int64_t time = 0;
    Open();
    for (const bool saysGll : {true, false}) {
        gps.saysGll = saysGll;
        gps.data.position->latitude += 1;
        EXPECT_TRUE(link->HalvorenGetFix(position, time, true));
        EXPECT_THAT(position, IsAt(gps.data.position->latitude, -119.55));
    }
    EXPECT_FALSE(link->HalvorenGetVersion(nullptr));
    EXPECT_EQ(gps.heardBytes, Bytes());

    gps.data.position.reset();
    EXPECT_FALSE(link->HalvorenGetFix(position, time, true));
    EXPECT_EQ(status.GetStatusMessage(), "Invalid position fix received from GPS receiver");
}

/// What a receiver sent; see captures/README.md.
std::string Capture(const char* name) {
    return ReadText(SourceDir() / "tests/gps/captures" / name);
}

/// Lines of real receivers, with the talker changed to one that the captures lack.
std::string Retalked(std::initializer_list<std::string> bodies) {
    std::string capture;
    for (const std::string& body : bodies) capture += Sentence(body);
    return capture;
}

struct Degrees {
    double latitude;
    double longitude;
};

TEST_F(NmeaTest, EveryTalkerGivesItsFixWhateverCameBefore) {
    const std::string gga = "130058.00,5327.03598945,N,00214.41467156,W,1,08,7.5,36.3,M,51.6,M,,";
    const std::string gll = "5327.03942,N,00214.42462,W,103607.00,A,A";
    const struct {
        const char* receiver;
        std::string capture;
        std::vector<Degrees> fixes;
    } cases[] = {
        {"NMEA ($GPGGA)", Capture("mixed.log"), {{53.450593, -2.240372}, {53.450593, -2.240361}}},
        {"NMEA ($GPGGA)", Capture("nmea4.log"), {{53.450657, -2.240410}, {53.450657, -2.240410}}},
        {"NMEA ($GPGLL)", Capture("nmea4.log"), {{53.450657, -2.240410}}},
        {"NMEA ($GPGGA)", Capture("um981.log"), {{53.450600, -2.240245}, {53.450600, -2.240245}}},
        // Its longitudes in GLL have a sign as well as their W.
        {"NMEA ($GPGLL)", Capture("um981.log"), {{53.450600, -2.240245}, {53.450600, -2.240245}}},
        {"NMEA ($GPGGA)", Capture("nmeastartup.log"), {}},
        // Mends fixes refused for a right checksum in small letters: "*5b".
        {"NMEA ($GPGGA)",
         WithSmallDigits(Capture("um981.log")),
         {{53.450600, -2.240245}, {53.450600, -2.240245}}},
        {"NMEA ($GPGLL)",
         WithSmallDigits(Capture("um981.log")),
         {{53.450600, -2.240245}, {53.450600, -2.240245}}},
        {"NMEA ($GPGGA)",
         "=~=~ log 2010.02.13 13:08:23 "
         "=~=~\r\n2,14,52,083,45,07,,,00,05,,,27*71\r\n$GNGGA,1041\r\n" +
             Retalked({"$GLGGA," + gga, "$PMTK011,MTKGPS", "$BDGGA," + gga}),
         {{53.450600, -2.240245}, {53.450600, -2.240245}}},
        {"NMEA ($GPGLL)",
         Retalked({"$GAGLL," + gll, "$GBGLL," + gll}),
         {{53.450657, -2.240410}, {53.450657, -2.240410}}},
    };
    for (const auto& [receiver, capture, fixes] : cases) {
        Attached<NmeaReceiver> gps;
        prefs.GPSSettings.Receiver = receiver;
        Open();
        gps.Replay(capture);
        std::vector<CGeoPoint> received;
        CGeoPoint position;
        int64_t time = 0;
        while (!gps.HasReplayed()) {
            if (link->HalvorenGetFix(position, time, true)) received.push_back(position);
        }
        ASSERT_EQ(received.size(), fixes.size()) << receiver << " " << capture.substr(0, 80);
        for (size_t i = 0; i < fixes.size(); ++i)
            EXPECT_THAT(received[i], IsAt(fixes[i].latitude, fixes[i].longitude));
        link->CloseLink();
    }
}

}  // namespace
}  // namespace kest::test
