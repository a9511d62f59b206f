/*
 * Feeds points that lie a known number of feet apart to the importer, the live link and the track
 * builder, then reads back the routes and waypoints they left in the fixture's document. A track
 * becomes one route for each stretch of two or more points. The document and the preferences are
 * shared state, so a test that imports more than once clears the document before each run.
 */
#include "gps/link/gps_importer.h"
#include "gps/link/track_builder.h"
#include "gps/link_fixture.h"

namespace kest::test {
namespace {

using testing::ElementsAre;
using TrackTest = LinkTest;

GpsPoint At(CGeoPoint position) { return {{}, position}; }

TEST_F(TrackTest, AGapOrTheReceiversMarkBeginsANewStretch) {
    prefs.GPSImport.MinTrackGap = 500;
    const auto import = [&](TrackChoice choice) {
        Clear();
        CGpsImporter importer(true, choice);
        for (const int feet : {0, 400, 800, 1400, 1800, 9000}) {
            importer.AddTrackPoint(At(Place(0, feet)), feet == 800);
        }
    };
    import({.asRoutes = true});
    // The steps are 400, 400, 600, 400 and 7200 feet. With a gap of 500 the third and the fifth
    // begin new stretches: 0-400-800, 1400-1800 and 9000 alone, which makes no route but still has
    // its waypoint 003.
    EXPECT_THAT(Tracks(), ElementsAre(3, 2));
    EXPECT_THAT(WaypointNames(), ElementsAre("001", "002", "003"));
    EXPECT_NEAR(root.m_lstRoutes[0]->m_nLength, 800, 3);

    prefs.GPSImport.TrackGapsGarminStyle = 1;
    import({.asWaypoints = true, .asRoutes = true});
    // The mark at 800 now decides and the distances do not: 0-400, then 800 to 9000.
    EXPECT_THAT(Tracks(), ElementsAre(2, 4));
    EXPECT_EQ(WaypointNames().size(), 6);
    import({.asWaypoints = true});
    EXPECT_THAT(Tracks(), ElementsAre());
}

TEST_F(TrackTest, AStretchThatBeginsOutsideTheRegionLeavesOnlyItsFirstPoint) {
    CGpsImporter importer(true, {.asRoutes = true});
    for (int i = 0; i < 3; ++i)
        importer.AddTrackPoint(At(CGeoPoint::FromDegrees(0, 51 + i * 1e-4)));
    EXPECT_THAT(WaypointNames(), ElementsAre("001"));
    EXPECT_THAT(Tracks(), ElementsAre());
}

TEST_F(TrackTest, ALiveTrackMayBeDeletedUnderTheLink) {
    CGpsLink live;
    live.BeginTrack(Place());
    live.AddTrackPoint(Place(100), true);
    EXPECT_TRUE(root.m_lstRoutes[0]->m_bOnScreen);
    EXPECT_TRUE(doc.IsModified());

    Clear();
    EXPECT_FALSE(live.HasTrack());
    live.AddTrackPoint(Place(200), true);
    live.EndTrack();
    EXPECT_THAT(Tracks(), ElementsAre());
}

TEST_F(TrackTest, ATrackTakesTheDistancesItsPointsCameWithOnlyWhenEveryPointHadOne) {
    // Far from the 800 feet that the points lie apart, to tell the sum from a measure.
    constexpr uint32_t kGiven = 1000;
    for (const bool lastHasOne : {true, false}) {
        Clear();
        CTrackBuilder track;
        track.BeginTrack(Place(0, 0));
        track.AddTrackPoint(Place(0, 400), false, kGiven);
        track.AddTrackPoint(Place(0, 800), false,
                            lastHasOne ? std::optional(kGiven) : std::nullopt);
        track.EndTrack();
        ASSERT_EQ(root.m_lstRoutes.size(), 1u);
        if (lastHasOne) {
            EXPECT_EQ(root.m_lstRoutes[0]->m_nLength, static_cast<int>(2 * kGiven));
        } else {
            EXPECT_NEAR(root.m_lstRoutes[0]->m_nLength, 800, 3);
        }
    }
}

TEST_F(TrackTest, AFullRouteIsReportedOnce) {
    // One leg joins two points, so A and B fill the route; C and D are both refused with one
    // message.
    prefs.GPSSettings.MaxLegs = 1;
    prompts.Expect("Can't add any more waypoints");
    CGpsImporter importer(true);
    importer.BeginRoute("R");
    for (const char* name : {"A", "B", "C", "D"}) importer.AddToRoute(AddWaypoint(name));
    EXPECT_THAT(Routes(), ElementsAre("R: A B"));
}

}  // namespace
}  // namespace kest::test
