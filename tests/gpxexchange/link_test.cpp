// Through every library down to the simulated handheld.

#include "exchange_fixture.h"
#include "support/handheld/simulated_handheld.h"

namespace kest::tracklane {
namespace {

class OverTheLink : public LocalDatabase {
protected:
    ~OverTheLink() override { DisconnectRuzVl(); }

    test::SimulatedHandheld m_handheld;
};

TEST_F(OverTheLink, ATripStaysOnTheHandheldBetweenConnections) {
    const std::string cache = Point(
        "wpt", 9,
        Name("GC1") +
            "<cache id='1'><state>Ohio</state><long_description>Far</long_description></cache>");
    ASSERT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultOk);
    EXPECT_EQ(Send(Gpx(Point("wpt", 8, Name("Lost")) + Point("wpt", 100))), kResultJobFailed);
    EXPECT_EQ(Send(Trip()), kResultDone);
    EXPECT_EQ(Send(Gpx(cache)), kResultDone);

    ASSERT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultOk);
    EXPECT_EQ(Send(Trip("new")), kResultDone);
    EXPECT_EQ(Outline(Get(kMaskWayPoints | kMaskRoutes | kMaskTracks)), kTripOutline);
    EXPECT_THAT(Get(kMaskGeoCaches), testing::ContainsRegex("GC1.*>Ohio<.*>Far<"));
}

TEST_F(OverTheLink, APulledCableFailsTheJobAndTheNextConnect) {
    ASSERT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultOk);
    m_handheld.HangUp(10);
    EXPECT_EQ(Send(Trip()), kResultJobFailed);
    EXPECT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultConnectFailed);
    EXPECT_EQ(Send(Trip()), kResultNotConnected);
}

}  // namespace
}  // namespace kest::tracklane
