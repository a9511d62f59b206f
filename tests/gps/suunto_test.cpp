#include "gps/link_fixture.h"
#include "gps/suunto/gps_suunto_link.h"

namespace kest::test {
namespace {

using testing::ElementsAre;

class SuuntoTest : public LinkTest {
protected:
    const ScopedEnvironment zone{"TZ", "MST7"};
    SettableClock clock;
    AttachedSuunto gps;
    CGpsSuuntoLink& suunto = dynamic_cast<CGpsSuuntoLink&>(Open());
};

TEST_F(SuuntoTest, EverythingFailsWithoutTheLibrary) {
    EXPECT_EQ(suunto.SearchOnPorts(), 3);
    EXPECT_EQ(suunto.GetSettings(), 0);
    WriteSetting("Suunto/LibraryFolder", folder.Root().native());
    EXPECT_FALSE(suunto.OpenLink());
    EXPECT_EQ(suunto.SearchOnPorts(), -1);
    EXPECT_EQ(suunto.GetSettings(), -1);
    EXPECT_FALSE(suunto.DownloadWaypoints(&result) || suunto.DownloadRoutes(&result) ||
                 suunto.DownloadTracks(&result, true, true) ||
                 suunto.UploadWaypoints(false, &result) || suunto.UploadRoutes(false, &result));
    EXPECT_EQ(result, "");
}

TEST_F(SuuntoTest, DownloadsPointsAndRoutes) {
    gps.data.waypoints = {{" HIGH ", 37, -119, 9800}, {std::string(20, 'N'), 37.5, -119.5, 100}};
    EXPECT_TRUE(suunto.DownloadWaypoints(&result));
    EXPECT_THAT(WaypointNames(), ElementsAre("HIGH", QString(20, 'N')));
    EXPECT_FALSE(root.m_lstWaypoints[0]->HasElevation());
    EXPECT_EQ(root.m_lstWaypoints[1]->GetElevationFeet(), 328);
    EXPECT_THAT(root.m_lstWaypoints[1]->GetPosition(), IsAt(37.5, -119.5));
    // Read again, they are the map's.
    EXPECT_TRUE(suunto.DownloadWaypoints(&result));
    EXPECT_EQ(root.m_lstWaypoints.size(), 2u);

    EXPECT_TRUE(suunto.DownloadRoutes(&result));
    EXPECT_THAT(Routes(), ElementsAre(": TRAILHEAD CAMP LAKE", ": PASS SUMMIT"));
    gps.data = {};
    EXPECT_TRUE(suunto.DownloadRoutes(&result));
    EXPECT_EQ(result,
              "2 waypoints were successfully imported.\n"
              "2 waypoints were successfully imported.\n"
              "2 of them were on the map already, so none was added.\n"
              "2 routes with a total of 5 waypoints were successfully imported.\n"
              "5 new waypoints are points of the routes.\n"
              "No routes available to import.\n");
}

// The device's own PASS, which has no elevation, holds 0 m, as an upload writes one without an
// elevation; before, it came back at 0.0 m. A metre above or below sea level is an elevation.
TEST_F(SuuntoTest, APointReadAtZeroMetresHasNoElevation) {
    const struct {
        double metres;
        int feet;
    } cases[] = {{0, kNoElevation}, {1, 3}, {-1, -3}, {9800, kNoElevation}};
    gps.data.waypoints.clear();
    for (const auto& each : cases) {
        gps.data.waypoints.push_back({"P" + std::to_string(gps.data.waypoints.size()), 37,
                                      -119 + 0.01 * gps.data.waypoints.size(), each.metres});
    }
    EXPECT_TRUE(suunto.DownloadWaypoints(&result));
    ASSERT_EQ(root.m_lstWaypoints.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(root.m_lstWaypoints[i]->GetElevationFeet(), cases[i].feet) << cases[i].metres;
    // One without an elevation goes as 0 m and comes back without one.
    root.m_lstWaypoints[1]->m_nElevation = CKestWaypoint::kNoElevationCm;
    gps.data = {};
    EXPECT_TRUE(suunto.UploadWaypoints(false, nullptr));
    gps.data.waypoints = gps.data.routes.back().points;
    doc.DeleteContents();
    EXPECT_TRUE(suunto.DownloadWaypoints(&result));
    ASSERT_EQ(root.m_lstWaypoints.size(), std::size(cases));
    EXPECT_FALSE(root.m_lstWaypoints[1]->HasElevation());
}

TEST_F(SuuntoTest, DownloadsTracks) {
    gps.data.tracks.assign(11, {});
    gps.data.tracks[0] = MakeReceiverTrack(1);
    gps.data.tracks.push_back(MakeReceiverTrack(101));
    gps.data.tracks.back()[5].time = 0;
    EXPECT_TRUE(suunto.DownloadTracks(&result, false, true));
    EXPECT_EQ(result, "12 of 12 tracks were successfully imported.\n");
    EXPECT_THAT(WaypointNames(), ElementsAre("T01P000", "T12P000"));
    EXPECT_THAT(Tracks(), ElementsAre(100));

    EXPECT_TRUE(suunto.DownloadTracks(nullptr, true, false));
    EXPECT_EQ(doc.FindWaypoint("T12P100")->m_tTime, gps.data.tracks.back()[100].time);
    EXPECT_EQ(doc.FindWaypoint("T12P005"), nullptr);
}

// Taken for an empty route or track, as the library's failure would otherwise be, a read that
// failed would be reported as an import that worked, and leave an empty route in the map.
TEST_F(SuuntoTest, WhatCannotBeReadIsNotCountedAndLeavesNothing) {
    gps.device.failing = {"GetRouteHeader 1", "GetRoutePoints 2", "GetTrackPoints 1"};
    EXPECT_FALSE(suunto.DownloadWaypoints(&result));
    EXPECT_FALSE(suunto.DownloadRoutes(&result));
    EXPECT_FALSE(suunto.DownloadTracks(&result, true, true));
    EXPECT_EQ(result,
              "1 routes with a total of 2 waypoints were successfully imported.\n"
              "2 new waypoints are points of the route.\n"
              "0 of 1 tracks were successfully imported.\n");
    EXPECT_THAT(Routes(), ElementsAre(": PASS SUMMIT"));
}

// Names keep their letter case, but went out with letters that the receiver refuses; a letter
// with a mark goes as its base letter.
TEST_F(SuuntoTest, WaypointsBecomeARouteNamedAfterToday) {
    AddWaypoint(QString(25, 'n'), 0, 328);
    AddWaypoint("Čaga ob poti_1");
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    EXPECT_EQ(result,
              "2 waypoints were successfully uploaded to Suunto device as a route named "
              "'Pts 06-15-07'.\n");
    const ReceiverPoints points = gps.data.routes.back().points;
    ASSERT_THAT(NamesOf(points), ElementsAre(std::string(19, 'n'), "Caga ob poti1"));
    EXPECT_EQ(points[0].metres, 100);
    EXPECT_EQ(points[0].longitude, -119.5);
}

// Before, each upload of the same waypoints on one day added another route "Pts ..." of them, and
// each upload of routes answered No to clearing added every route again.
TEST_F(SuuntoTest, WhatTheDeviceHoldsAsItWouldBeSentDoesNotGoAgain) {
    AddRoute("Loop", {"Camp", "Pass"});
    const size_t before = gps.data.routes.size();
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    prompts.Expect("Would you like to delete them", Answer::No);
    EXPECT_TRUE(suunto.UploadRoutes(false, &result));
    ASSERT_EQ(gps.data.routes.size(), before + 2);
    result.clear();
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    prompts.Expect("Would you like to delete them", Answer::No);
    EXPECT_TRUE(suunto.UploadRoutes(false, &result));
    EXPECT_EQ(gps.data.routes.size(), before + 2);
    EXPECT_EQ(result,
              "The Suunto device holds these 2 waypoints already as the route named 'Pts "
              "06-15-07', so they were not sent again.\n1 route was on the GPS receiver already "
              "and was not sent again.\n");
}

// Before, an upload of the same waypoints on another day sent them all again, as a route named
// after that day.
TEST_F(SuuntoTest, WaypointsThatTheDeviceHoldsFromAnotherDayDoNotGoAgain) {
    AddWaypoint("Camp");
    AddWaypoint("Pass", 1000);
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    const size_t after = gps.data.routes.size();
    clock.Advance(std::chrono::hours(24 * 40));
    result.clear();
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    EXPECT_EQ(gps.data.routes.size(), after);
    EXPECT_EQ(result,
              "The Suunto device holds these 2 waypoints already as the route named 'Pts "
              "06-15-07', so they were not sent again.\n");

    // A route of the user's over the same points is no list of the waypoints.
    gps.data.routes.back().name = "Pts North";
    result.clear();
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    ASSERT_EQ(gps.data.routes.size(), after + 1);
    EXPECT_EQ(gps.data.routes.back().name, "Pts 07-25-07");
}

// Before, the list went again whole as soon as the map held one waypoint more, such as those read
// back from the device's point list: the device held each of the first upload twice. Its CAMP,
// which the map got as 001 for a CAMP of its own elsewhere, is the map's 001.
TEST_F(SuuntoTest, OnlyTheWaypointsThatTheDeviceLacksGoInANewList) {
    AddWaypoint("Hut");
    AddWaypoint("Ford", 1000);
    EXPECT_TRUE(suunto.UploadWaypoints(false, nullptr));
    EXPECT_TRUE(suunto.DownloadWaypoints(nullptr));
    ASSERT_EQ(root.m_lstWaypoints.size(), 2 + gps.data.waypoints.size());
    doc.FindWaypoint("CAMP")->SetName("001");
    AddWaypoint("Camp", 2000);
    const size_t routes = gps.data.routes.size();

    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    ASSERT_EQ(gps.data.routes.size(), routes + 1);
    EXPECT_EQ(gps.data.routes.back().name, "Pts 06-15-07");
    EXPECT_THAT(NamesOf(gps.data.routes.back().points), ElementsAre("Camp"));
    result += "--\n";
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    EXPECT_EQ(gps.data.routes.size(), routes + 1);
    EXPECT_EQ(result,
              "1 waypoints were successfully uploaded to Suunto device as a route named "
              "'Pts 06-15-07'.\n7 waypoints were on the GPS receiver already and were not sent "
              "again.\n--\n8 waypoints were on the GPS receiver already and were not sent "
              "again.\n");
}

// A point of the device's own without a name is one waypoint of the map, and the device's own.
TEST_F(SuuntoTest, APointOfTheDevicesWithoutANameIsKeptOnceAndNotSentBack) {
    gps.data.waypoints = {{"", 37.5, -119.5, 100}, {"CAMP", 37.6, -119.5, 100}};
    EXPECT_TRUE(suunto.DownloadWaypoints(nullptr));
    EXPECT_TRUE(suunto.DownloadWaypoints(nullptr));
    EXPECT_THAT(WaypointNames(), ElementsAre("", "CAMP"));
    const size_t routes = gps.data.routes.size();
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    EXPECT_EQ(gps.data.routes.size(), routes);
    EXPECT_EQ(result, "2 waypoints were on the GPS receiver already and were not sent again.\n");
}

// A name with no character that the device takes, such as one in Cyrillic, goes as none. Before,
// reading it back gave the map a second waypoint there, without a name.
TEST_F(SuuntoTest, AWaypointThatWentWithoutANameComesBackAsItself) {
    AddWaypoint("Вершина");
    AddWaypoint("Camp", 1000);
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    gps.data.routes = {gps.data.routes.back()};
    ASSERT_THAT(NamesOf(gps.data.routes[0].points), ElementsAre("", "Camp"));
    EXPECT_TRUE(suunto.DownloadRoutes(&result));
    EXPECT_THAT(WaypointNames(), ElementsAre("Вершина", "Camp"));
    EXPECT_THAT(Routes(), ElementsAre(": Вершина Camp"));
}

// Before, a route without waypoints was passed over without a word.
TEST_F(SuuntoTest, ARouteWithoutWaypointsIsNamedAsNotSent) {
    gps.data = {};
    AddRoute("Loop", {"Camp", "Pass"});
    doc.AddGpsRoute("Someday");
    EXPECT_TRUE(suunto.UploadRoutes(false, &result));
    EXPECT_EQ(result,
              "1 routes were successfully uploaded to Suunto.\nNot sent, for a route needs "
              "waypoints: Someday.\n");
    EXPECT_EQ(gps.data.routes.size(), 1u);
}

// Before, the routes read from the receiver, which come without their names, went back at the
// next upload under the names that the map shows for them, and the receiver held each twice.
TEST_F(SuuntoTest, ARouteReadFromTheDeviceGoesBackOnlyUnderANameOfItsOwn) {
    const size_t before = gps.data.routes.size();
    EXPECT_TRUE(suunto.DownloadRoutes(nullptr));
    prompts.Expect("Would you like to delete them", Answer::No);
    EXPECT_TRUE(suunto.UploadRoutes(false, &result));
    EXPECT_EQ(gps.data.routes.size(), before);
    EXPECT_EQ(result, "2 routes were on the GPS receiver already and were not sent again.\n");

    root.m_lstGpsRoutes[1]->m_strName = "Ridge";
    result.clear();
    prompts.Expect("Would you like to delete them", Answer::No);
    EXPECT_TRUE(suunto.UploadRoutes(false, &result));
    ASSERT_EQ(gps.data.routes.size(), before + 1);
    EXPECT_EQ(gps.data.routes.back().name, "Ridge");
}

// Before, a route of the device's through its CAMP, which the map got as 001 for a CAMP of its own
// elsewhere, went back beside the device's own.
TEST_F(SuuntoTest, ARouteThroughAWaypointThatTheMapRenamedIsTheDevicesOwn) {
    const size_t before = gps.data.routes.size();
    EXPECT_TRUE(suunto.DownloadRoutes(nullptr));
    doc.FindWaypoint("CAMP")->SetName("001");
    AddWaypoint("Camp");
    prompts.Expect("Would you like to delete them", Answer::No);
    EXPECT_TRUE(suunto.UploadRoutes(false, &result));
    EXPECT_EQ(gps.data.routes.size(), before);
    EXPECT_EQ(result, "2 routes were on the GPS receiver already and were not sent again.\n");
}

TEST_F(SuuntoTest, ElevationsBelowSeaLevelAreSentAndBothKindsOfNoneAreSentAsZero) {
    const std::pair<int32_t, double> cases[] = {
        {-30'000, -300}, {-29'950, -300}, {149, 1}, {-196'596, 0}, {-3'276'800, 0}};
    for (const auto& [centimetres, metres] : cases) AddWaypoint("P")->m_nElevation = centimetres;
    EXPECT_TRUE(suunto.UploadWaypoints(false, nullptr));
    const ReceiverPoints points = gps.data.routes.back().points;
    ASSERT_EQ(points.size(), std::size(cases));
    for (size_t i = 0; i < points.size(); ++i) EXPECT_EQ(points[i].metres, cases[i].second) << i;
}

// Before, a waypoint that an earlier upload left on the device stayed there as it was when the
// map gave it another elevation, and the result called it held: only names and places counted.
// The device keeps no comment, and elevations in whole metres.
TEST_F(SuuntoTest, AWaypointWithAnotherElevationGoesAgainInPlaceOfItsOldOne) {
    constexpr char kHeldBoth[] =
        "The Suunto device holds these 2 waypoints already as the route "
        "named '%1', so they were not sent again.\n";
    constexpr char kSentAgain[] =
        "1 waypoint was on the GPS receiver with other details and was sent again with the "
        "map's.\n1 waypoint was on the GPS receiver already and was not sent again.\n";
    const struct {
        const char* edit;
        int32_t centimetres;
        const char* comment;
        double metres;
        const char* said;
        std::optional<double> onDevice = {};  ///< What the device holds instead of the first send.
    } cases[] = {
        {"nothing", 30'480, "", 305, kHeldBoth},
        // The map reads a point higher than any mountain as one without an elevation.
        {"no elevation, held higher than any mountain", CKestWaypoint::kNoElevationCm, "", 9800,
         kHeldBoth, 9800},
        {"the comment", 30'480, "Water here", 305, kHeldBoth},
        {"the elevation within its metre", 30'470, "", 305, kHeldBoth},
        {"the elevation by a metre", 30'440, "", 304, kSentAgain},
        {"the elevation", 60'000, "", 600, kSentAgain},
    };
    for (const auto& [edit, centimetres, comment, metres, said, onDevice] : cases) {
        SCOPED_TRACE(edit);
        gps.data = {};
        Clear();
        AddWaypoint("Camp");
        AddWaypoint("Pass", 1000, 1000);
        ASSERT_TRUE(suunto.UploadWaypoints(false, nullptr));
        ASSERT_EQ(gps.data.routes.size(), 1u);
        const std::string listName = gps.data.routes[0].name;
        if (onDevice) gps.data.routes[0].points[1].metres = onDevice;
        // Another day's list, which the new values reach where it stands.
        clock.Advance(std::chrono::hours(24));
        CKestWaypoint* pass = doc.FindWaypoint("Pass");
        pass->m_nElevation = centimetres;
        pass->m_strComment = comment;
        EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
        EXPECT_EQ(result, QString(said).replace("%1", QString::fromStdString(listName)));
        ASSERT_EQ(gps.data.routes.size(), 1u);
        const ReceiverRoute& list = gps.data.routes[0];
        EXPECT_EQ(list.name, listName);
        ASSERT_THAT(NamesOf(list.points), ElementsAre("Camp", "Pass"));
        EXPECT_EQ(list.points[1].metres, metres);
        EXPECT_EQ(list.points[0].metres, 0);
    }
    // Sent again, it is held.
    result.clear();
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    EXPECT_THAT(result.toStdString(), testing::StartsWith("The Suunto device holds these 2"));
}

// The device's own list takes no upload, so a waypoint of it that the map gave another elevation
// goes in the new list beside it, once. One that the device holds higher than any mountain, which
// the map takes for no elevation, is still the device's.
TEST_F(SuuntoTest, AWaypointOfTheDevicesOwnListWithAnotherElevationGoesBesideIt) {
    gps.data.waypoints.push_back({"HIGH", 37.1, -119.1, 9800});
    EXPECT_TRUE(suunto.DownloadWaypoints(nullptr));
    doc.FindWaypoint("SUMMIT")->m_nElevation += 1'000;
    const size_t routes = gps.data.routes.size();
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    ASSERT_EQ(gps.data.routes.size(), routes + 1);
    ASSERT_THAT(NamesOf(gps.data.routes.back().points), ElementsAre("SUMMIT"));
    const double metres = gps.data.routes.back().points[0].metres.value();
    EXPECT_EQ(metres,
              *std::ranges::find(gps.data.waypoints, "SUMMIT", &ReceiverPoint::name)->metres + 10);
    result += "--\n";
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    EXPECT_EQ(gps.data.routes.size(), routes + 1);
    EXPECT_EQ(result,
              "1 waypoints were successfully uploaded to Suunto device as a route named "
              "'Pts 06-15-07'.\n1 waypoint went with a new elevation beside the one in the Suunto "
              "device's own list MyPoints, which an upload cannot change: SUMMIT.\n5 waypoints "
              "were on the GPS receiver already and were not sent again.\n--\n6 waypoints were on "
              "the GPS receiver already and were not sent again.\n");
}

// Before, a hand-made Summit on the spot of the device's SUMMIT went into the new list as another
// waypoint, and the result did not say so: with another elevation, a read takes the two for one
// and gives the device's, so the user's was lost without a word; with the same, the device held
// it twice. A point of an earlier list in other letters took a copy beside it in the same way,
// and kept its old elevation.
TEST_F(SuuntoTest, AWaypointInOtherLettersOnTheSpotOfTheDevicesIsTheDevicesWaypoint) {
    constexpr char kHeld[] = "1 waypoint was on the GPS receiver already and was not sent again.\n";
    const struct {
        int feet;
        size_t newLists;
        const char* said;
        const char* saidAgain;
    } cases[] = {
        {8825, 0, kHeld, kHeld},
        {8865, 1,
         "1 waypoints were successfully uploaded to Suunto device as a route named 'Pts "
         "06-15-07'.\n1 waypoint went with a new elevation beside the one in the Suunto device's "
         "own list MyPoints, which an upload cannot change: Summit (SUMMIT there).\n",
         "The Suunto device holds these 1 waypoints already as the route named 'Pts 06-15-07', "
         "so they were not sent again.\n"},
    };
    const ReceiverPoint& summit = gps.data.waypoints[4];
    ASSERT_EQ(summit.name, "SUMMIT");
    for (const auto& [feet, newLists, said, saidAgain] : cases) {
        SCOPED_TRACE(feet);
        gps.data.routes.clear();
        Clear();
        doc.AddWaypoint("Summit", CGeoPoint::FromDegrees(summit.longitude, summit.latitude), feet,
                        0, "hand-made summit", true);
        EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
        EXPECT_EQ(result, QString(said));
        EXPECT_EQ(gps.data.routes.size(), newLists);
        if (newLists > 0 && !gps.data.routes.empty()) {
            const ReceiverPoints& sent = gps.data.routes[0].points;
            EXPECT_THAT(NamesOf(sent), ElementsAre("Summit"));
            EXPECT_EQ(sent.front().metres, 2702);
        }
        // Once there, it is held.
        result.clear();
        EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
        EXPECT_EQ(gps.data.routes.size(), newLists);
        EXPECT_EQ(result, QString(saidAgain));
    }

    gps.data = {};
    Clear();
    AddWaypoint("Hut", 0, 1000);
    ASSERT_TRUE(suunto.UploadWaypoints(false, nullptr));
    CKestWaypoint* hut = doc.FindWaypoint("Hut");
    hut->SetName("HUT");
    hut->m_nElevation = 50'000;
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    EXPECT_EQ(result, QString("1 waypoint was on the GPS receiver with other details and was "
                              "sent again with the map's.\n"));
    ASSERT_EQ(gps.data.routes.size(), 1u);
    ASSERT_THAT(NamesOf(gps.data.routes[0].points), ElementsAre("Hut"));
    EXPECT_EQ(gps.data.routes[0].points[0].metres, 500);
}

// Before, a map waypoint with no elevation on the spot of one of the device's own, as a point of
// a route from a file is, went as 0 m into a new list beside it, and the result called that a new
// elevation: the device then held LAKE twice, once at 0 m. A route of the device's read back
// through it went again in its place, with 0 m for the device's 1220. With nothing to give, the
// waypoint is held, and the route keeps the device's elevation.
TEST_F(SuuntoTest, AWaypointWithoutAnElevationLeavesTheDevicesOwnAlone) {
    for (const char* name : {"LAKE", "Lake"}) {
        SCOPED_TRACE(name);
        gps.data.routes.clear();
        Clear();
        const ReceiverPoint& lake = gps.data.waypoints[2];
        ASSERT_EQ(lake.name, "LAKE");
        doc.AddWaypoint(name, CGeoPoint::FromDegrees(lake.longitude, lake.latitude), kNoElevation,
                        0, {}, true);
        EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
        EXPECT_EQ(result,
                  QString("1 waypoint was on the GPS receiver already and was not sent again.\n"));
        EXPECT_TRUE(gps.data.routes.empty());
    }

    gps.data = SampleReceiverData();
    Clear();
    const ReceiverPoint& trailhead = gps.data.waypoints[0];
    ASSERT_EQ(trailhead.name, "TRAILHEAD");
    doc.AddWaypoint("TRAILHEAD", CGeoPoint::FromDegrees(trailhead.longitude, trailhead.latitude),
                    kNoElevation, 0, {}, true);
    ASSERT_TRUE(suunto.DownloadRoutes(nullptr));
    ASSERT_FALSE(doc.FindWaypoint("TRAILHEAD")->HasElevation());
    prompts.Expect("Would you like to delete them", Answer::No);
    EXPECT_TRUE(suunto.UploadRoutes(false, &result));
    EXPECT_EQ(result,
              QString("2 routes were on the GPS receiver already and were not sent again.\n"));
    ASSERT_EQ(gps.data.routes.size(), 2u);
    EXPECT_EQ(gps.data.routes[0].points[0].metres, trailhead.metres);
}

// Before, the device kept a route of the user's through a waypoint that the map gave another
// elevation as it was, and the result called the route held. It goes again in place of the old
// one, under the name that the device gave it: a route read from the device has none of its own.
TEST_F(SuuntoTest, ARouteThroughAWaypointWithAnotherElevationGoesInPlaceOfItsOldOne) {
    EXPECT_TRUE(suunto.DownloadRoutes(nullptr));
    AddRoute("Loop", {"Hut", "Ford"});
    prompts.Expect("Would you like to delete them", Answer::No);
    EXPECT_TRUE(suunto.UploadRoutes(false, nullptr));
    ASSERT_EQ(gps.data.routes.size(), 3u);
    doc.FindWaypoint("CAMP")->m_nElevation += 10'000;
    doc.FindWaypoint("Ford")->m_nElevation = 50'000;

    prompts.Expect("Would you like to delete them", Answer::No);
    EXPECT_TRUE(suunto.UploadRoutes(false, &result));
    EXPECT_EQ(result,
              "2 routes were successfully uploaded to Suunto.\n2 routes were on the GPS receiver "
              "with other details of their points and were sent again in their place.\n1 route "
              "was on the GPS receiver already and was not sent again.\n");
    std::vector<std::string> names;
    for (const ReceiverRoute& route : gps.data.routes) names.push_back(route.name);
    EXPECT_THAT(names, ElementsAre("RIDGE", "ASCENT", "Loop"));
    EXPECT_EQ(gps.data.routes[1].points[1].metres,
              *std::ranges::find(gps.data.waypoints, "CAMP", &ReceiverPoint::name)->metres + 100);
    EXPECT_EQ(gps.data.routes[2].points[1].metres, 500);

    // Where the old one will not go, the new one goes too, and the device holds the route once.
    doc.FindWaypoint("Ford")->m_nElevation = 60'000;
    gps.device.failing = {"DeleteRoute 4"};
    prompts.Expect("Would you like to delete them", Answer::No);
    EXPECT_FALSE(suunto.UploadRoutes(false, nullptr));
    ASSERT_EQ(gps.data.routes.size(), 3u);
    EXPECT_EQ(gps.data.routes[2].points[1].metres, 500);
}

// Before, a list longer than the model's routes went whole, and read back it came short.
TEST_F(SuuntoTest, AListLongerThanTheModelsRoutesAsksAndSendsOnlyWhatFits) {
    gps.data = {};
    prefs.GPSSettings.MaxLegs = 49;
    for (int number = 0; number < 52; ++number) {
        AddWaypoint(QString::asprintf("W%02d", number), number * 100.0);
    }
    const QString question = "only 50 of the 52 waypoints to send fit; 2 will not be sent";
    prompts.Expect(question, Answer::No);
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    EXPECT_TRUE(gps.data.routes.empty());
    prompts.Expect(question, Answer::Yes);
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    ASSERT_EQ(gps.data.routes.size(), 1u);
    EXPECT_EQ(gps.data.routes[0].points.size(), 50u);
    EXPECT_EQ(gps.data.routes[0].points.back().name, "W49");
    // Those that it holds take no room in the next list.
    result += "--\n";
    EXPECT_TRUE(suunto.UploadWaypoints(false, &result));
    ASSERT_EQ(gps.data.routes.size(), 2u);
    EXPECT_THAT(NamesOf(gps.data.routes[1].points), ElementsAre("W50", "W51"));
    EXPECT_EQ(result,
              "You called off the upload of the waypoints, and none was sent.\n50 waypoints were "
              "successfully uploaded to Suunto device as a route named 'Pts 06-15-07'.\nNot sent, "
              "for the Suunto device takes at most 50 waypoints in a route: W50, W51.\n--\n2 "
              "waypoints were successfully uploaded to Suunto device as a route named 'Pts "
              "06-15-07'.\n50 waypoints were on the GPS receiver already and were not sent "
              "again.\n");
}

TEST_F(SuuntoTest, UploadingRoutesOffersToDeleteTheOldOnes) {
    AddRoute("", {"A", "B"});
    const struct {
        Answer answer;
        size_t routesAfter;
        const char* said;
    } cases[] = {
        // Before, Cancel left no word in the result.
        {Answer::Cancel, 2, "You called off the upload of the routes, and none was sent.\n"},
        {Answer::No, 3, "1 routes were successfully uploaded to Suunto.\n"},
        {Answer::Yes, 1, "1 routes were successfully uploaded to Suunto.\n"}};
    for (const auto& [answer, routesAfter, said] : cases) {
        prompts.Expect(QString("currently %1 routes").arg(gps.data.routes.size()), answer);
        result.clear();
        EXPECT_TRUE(suunto.UploadRoutes(false, &result));
        EXPECT_EQ(gps.data.routes.size(), routesAfter);
        EXPECT_EQ(result, said);
    }
    result.clear();
    EXPECT_EQ(gps.data.routes[0].name, "A TO B");

    gps.data = {};
    gps.device.failing = {"PutRoute"};
    EXPECT_FALSE(suunto.UploadRoutes(false, &result));
    EXPECT_EQ(result, "0 routes were successfully uploaded to Suunto.\n");
}

}  // namespace
}  // namespace kest::test
