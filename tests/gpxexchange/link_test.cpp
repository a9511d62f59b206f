// Through every library down to the simulated handheld.

#include "exchange_fixture.h"
#include "platform/base/last_error.h"
#include "support/build_tree.h"
#include "support/handheld/simulated_handheld.h"

namespace kest::tracklane {
namespace {

class OverTheLink : public LocalDatabase {
protected:
    ~OverTheLink() override { DisconnectRuzVl(); }

    /// All calls so far, or those with one call number.
    int Requests(int call = 0) {
        return std::stoi(m_handheld.Command("requests " + std::to_string(call)));
    }

    test::SimulatedHandheld m_handheld;
};

TEST_F(OverTheLink, ATripStaysOnTheHandheldBetweenConnections) {
    const std::string cache = Point(
        "wpt", 9,
        Name("GC1") +
            "<cache id='1'><state>Ohio</state><long_description>Far</long_description></cache>");
    ASSERT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultOk);
    EXPECT_EQ(Send(Gpx(Point("wpt", 8, Name("Lost")) + "<wpt lat='1'/>")), kResultJobFailed);
    EXPECT_EQ(Send(Trip()), kResultDone);
    EXPECT_EQ(Send(Gpx(cache)), kResultDone);

    ASSERT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultOk);
    EXPECT_EQ(Send(Trip("new")), kResultDoneWithSkips);
    EXPECT_EQ(Outline(Get(kMaskWayPoints | kMaskRoutes | kMaskTracks)), kTripOutline);
    EXPECT_THAT(Get(kMaskGeoCaches), testing::ContainsRegex("GC1.*>Ohio<.*>Far<"));
}

// Counting what had been sent read each waypoint's point and fix back over the link, four round
// trips for each waypoint beyond its writes.
TEST_F(OverTheLink, MoreWaypointsCostOnlyTheirWrites) {
    constexpr int kWriteRecord = 110;
    ASSERT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultOk);
    const auto callsToSend = [&](int first, int count) {
        std::string points;
        for (int i = first; i < first + count; ++i)
            points += Point("wpt", i, Name("W" + std::to_string(i)) + "<ele>5</ele>");
        const int calls = Requests(), writes = Requests(kWriteRecord);
        EXPECT_EQ(Send(Gpx(points)), kResultDone);
        return std::pair(Requests() - calls, Requests(kWriteRecord) - writes);
    };
    callsToSend(50, 1);  // What is done once for a connection.
    const auto [fewCalls, fewWrites] = callsToSend(0, 2);
    const auto [manyCalls, manyWrites] = callsToSend(10, 12);
    EXPECT_GT(manyWrites, fewWrites);
    EXPECT_EQ(manyCalls - fewCalls, manyWrites - fewWrites);
}

// One waypoint without a name, or one empty fix, used to keep the whole file off the handheld, and
// then the waypoint stayed off it.
TEST_F(OverTheLink, AFileFromElsewhereArrivesWithItsUnnamedWaypointNamed) {
    std::string file =
        test::ReadText(test::SourceDir() / "tests/support/gpx_files/gpx1.1_with_all_fields.gpx");
    file.replace(file.find("<fix>3d</fix>"), 13, "<fix></fix>");
    ASSERT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultOk);
    EXPECT_EQ(Send(file), kResultDone);
    EXPECT_EQ(GetSkippedBySendGpxToRuzVl(), 0);
    EXPECT_EQ(Outline(Get()),
              "wpt 12 example name wpt 13 W01 rte example name rtept 10 example name r rtept 11 "
              "rtept 12 rte "
              "second route rtept 13 rtept 14 trk example name t trkseg trkpt 10 trkseg trk T02");
}

// Mends a disconnect that could not say that the handheld had failed to keep what was sent.
TEST_F(OverTheLink, AStoreThatFailsAsItClosesFailsTheDisconnectWithItsReason) {
    ASSERT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultOk);
    EXPECT_EQ(Send(Trip()), kResultDone);
    m_handheld.Command("fail-unmount 1");
    SetLastError(kErrorSuccess);
    EXPECT_EQ(DisconnectRuzVl(), kResultJobFailed);
    EXPECT_EQ(GetLastError(), kErrorIoDevice);
    EXPECT_EQ(Send(Trip()), kResultNotConnected) << "closed all the same";

    ASSERT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultOk);
    EXPECT_EQ(DisconnectRuzVl(), kResultOk);
}

// A failed connect leaves the connection that was open: the job after it runs on that one.
TEST_F(OverTheLink, APulledCableFailsTheJobAndTheNextConnect) {
    ASSERT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultOk);
    m_handheld.HangUp(10);
    EXPECT_EQ(Send(Trip()), kResultJobFailed);
    EXPECT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultConnectFailed);
    EXPECT_EQ(Send(Trip()), kResultJobFailed);
    EXPECT_EQ(DisconnectRuzVl(), kResultJobFailed) << "nothing could be kept";
    EXPECT_EQ(Send(Trip()), kResultNotConnected);
}

// Mends a connect that closed the open connection before asking the handheld where its
// database is, so that a handheld that could not say left nothing connected.
TEST_F(OverTheLink, AHandheldThatCannotNameItsDatabaseLeavesTheOpenConnection) {
    constexpr int kSpecialFolderCall = 15;
    ASSERT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultOk);
    m_handheld.ReplaceReply(kSpecialFolderCall, Bytes(4, 0));  // A path of no characters.
    EXPECT_EQ(ConnectRuzVlEx(0, 0, nullptr), kResultConnectFailed);
    EXPECT_EQ(Send(Trip()), kResultDone);
    EXPECT_EQ(Outline(Get(kMaskWayPoints | kMaskRoutes | kMaskTracks)), kTripOutline);
}

// The library wrote what the handheld answered, and each failure to ask it, on the program's
// standard output.
TEST_F(OverTheLink, AskingWhereTheDatabaseIsWritesNothingOnTheProgramsOutput) {
    constexpr int kSpecialFolderCall = 15;
    testing::internal::CaptureStdout();
    const int32_t found = ConnectRuzVlEx(0, 0, nullptr);
    m_handheld.ReplaceReply(kSpecialFolderCall, Bytes(4, 0));
    const int32_t unnamed = ConnectRuzVlEx(0, 0, nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(found, kResultOk);
    EXPECT_EQ(unnamed, kResultConnectFailed);
    EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace kest::tracklane
