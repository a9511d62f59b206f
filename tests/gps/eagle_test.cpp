#include <functional>
#include <ranges>

#include "gps/eagle/eagle_records.h"
#include "gps/link_fixture.h"
#include "support/damage.h"
#include "support/hex.h"

namespace kest::test {
namespace {

using testing::ElementsAre;

constexpr int kWriteWaypoint = 0x0304;
constexpr int kWriteRoute = 0x0306;
constexpr int kTrackPoints = 0x0313;

class EagleTest : public LinkTest {
protected:
    void SetUp() override { Open(); }

    /// That one waypoint was written since the receiver had heard `before` writes, into `slot`
    /// (its record's first two bytes, as hex), and that the receiver's own keep their names.
    void ExpectOneWriteInto(size_t before, const char* slot) {
        ASSERT_EQ(gps.Heard(kWriteWaypoint).size(), before + 1);
        const Bytes sent = gps.Heard(kWriteWaypoint).back();
        EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 2), Hex(slot));
        EXPECT_THAT(NamesOf(gps.data.waypoints),
                    testing::ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"));
    }

    Attached<EagleReceiver> gps;
};

TEST_F(EagleTest, AWaypointRecordKeepsItsOwnLocalTime) {
    const ScopedEnvironment zone("TZ", "PST8PDT,M3.2.0,M11.1.0");
    // The first hours of summer time, when the offset of any other date may be wrong.
    const int64_t time = UnixFromLocalCalendar({2007, 3, 11, 12}).value();
    const CKestWaypoint waypoint("Fourteen chars", CGeoPoint::FromDegrees(-90, 45), 0, time);
    const Bytes record = Hex("0201 01 00 717D5500 75A367FF 464F55525445454E2043484152 C0EA921C");
    EXPECT_EQ(WriteEagleWaypoint(0x0102, &waypoint, true), record);

    Bytes reply = record;
    reply.insert(reply.begin(), 0);
    const GpsPoint read = ReadEagleWaypoint(reply).value();
    EXPECT_EQ(read.name, "FOURTEEN CHAR");
    EXPECT_EQ(read.time, time);
    EXPECT_THAT(read.position, IsAt(45, -90));

    ForEachDamage(reply, [&](const Bytes& damaged) {
        EXPECT_TRUE(damaged.size() == reply.size() || !ReadEagleWaypoint(damaged));
        ReadEagleWaypoint(damaged);
        ReadEagleRoute(damaged);
        ReadEagleUnitInfo(damaged);
        ReadEagleTrackHeader(damaged);
        ReadEagleTrackSteps(damaged);
    });
}

// Before, the simulated receiver turned the metres that it was sent into degrees and back to
// metres, which can land a hair below them and lose a metre on each axis: this waypoint came back
// seven feet from where it went, too far for a read back to know it as the map's own.
TEST_F(EagleTest, AWaypointComesBackInTheMetresThatItWasSent) {
    doc.AddWaypoint("DAKOVO", CGeoPoint::FromDegrees(-95.4512489, 37.0105571), kNoElevation, 0, {},
                    true);
    EXPECT_TRUE(link->EagleUploadWaypoints(false, nullptr, 6, false));
    Bytes reply = gps.Heard(kWriteWaypoint).back();
    reply.insert(reply.begin(), 0);
    const CGeoPoint sent = ReadEagleWaypoint(reply).value().position;

    Clear();
    EXPECT_TRUE(link->EagleDownloadWaypoints(&result));
    ASSERT_NE(doc.FindWaypoint("DAKOVO"), nullptr);
    EXPECT_EQ(doc.FindWaypoint("DAKOVO")->GetPosition(), sent);
}

TEST_F(EagleTest, ALargeStepEndsATrack) {
    const auto steps = ReadEagleTrackSteps(Hex("0000 0300 FF3F FFFF 0040 0000 0100 0100")).value();
    EXPECT_TRUE(steps.ended);
    ASSERT_EQ(steps.steps.size(), 1U);
    EXPECT_EQ(steps.steps[0].easting, -1);
    EXPECT_FALSE(ReadEagleTrackSteps(Hex("0000 0300 0100 0100")));
}

// A reply whose checksums fail three times running is not used: read anyway, it would give the
// link check a session id that the receiver never sent, and count an upload as written.
TEST_F(EagleTest, TheLinkCheckNeedsOneGoodReplyOutOfThreeAndUsesNoDamagedOne) {
    gps.sessionId = 0xC8;
    gps.faults.damaged = {0, 1, 3, 4, 5};
    EXPECT_TRUE(link->EagleCheckLink(&result));
    EXPECT_EQ(result, "Session ID = -56");
    EXPECT_FALSE(link->EagleCheckLink(nullptr));

    gps.faults = {.silentAfter = 0, .chatter = Hex("55 81 9900 0000 00 91")};
    EXPECT_FALSE(link->EagleCheckLink(nullptr));
}

TEST_F(EagleTest, DownloadsSkipADamagedWaypoint) {
    gps.faults.damaged = {2, 3, 4};
    EXPECT_TRUE(link->EagleDownloadWaypoints(&result));
    EXPECT_EQ(result, "4 valid waypoints were successfully imported.\n");
    EXPECT_THAT(WaypointNames(), ElementsAre("TRAILHEAD", "LAKE", "PASS", "SUMMIT"));
    EXPECT_THAT(doc.FindWaypoint("LAKE")->GetPosition(), IsAt(37.75, -119.53));

    Clear();
    gps.framesSent = 0;
    gps.faults.damaged = {3, 4, 5};
    prompts.Expect("may not have imported properly!");
    EXPECT_TRUE(link->EagleDownloadRoutes(&result));
    EXPECT_EQ(result,
              "2 routes with a total of 4 waypoints were successfully imported.\n"
              "4 new waypoints are points of the routes.\n");
    EXPECT_THAT(Routes(), ElementsAre("ASCENT: TRAILHEAD LAKE", "RIDGE: PASS SUMMIT"));
    EXPECT_EQ(status.GetStatusMessage(), "Ready");
}

TEST_F(EagleTest, CancelIsASuccessAndUnpluggingIsNot) {
    input.pressAtCheck = 1;
    prompts.Expect("Continue?", Answer::Cancel);
    EXPECT_TRUE(link->EagleDownloadWaypoints(&result));
    gps.faults.unpluggedAfter = gps.framesSent + 3;
    EXPECT_FALSE(link->EagleDownloadWaypoints(&result));
    // The second download counts the waypoint that the first one brought.
    EXPECT_EQ(result,
              "1 valid waypoints were successfully imported.\n"
              "2 valid waypoints were successfully imported.\n"
              "1 of them was on the map already, so 1 was added.\n");
}

TEST_F(EagleTest, TracksComeFortyPointsAtATime) {
    gps.data.tracks = {MakeReceiverTrack(96)};
    EXPECT_TRUE(link->EagleDownloadTracks(&result, false, true));
    EXPECT_EQ(result, "1 tracks with a total of 96 points were successfully imported.\n");
    EXPECT_THAT(gps.Heard(kTrackPoints), ElementsAre(Hex("002800"), Hex("002800"), Hex("000F00")));
    EXPECT_THAT(root.m_lstRoutes[0]->GetLastPoint(), IsAt(37.7095, -119.6));
}

TEST_F(EagleTest, LostPointsEndOnlyTheirTrackButFailTheDownload) {
    gps.data.tracks = {MakeReceiverTrack(50), {}, MakeReceiverTrack(5)};
    gps.faults.damaged = {3, 4, 5};
    EXPECT_FALSE(link->EagleDownloadTracks(nullptr, false, true));
    EXPECT_THAT(Tracks(), ElementsAre(41, 5));
}

TEST_F(EagleTest, WaypointsFillTheSlotsFromTheFirstNumber) {
    AddRoute("", {"a", "b"});
    EXPECT_TRUE(link->EagleUploadWaypoints(false, nullptr, 3, false));
    EXPECT_THAT(NamesOf(gps.data.waypoints), ElementsAre("TRAILHEAD", "CAMP", "A", "B", "SUMMIT"));
    EXPECT_TRUE(link->EagleUploadWaypoints(false, nullptr, 3, true));
    EXPECT_THAT(NamesOf(gps.data.waypoints), ElementsAre("", "", "A", "B", "", "", "", "", "", ""));
    EXPECT_EQ(gps.Heard(kWriteWaypoint).back(), Hex("0900" + std::string(54, '0')));
    // A and B are in their slots already: only the eight others are cleared.
    EXPECT_EQ(status.stepCount, 8);

    // Those that do not fit are named; the user agreed to leave them out.
    while (root.m_lstWaypoints.size() < 12) AddWaypoint("MORE");
    EXPECT_TRUE(link->EagleUploadWaypoints(false, &result, 3, false));
    // Damaged replies do not count a waypoint as written. The slots are read before any is.
    gps.faults.damagedAfter = gps.framesSent + 13;
    EXPECT_FALSE(link->EagleUploadWaypoints(false, &result, 2, false));
    EXPECT_EQ(result,
              "6 of 10 valid waypoints were uploaded to Eagle.\n2 waypoints were on the GPS "
              "receiver already and were not sent again.\n"
              "Not sent, for the GPS receiver has no room for them: MORE, MORE, MORE, MORE.\n"
              "5 waypoints went under names of their own, which the GPS receiver needs: MORE as "
              "MORE-1, MORE as MORE-2, MORE as MORE-3, MORE as MORE-4, MORE as MORE-5.\n"
              "1 of 6 valid waypoints were uploaded to Eagle.\n6 waypoints were on the GPS "
              "receiver already and were not sent again.\n");
}

// The receiver keeps the time that it is sent. Before, a waypoint that it held in a slot that the
// upload leaves alone counted as on it whatever its time, so a time changed on the map never
// reached it, and the result called the waypoint held.
TEST_F(EagleTest, AHeldWaypointWhoseTimeChangedGoesAgainIntoItsSlotOnce) {
    EXPECT_TRUE(link->EagleDownloadWaypoints(nullptr));
    CKestWaypoint* lake = doc.FindWaypoint("LAKE");
    ASSERT_NE(lake, nullptr);
    lake->m_tTime += 3600;
    const size_t before = gps.Heard(kWriteWaypoint).size();
    EXPECT_TRUE(link->EagleUploadWaypoints(false, &result, 6, false, true));
    EXPECT_EQ(
        result,
        "1 of 1 valid waypoints were uploaded to Eagle.\n4 waypoints were on the GPS receiver "
        "already and were not sent again.\n1 waypoint was on the GPS receiver with other "
        "details and was sent again with the map's.\n");
    ExpectOneWriteInto(before, "0200");  // LAKE's own slot
    EXPECT_EQ(gps.data.waypoints[2].time, lake->m_tTime);

    result.clear();
    EXPECT_TRUE(link->EagleUploadWaypoints(false, &result, 6, false, true));
    EXPECT_EQ(result, "5 waypoints were on the GPS receiver already and were not sent again.\n");
    EXPECT_EQ(gps.Heard(kWriteWaypoint).size(), before + 1);

    // Routes that go alone carry the new time of a point that the receiver holds, and stay whole.
    EXPECT_TRUE(link->EagleDownloadRoutes(nullptr));
    doc.FindWaypoint("CAMP")->m_tTime += 60;
    for (const char* said :
         {"2 routes were on the GPS receiver already and were not sent again.\n1 waypoint was on "
          "the GPS receiver with other details and was sent again with the map's.\n",
          "2 routes were on the GPS receiver already and were not sent again.\n"}) {
        result.clear();
        EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 6, true, false, true));
        EXPECT_EQ(result, said);
    }
    EXPECT_EQ(gps.Heard(kWriteWaypoint).size(), before + 2);
    EXPECT_EQ(gps.data.waypoints[1].time, doc.FindWaypoint("CAMP")->m_tTime);
    EXPECT_THAT(NamesOf(gps.data.routes[0].points), ElementsAre("TRAILHEAD", "CAMP", "LAKE"));
}

// A map waypoint without a time, such as a route point of a file, on the spot of one that the
// receiver holds under its name, is on it already. Before, it went again with no time, and the
// receiver lost the time of its own LAKE.
TEST_F(EagleTest, AMapWaypointWithoutATimeLeavesTheReceiversTimeAlone) {
    const int64_t kept = gps.data.waypoints[2].time;
    CKestWaypoint* lake = doc.AddWaypoint("LAKE", CGeoPoint::FromDegrees(-119.53, 37.75),
                                          kNoElevation, kNoTime, {}, true);
    doc.AddGpsRoute("Loop")->AddWaypoint(lake);
    for (const int firstNumber : {3, 6}) {
        result.clear();
        EXPECT_TRUE(link->EagleUploadWaypoints(false, &result, firstNumber, false, true));
        EXPECT_EQ(result, "1 waypoint was on the GPS receiver already and was not sent again.\n")
            << firstNumber;
        // Its route goes alone, through the receiver's LAKE.
        result.clear();
        EXPECT_TRUE(link->EagleUploadRoutes(false, &result, firstNumber, false, false, true));
        EXPECT_EQ(result, firstNumber == 3 ? "1 routes were successfully uploaded to Eagle.\n"
                                           : "1 route was on the GPS receiver already and was "
                                             "not sent again.\n");
    }
    for (const Bytes& written : gps.Heard(kWriteWaypoint)) {
        EXPECT_NE(Bytes(written.begin(), written.begin() + 2), Hex("0200")) << "LAKE's slot";
    }
    EXPECT_EQ(gps.data.waypoints[2].time, kept);
}

// An upload from the first slot of a receiver whose waypoints the map read writes only what
// changed. Before, it wrote every slot again: TRAILHEAD, one letter longer than an upload may
// send, went back as TRAILHEA, and the receiver's route through it lost the point.
TEST_F(EagleTest, AnUploadIntoTheSlotsThatHoldItsWaypointsWritesOnlyWhatChanged) {
    prefs.GPSSettings.MaxWaypointChars = 8;
    EXPECT_TRUE(link->EagleDownloadWaypoints(nullptr));
    EXPECT_TRUE(link->EagleDownloadRoutes(nullptr));
    doc.FindWaypoint("CAMP")->m_tTime += 3600;
    const size_t before = gps.Heard(kWriteWaypoint).size();
    EXPECT_TRUE(link->EagleUploadWaypoints(false, &result, 1, false, true));
    EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 1, false, false, true));
    EXPECT_EQ(result,
              "1 of 1 valid waypoints were uploaded to Eagle.\n4 waypoints were on the GPS "
              "receiver already and were not sent again.\n1 waypoint was on the GPS receiver with "
              "other details and was sent again with the map's.\n2 routes were on the GPS "
              "receiver already and were not sent again.\n");
    ExpectOneWriteInto(before, "0100");  // CAMP's own slot
    ASSERT_EQ(gps.data.routes.size(), 2u);
    EXPECT_THAT(NamesOf(gps.data.routes[0].points), ElementsAre("TRAILHEAD", "CAMP", "LAKE"));

    // From a slot that the user typed as well.
    result.clear();
    EXPECT_TRUE(link->EagleUploadWaypoints(false, &result, 1, false, false));
    EXPECT_EQ(result, "5 waypoints were on the GPS receiver already and were not sent again.\n");
    EXPECT_EQ(gps.Heard(kWriteWaypoint).size(), before + 1);

    // Routes that carry their own waypoints write only what changed as well. Before, they wrote
    // TRAILHEAD again as TRAILHEA, and ASCENT, no longer held, went to a slot of its own.
    doc.FindWaypoint("CAMP")->m_tTime += 60;
    for (const auto& [typed, said] :
         {std::pair(false,
                    "2 routes were on the GPS receiver already and were not sent again.\n1 "
                    "waypoint was on the GPS receiver with other details and was sent again with "
                    "the map's.\n"),
          {true, "2 routes were on the GPS receiver already and were not sent again.\n"}}) {
        result.clear();
        EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 1, true, false, !typed));
        EXPECT_EQ(result, said);
        EXPECT_EQ(gps.Heard(kWriteWaypoint).size(), before + 2);
    }
    EXPECT_THAT(NamesOf(gps.data.waypoints),
                ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"));
    EXPECT_EQ(gps.data.waypoints[1].time, doc.FindWaypoint("CAMP")->m_tTime);
    EXPECT_EQ(gps.data.routes.size(), 2u);
}

// The receiver's routes go through slot numbers. Before, an upload from the number proposed wrote
// the map's waypoints in the map's order into the slots from there. Once the user had put a
// hand-made Summit in the place of SUMMIT, which put it last in the list, LARCH went into SUMMIT's
// slot and SUMMIT into the next, with no question, and the receiver's RIDGE led through LARCH.
// Routes that bring their own waypoints wrote them into the slots from there as well, over LARCH.
TEST_F(EagleTest, AnUploadFromTheNumberProposedLeavesEachWaypointInItsSlot) {
    EXPECT_TRUE(link->EagleDownloadWaypoints(nullptr));
    EXPECT_TRUE(link->EagleDownloadRoutes(nullptr));
    doc.AddWaypoint("LARCH", CGeoPoint::FromDegrees(-119.54, 37.78), 6000, kNoTime, {}, true);
    auto slotsWritten = [&, before = gps.Heard(kWriteWaypoint).size()]() mutable {
        std::vector<int> written;
        for (const Bytes& record : gps.Heard(kWriteWaypoint) | std::views::drop(before)) {
            written.push_back(record[0] | record[1] << 8);
        }
        before = gps.Heard(kWriteWaypoint).size();
        return written;
    };
    const std::vector<std::function<void()>> edits = {
        [&] {
            CKestWaypoint* summit = doc.FindWaypoint("SUMMIT");
            CKestWaypoint* own = doc.AddWaypoint("Summit", summit->GetPosition(), 8850,
                                                 summit->m_tTime + 3600, {}, true);
            for (CKestGpsRoute* route : root.m_lstGpsRoutes) route->ReplaceWaypoint(summit, own);
            doc.DeleteWaypoint(summit);
        },
        // As a cut and a paste leave it.
        [&] { doc.RecreateWaypoint(doc.FindWaypoint("CAMP"))->m_tTime += 60; },
    };
    for (size_t edit = 0; edit < edits.size(); ++edit) {
        edits[edit]();
        result.clear();
        EXPECT_TRUE(link->EagleUploadWaypoints(false, &result, 1, false, true));
        EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 1, false, false, true));
        // LARCH goes into the first empty slot, and the edited one again into its own.
        EXPECT_EQ(slotsWritten(), (edit == 0 ? std::vector{5, 4} : std::vector{1})) << edit;
        EXPECT_EQ(result,
                  QString(edit == 0 ? "2 of 2 valid waypoints were uploaded to Eagle.\n4 "
                                    : "1 of 1 valid waypoints were uploaded to Eagle.\n5 ") +
                      "waypoints were on the GPS receiver already and were not sent again.\n1 "
                      "waypoint was on the GPS receiver with other details and was sent again "
                      "with the map's.\n2 routes were on the GPS receiver already and were not "
                      "sent again.\n");
        EXPECT_THAT(NamesOf(gps.data.waypoints),
                    ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT", "LARCH"));
        EXPECT_THAT(NamesOf(gps.data.routes[1].points), ElementsAre("PASS", "SUMMIT"));
    }
    EXPECT_EQ(gps.data.waypoints[4].time, doc.FindWaypoint("Summit")->m_tTime);

    // A route of the map's through CAMP, FERN and SUMMIT takes CAMP's and SUMMIT's slots, and FERN
    // the first empty one.
    CKestGpsRoute* loop = doc.AddGpsRoute("Loop");
    for (const char* name : {"CAMP", "FERN", "SUMMIT"}) {
        CKestWaypoint* point = doc.FindWaypoint(name);
        loop->AddWaypoint(point ? point
                                : doc.AddWaypoint(name, CGeoPoint::FromDegrees(-119.51, 37.79),
                                                  6500, kNoTime, {}, true));
    }
    result.clear();
    EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 1, true, false, true));
    EXPECT_EQ(result,
              "1 routes were successfully uploaded to Eagle.\n2 routes were on the GPS receiver "
              "already and were not sent again.\n");
    EXPECT_THAT(slotsWritten(), ElementsAre(6));
    EXPECT_THAT(NamesOf(gps.data.waypoints),
                ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT", "LARCH", "FERN"));
    EXPECT_THAT(NamesOf(gps.data.routes.at(2).points), ElementsAre("CAMP", "FERN", "SUMMIT"));
    EXPECT_THAT(NamesOf(gps.data.routes[1].points), ElementsAre("PASS", "SUMMIT"));
}

// "Also delete any waypoints currently stored in Eagle" with the number proposed empties the slots
// that keep none of the map's waypoints, and leaves the others where they are. Before, the map's
// waypoints went into the slots in the map's order: after a hand-made Summit took the place of
// SUMMIT, LARCH went into SUMMIT's slot and Summit into the next, the receiver's RIDGE led through
// LARCH, and the map's RIDGE went to a route slot of its own beside it.
TEST_F(EagleTest, DeletingTheOthersFromTheNumberProposedLeavesEachWaypointInItsSlot) {
    EXPECT_TRUE(link->EagleDownloadWaypoints(nullptr));
    EXPECT_TRUE(link->EagleDownloadRoutes(nullptr));
    gps.data.waypoints.resize(8);
    gps.data.waypoints[6] = {"OLD", 37.7, -119.6, std::nullopt, "", gps.data.waypoints[0].time};
    doc.AddWaypoint("LARCH", CGeoPoint::FromDegrees(-119.54, 37.78), 6000, kNoTime, {}, true);
    CKestWaypoint* summit = doc.FindWaypoint("SUMMIT");
    CKestWaypoint* own =
        doc.AddWaypoint("Summit", summit->GetPosition(), 8850, summit->m_tTime + 3600, {}, true);
    for (CKestGpsRoute* route : root.m_lstGpsRoutes) route->ReplaceWaypoint(summit, own);
    doc.DeleteWaypoint(summit);
    EXPECT_TRUE(link->EagleUploadWaypoints(false, &result, 1, true, true));
    EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 1, false, true, true));
    EXPECT_THAT(NamesOf(gps.data.waypoints), ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS",
                                                         "SUMMIT", "LARCH", "", "", "", ""));
    EXPECT_EQ(gps.data.waypoints[4].time, own->m_tTime);
    ASSERT_EQ(gps.data.routes.size(), 2u);
    EXPECT_THAT(NamesOf(gps.data.routes[0].points), ElementsAre("TRAILHEAD", "CAMP", "LAKE"));
    EXPECT_THAT(NamesOf(gps.data.routes[1].points), ElementsAre("PASS", "SUMMIT"));
    EXPECT_TRUE(
        result.endsWith("2 routes were on the GPS receiver already and were not sent "
                        "again.\n"))
        << result.toStdString();
}

// A waypoint of the map's in other letters on the spot of one that the receiver holds, such as a
// hand-made Pass in the place of PASS, goes again under the receiver's name for it. Before, on a
// model that takes small letters, the result did not say so, and a read back brought PASS where
// the map had Pass.
TEST_F(EagleTest, AWaypointSentAgainUnderTheReceiversSpellingIsNamed) {
    prefs.GPSSettings.AcceptedChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz -";
    EXPECT_TRUE(link->EagleDownloadWaypoints(nullptr));
    EXPECT_TRUE(link->EagleDownloadRoutes(nullptr));
    CKestWaypoint* pass = doc.FindWaypoint("PASS");
    CKestWaypoint* own =
        doc.AddWaypoint("Pass", pass->GetPosition(), 3000, pass->m_tTime + 3600, {}, true);
    for (CKestGpsRoute* route : root.m_lstGpsRoutes) route->ReplaceWaypoint(pass, own);
    doc.DeleteWaypoint(pass);
    constexpr char kNamed[] =
        "1 waypoint went under a name of its own, which the GPS receiver needs: Pass as PASS.\n";
    EXPECT_TRUE(link->EagleUploadWaypoints(false, &result, 1, false, true));
    EXPECT_TRUE(result.endsWith(kNamed)) << result.toStdString();
    EXPECT_EQ(gps.data.waypoints[3].time, own->m_tTime);
    EXPECT_THAT(NamesOf(gps.data.routes[1].points), ElementsAre("PASS", "SUMMIT"));

    // Routes that bring their own waypoints carry the next change of time, from the number
    // proposed and from one typed.
    for (const bool keepHeld : {true, false}) {
        own->m_tTime += 60;
        result.clear();
        EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 1, true, false, keepHeld));
        EXPECT_TRUE(result.endsWith(kNamed)) << result.toStdString();
        EXPECT_EQ(gps.data.waypoints[3].time, own->m_tTime);
    }
    EXPECT_THAT(NamesOf(gps.data.waypoints),
                ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"));

    // Unchanged, it is on the receiver already and named nowhere.
    result.clear();
    EXPECT_TRUE(link->EagleUploadWaypoints(false, &result, 1, false, true));
    EXPECT_EQ(result, "5 waypoints were on the GPS receiver already and were not sent again.\n");
}

// A route that brings its own waypoints goes when they fill the slots from the number typed to
// the last; with one slot fewer it is named as not sent, and nothing of it is written.
TEST_F(EagleTest, ARouteGoesWhenItsWaypointsJustFillTheSlotsLeft) {
    const std::vector<std::string> held = NamesOf(SampleReceiverData().waypoints);
    std::vector<std::string> filled = held;
    for (const char* each : {"", "A", "B", "C", "D"}) filled.emplace_back(each);
    const struct {
        int firstNumber;
        const char* said;
        size_t routes;
        std::vector<std::string> waypoints;
    } cases[] = {
        {7, "1 routes were successfully uploaded to Eagle.\n", 3, filled},
        {8,
         "0 routes were successfully uploaded to Eagle.\nNot sent, for the GPS receiver has no "
         "room for this route or its waypoints: Four.\n",
         2, held},
    };
    AddRoute("Four", {"A", "B", "C", "D"});
    for (const auto& each : cases) {
        gps.data = SampleReceiverData();
        result.clear();
        EXPECT_TRUE(link->EagleUploadRoutes(false, &result, each.firstNumber, true, false, false));
        EXPECT_EQ(result, each.said);
        EXPECT_EQ(gps.data.routes.size(), each.routes) << each.firstNumber;
        EXPECT_EQ(NamesOf(gps.data.waypoints), each.waypoints) << each.firstNumber;
    }
}

// A route longer than the receiver takes goes with its first points and its end, and is named as
// cut. Before, One went as A to B, without its end C, and the result said nothing of it.
TEST_F(EagleTest, RoutesReferToSlots) {
    gps.waypointsPerRoute = 2;
    AddRoute("One", {"A", "B", "C"});
    AddRoute("", {"D", "E"});
    host.answers = {{3}};
    const QString oneCut =
        "1 route went cut to the 2 points that the GPS receiver takes in a route, with its end "
        "point: One (3 points as 2).\n";
    EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 2, true, true));
    EXPECT_EQ(result, "2 routes were successfully uploaded to Eagle.\n" + oneCut);
    EXPECT_THAT(NamesOf(gps.data.waypoints),
                ElementsAre("", "A", "C", "D", "E", "", "", "", "", ""));
    EXPECT_EQ(gps.Heard(kWriteRoute)[0], Hex("0200 02 4F6E6500000000000000000000 0100 0200"));
    EXPECT_EQ(gps.data.routes.at(3).name, "D TO E");
    EXPECT_EQ(status.stepsTaken, status.stepCount);

    // All four slots hold a route now, and each replaces one only after a question. From the
    // number typed, the waypoints fill the slots from 4 on: D and E go into slots 7 and 8, so the
    // receiver's route 4 goes through A-1 and B now, and D TO E is no longer there.
    EXPECT_TRUE(link->EagleUploadWaypoints(false, nullptr, 4, false));
    EXPECT_THAT(NamesOf(gps.data.routes[3].points), ElementsAre("A-1", "B"));
    prompts.Expect("already holds a route 1.", Answer::Yes);
    prompts.Expect("already holds a route 2.", Answer::Yes);
    result.clear();
    EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 4, false, false));
    // A and C went again beside the receiver's own, so under names of their own.
    EXPECT_THAT(NamesOf(gps.data.routes[0].points), ElementsAre("A-1", "C-1"));
    EXPECT_THAT(NamesOf(gps.data.routes[1].points), ElementsAre("D", "E"));
    // So do the routes: the receiver's routes 3 and 4 keep One and D TO E.
    EXPECT_EQ(result,
              "2 routes were successfully uploaded to Eagle.\n2 routes went under names of their "
              "own, which the GPS receiver needs: One as One-1, D TO E as D TO E-1.\n" +
                  oneCut);
    // With no slot free, a route that may not replace one is not sent; under another name, One
    // is no copy of the receiver's route 1. Before, the user's No was a failure, and the result
    // named neither this route nor those after it.
    root.m_lstGpsRoutes.front()->m_strName = "Uno";
    prompts.Expect("already holds a route 1.", Answer::No);
    result.clear();
    EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 4, false, false));
    EXPECT_EQ(result,
              "0 routes were successfully uploaded to Eagle.\n1 route was on the GPS receiver "
              "already and was not sent again.\nNot sent, for you kept the GPS receiver's routes "
              "in all of its route slots: Uno.\n");
    EXPECT_THAT(NamesOf(gps.data.routes[0].points), ElementsAre("A-1", "C-1"));

    gps.routeSlots = 1;
    prompts.Expect("already holds a route 1.", Answer::Yes);
    EXPECT_FALSE(link->EagleUploadRoutes(false, nullptr, 4, false, false));
}

// A route that the user keeps out, as when every route slot holds one of the receiver's, leaves
// none of its waypoints on the receiver. Before, its new points were written into empty slots
// before its number was asked, and stayed there without a word in the result.
TEST_F(EagleTest, ARouteKeptOutLeavesNoneOfItsWaypoints) {
    gps.routeSlots = 2;
    EXPECT_TRUE(link->EagleDownloadWaypoints(nullptr));
    EXPECT_TRUE(link->EagleDownloadRoutes(nullptr));
    CKestGpsRoute* loop = doc.AddGpsRoute("Loop");
    loop->AddWaypoint(doc.FindWaypoint("LAKE"));
    loop->AddWaypoint(
        doc.AddWaypoint("FERN", CGeoPoint::FromDegrees(-119.51, 37.79), 6500, kNoTime, {}, true));
    for (const bool keepHeld : {true, false}) {
        prompts.Expect("already holds a route 1.", Answer::No);
        result.clear();
        EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 6, true, false, keepHeld));
        EXPECT_EQ(result,
                  "0 routes were successfully uploaded to Eagle.\n2 routes were on the GPS "
                  "receiver already and were not sent again.\nNot sent, for you kept the GPS "
                  "receiver's routes in all of its route slots: Loop.\n")
            << keepHeld;
        EXPECT_THAT(NamesOf(gps.data.waypoints),
                    ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"))
            << keepHeld;
    }
}

// From a number the user typed, a route's points fill the slots from there, LAKE beside the
// receiver's own. Uploaded again from the number proposed, the route is there already. Before, it
// was taken for a new one, as its LAKE is not the first slot that holds one: the user was asked
// for its number again, and a Yes put a second copy of it on the receiver.
TEST_F(EagleTest, ARouteSentFromATypedNumberIsThereAlreadyAtTheNextUpload) {
    EXPECT_TRUE(link->EagleDownloadWaypoints(nullptr));
    CKestGpsRoute* loop = doc.AddGpsRoute("Loop");
    loop->AddWaypoint(doc.FindWaypoint("LAKE"));
    loop->AddWaypoint(
        doc.AddWaypoint("FERN", CGeoPoint::FromDegrees(-119.51, 37.79), 6500, kNoTime, {}, true));
    EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 6, true, false, false));
    // Beside the receiver's own LAKE, the route's goes under a name of its own, and the result
    // says so. Before, the receiver held two waypoints named LAKE, and the result was silent.
    EXPECT_EQ(result,
              "1 routes were successfully uploaded to Eagle.\n1 waypoint went under a name of its "
              "own, which the GPS receiver needs: LAKE as LAKE-1.\n");
    ASSERT_EQ(gps.data.routes.size(), 3u);
    EXPECT_THAT(NamesOf(gps.data.routes[2].points), ElementsAre("LAKE-1", "FERN"));
    const size_t written = gps.Heard(kWriteWaypoint).size();
    for (const bool withWaypoints : {true, false}) {
        result.clear();
        EXPECT_TRUE(link->EagleUploadRoutes(false, &result, 6, withWaypoints, false, true));
        EXPECT_EQ(result, "1 route was on the GPS receiver already and was not sent again.\n")
            << withWaypoints;
    }
    EXPECT_EQ(gps.data.routes.size(), 3u);
    EXPECT_EQ(gps.Heard(kWriteWaypoint).size(), written);
}

TEST_F(EagleTest, ARouteGoesToAFreeSlotUnlessTheUserLetsItReplaceOne) {
    AddRoute("New", {"A", "B"});
    host.answers = {{2}};
    prompts.Expect("already holds a route 2.", Answer::No);
    EXPECT_TRUE(link->EagleUploadRoutes(false, nullptr, 1, true, false));
    ASSERT_EQ(host.asked.size(), 2u);
    EXPECT_EQ(host.asked[0].number, 3) << "slots 1 and 2 hold ASCENT and RIDGE";
    EXPECT_EQ(host.asked[1].number, 3);
    EXPECT_EQ(gps.data.routes.at(1).name, "RIDGE");
    EXPECT_EQ(gps.data.routes.at(2).name, "New");
}

}  // namespace
}  // namespace kest::test
