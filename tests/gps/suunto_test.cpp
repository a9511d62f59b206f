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
