#include "document/styles/kest_symbol_style.h"
#include "geo/datum_shifter.h"
#include "geo/geo_context.h"
#include "geo/mag_declination.h"
#include "gps/link/gps_usb_link.h"
#include "gps/link/transfer_support.h"
#include "gps/link_fixture.h"
#include "support/hex.h"

namespace kest::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<int> IdsOf(const GarminMessages& messages) {
    std::vector<int> ids;
    for (const GarminMessage& message : messages) ids.push_back(message.id);
    return ids;
}

template <class Receiver>
class GarminTest : public LinkTest {
protected:
    Attached<Receiver> gps;
};
using Transports = testing::Types<GarminSerialReceiver, GarminUsbReceiver>;
TYPED_TEST_SUITE(GarminTest, Transports);

TYPED_TEST(GarminTest, AnswersQueries) {
    CGpsLink& link = this->Open();
    int64_t time = 0;
    CGeoPoint position;
    EXPECT_TRUE(link.GarminGetTime(time));
    EXPECT_EQ(time, UnixTimeNow());
    EXPECT_TRUE(link.GarminGetPosition(position));
    EXPECT_THAT(position, IsAt(37.75, -119.55));

    this->gps.data.position->latitude = 91;
    EXPECT_FALSE(link.GarminGetPosition(position));
    EXPECT_TRUE(link.GarminPowerOff());
    this->gps.Pump();
    EXPECT_EQ(this->gps.heard.back().data, Hex("0800"));
    EXPECT_EQ(this->status.GetStatusMessage(), "Ready");
}

TYPED_TEST(GarminTest, DownloadsWithTheAnnouncedTypes) {
    this->prefs.GPSSettings.ProtocolCode = 100200100;
    this->gps.data.waypoints[1].comment = std::string(180, 'C');
    this->gps.data.tracks = {MakeReceiverTrack(50), MakeReceiverTrack(49, 37.8),
                             MakeReceiverTrack(1, 37.9)};
    CGpsLink& link = this->Open();
    ASSERT_TRUE(link.GarminGetCapabilities());
    EXPECT_TRUE(link.GarminDownloadWaypoints(&this->result));
    EXPECT_TRUE(link.GarminDownloadRoutes(&this->result));
    EXPECT_TRUE(link.GarminDownloadTracks(&this->result, false, true));

    EXPECT_EQ(this->result,
              "5 of 5 waypoints were successfully imported.\n"
              "2 routes with a total of 5 waypoints were successfully imported.\n"
              "100 of 100 track points were successfully imported.\n");
    EXPECT_THAT(this->WaypointNames(),
                ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT", "001", "002", "003"));
    EXPECT_THAT(this->Routes(), ElementsAre("ASCENT: TRAILHEAD CAMP LAKE", "RIDGE: PASS SUMMIT"));
    EXPECT_THAT(this->Tracks(), ElementsAre(50, 49));
    EXPECT_THAT(this->doc.FindWaypoint("LAKE")->GetPosition(), IsAt(37.75, -119.53));
    EXPECT_EQ(this->doc.FindWaypoint("CAMP")->m_strComment.size(), 180);
    EXPECT_FALSE(this->doc.FindWaypoint("PASS")->HasElevation());
    EXPECT_EQ(this->doc.FindWaypoint("001")->m_strComment, "New Track");
    EXPECT_EQ(this->frame.GetActiveGpsRoute(), nullptr);
    EXPECT_TRUE(this->doc.IsModified());
}

// A receiver that does not answer the download's command announces no records; taken for an
// empty one, its silence would be reported as a download that worked.
TYPED_TEST(GarminTest, AnEmptyReceiverIsASuccessAndASilentOneIsNot) {
    this->gps.data = {};
    CGpsLink& link = this->Open();
    EXPECT_TRUE(link.GarminDownloadWaypoints(&this->result));
    EXPECT_TRUE(link.GarminDownloadRoutes(nullptr));
    this->gps.faults.silentAfter = 0;
    EXPECT_FALSE(link.GarminDownloadWaypoints(&this->result));
    EXPECT_EQ(this->result, "0 of 0 waypoints were successfully imported.\n");
    EXPECT_FALSE(this->doc.IsModified());
}

TYPED_TEST(GarminTest, WhatArrivedBeforeAFailureStays) {
    CGpsLink& link = this->Open();
    // The acknowledgement or announcement, the count, a header and a waypoint.
    this->gps.faults.silentAfter = this->gps.framesSent + 4;
    EXPECT_FALSE(link.GarminDownloadRoutes(&this->result));
    EXPECT_THAT(this->Routes(), ElementsAre("ASCENT: TRAILHEAD"));

    this->gps.faults = {.unpluggedAfter = this->gps.framesSent + 5};
    EXPECT_FALSE(link.GarminDownloadWaypoints(&this->result));
    EXPECT_THAT(this->result.toStdString(), HasSubstr("3 of 5 waypoints"));
    EXPECT_FALSE(link.GarminUploadWaypoints(false, nullptr));
}

TYPED_TEST(GarminTest, UploadsWaypoints) {
    this->gps.data = {};
    this->AddWaypoint("Other");
    this->host.selection = {this->AddWaypoint("Camp", 0, 3281)};
    EXPECT_TRUE(this->Open().GarminUploadWaypoints(true, &this->result));
    this->gps.Pump();

    EXPECT_EQ(this->result, "1 of 1 waypoints were successfully uploaded to Garmin.\n");
    // The command reads what the receiver holds.
    EXPECT_THAT(IdsOf(this->gps.heard), ElementsAre(10, 27, 35, 12));
    ASSERT_THAT(NamesOf(this->gps.data.waypoints), ElementsAre("CAMP"));
    EXPECT_NEAR(this->gps.data.waypoints[0].longitude, -119.5, 1e-6);
    EXPECT_NEAR(*this->gps.data.waypoints[0].metres, 1000, 0.1);
}

// Names of waypoints and routes went out in letters that the receiver refuses: "Čaga" as "?AGA",
// and then as "AGA". A letter with a mark goes as its base letter, and one with a stroke as the
// letter under it.
TYPED_TEST(GarminTest, NamesGoOutInTheReceiversCharactersAndStayUnique) {
    this->gps.data = {};
    for (const char* name : {"Žaga", "Čaga", "šđčćž"}) this->AddWaypoint(name);
    EXPECT_TRUE(this->Open().GarminUploadWaypoints(false, nullptr));
    this->gps.Pump();
    EXPECT_THAT(NamesOf(this->gps.data.waypoints), ElementsAre("ZAGA", "CAGA", "SDCCZ"));

    this->AddRoute("Čez žago", {"Col"});
    EXPECT_TRUE(this->link->GarminUploadRoutes(false, nullptr));
    this->gps.Pump();
    ASSERT_EQ(this->gps.data.routes.size(), 1u);
    EXPECT_EQ(this->gps.data.routes[0].name, "Cez zago");
}

TYPED_TEST(GarminTest, AnnouncesExactlyThePacketsOfTheRoutes) {
    this->frame.SetActiveGpsRoute(this->AddRoute("", {"A", "B", "C"}));
    this->AddRoute("NONE", {});
    this->AddRoute("ONE", {"D"});
    EXPECT_TRUE(this->Open().GarminUploadRoutes(true, &this->result));
    this->gps.Pump();
    GarminMessages heard = std::exchange(this->gps.heard, {});
    // The commands read the waypoints and the routes that the receiver holds.
    ASSERT_THAT(IdsOf(heard), ElementsAre(10, 10, 27, 29, 30, 98, 30, 98, 30, 12));
    heard.erase(heard.begin(), heard.begin() + 2);
    EXPECT_EQ(heard.front().data, Hex("0600"));
    EXPECT_EQ(heard.back().data, Hex("0700"));
    EXPECT_EQ(this->gps.data.routes.back().name, TypeParam::kUsb ? "A TO C" : "");
    EXPECT_EQ(this->status.stepsTaken, 6);

    EXPECT_TRUE(this->link->GarminUploadRoutes(false, nullptr));
    this->gps.Pump();
    EXPECT_EQ(this->gps.heard.front().data, Hex("0900"));
    EXPECT_EQ(this->gps.heard.size(), 11U);
}

// A receiver keeps one waypoint of each name and one route of each number. The map's "Summit
// Cairn", cut to the receiver's SUMMIT, replaced it, and the routes went out as 1 to n over the
// receiver's own.
TYPED_TEST(GarminTest, AnUploadReplacesNothingThatTheReceiverHoldsUnlessTheUserAgrees) {
    this->prefs.GPSSettings.MaxWaypointChars = 6;
    this->gps.longestName = 6;
    this->gps.NumberRoutes();
    const ReceiverData before = this->gps.data;
    ASSERT_EQ(before.waypoints[4].name, "SUMMIT");
    const auto pointsOf = [&](size_t route) {
        return NamesOf(this->gps.data.routes.at(route).points);
    };
    // Cut to six characters, the first two would be SUMMIT; the third is SUMMIT.
    this->AddRoute("Loop", {"Summit Cairn", "Summit Col", "Summit"});
    // Reading what the receiver holds is no import that a key could stop (over a serial port).
    this->input.pressAtCheck = 1;
    this->prompts.Expect("already holds a waypoint named SUMMIT.", Answer::No);
    this->host.answers = {{1}};
    this->prompts.Expect("already holds a route 1.", Answer::No);
    ASSERT_TRUE(this->Open().GarminGetCapabilities());
    EXPECT_TRUE(this->link->GarminUploadWaypoints(false, nullptr));
    EXPECT_TRUE(this->link->GarminUploadRoutes(false, nullptr));
    this->gps.Pump();

    EXPECT_THAT(
        NamesOf(this->gps.data.waypoints),
        ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT", "SUMM-1", "SUMM-2", "SUMM-3"));
    EXPECT_EQ(this->gps.data.waypoints[4].latitude, before.waypoints[4].latitude);
    ASSERT_EQ(this->host.asked.size(), 2u);
    EXPECT_EQ(this->host.asked[0].number, 3) << "the first free number";
    EXPECT_EQ(this->host.asked[1].number, 3);
    ASSERT_EQ(this->gps.data.routes.size(), 3u);
    EXPECT_EQ(pointsOf(0), NamesOf(before.routes[0].points));
    EXPECT_EQ(pointsOf(1), NamesOf(before.routes[1].points));
    EXPECT_EQ(this->gps.data.routes[2].name, "Loop");
    EXPECT_THAT(pointsOf(2), ElementsAre("SUMM-1", "SUMM-2", "SUMM-3"));

    // The same on a new link, which reads the receiver again; now the user lets it replace.
    this->Clear();
    ASSERT_TRUE(this->Open().GarminGetCapabilities());
    CKestWaypoint* moved = this->AddWaypoint("Summit", 5000);
    this->AddRoute("Back", {"Lake"})->AddWaypoint(moved);
    this->prompts.Expect("already holds waypoints named LAKE, SUMMIT.", Answer::Yes);
    this->host.answers = {{1}};
    this->prompts.Expect("already holds a route 1.", Answer::Yes);
    EXPECT_TRUE(this->link->GarminUploadRoutes(false, nullptr));
    this->gps.Pump();
    EXPECT_EQ(this->gps.data.waypoints.size(), 8u);
    EXPECT_EQ(this->gps.data.waypoints[4].name, "SUMMIT");
    EXPECT_NE(this->gps.data.waypoints[4].latitude, before.waypoints[4].latitude);
    EXPECT_EQ(this->gps.data.routes[0].name, "Back");
    EXPECT_THAT(pointsOf(0), ElementsAre("LAKE", "SUMMIT"));
    EXPECT_EQ(pointsOf(1), NamesOf(before.routes[1].points));
}

// Route headers D202 carry no number, and a receiver keeps one route of each name.
TYPED_TEST(GarminTest, AReceiverThatKeepsRoutesByNameKeepsItsOwnUnlessTheUserAgrees) {
    const ReceiverData before = this->gps.data;
    this->AddRoute("RIDGE", {"Col", "Tarn"});
    this->prompts.Expect("already holds a route named RIDGE.", Answer::No);
    EXPECT_TRUE(this->Open().GarminUploadRoutes(false, &this->result));
    this->gps.Pump();
    ASSERT_EQ(this->gps.data.routes.size(), 3u);
    EXPECT_EQ(NamesOf(this->gps.data.routes[1].points), NamesOf(before.routes[1].points));
    EXPECT_EQ(this->gps.data.routes[2].name, "RIDGE-1");
    // Before, the result did not say under which name the route went.
    EXPECT_EQ(this->result,
              "1 routes were successfully uploaded to Garmin.\n1 route went under a name of its "
              "own, which the GPS receiver needs: RIDGE as RIDGE-1.\n");
    this->result.clear();
    // Sent again on the same link, it goes where it went.
    EXPECT_TRUE(this->link->GarminUploadRoutes(false, nullptr));
    this->gps.Pump();
    EXPECT_EQ(this->gps.data.routes.size(), 3u);

    // A new link reads the receiver again, which holds the route as it was sent.
    EXPECT_TRUE(this->Open().GarminUploadRoutes(false, &this->result));
    this->gps.Pump();
    EXPECT_EQ(this->result, "1 route was on the GPS receiver already and was not sent again.\n");
    EXPECT_EQ(this->gps.data.routes.size(), 3u);
    // Changed, it is asked about.
    this->root.m_lstGpsRoutes[0]->AddWaypoint(this->AddWaypoint("Scree", 9000));
    this->prompts.Expect("already holds a route named RIDGE.", Answer::Yes);
    EXPECT_TRUE(this->Open().GarminUploadRoutes(false, nullptr));
    this->gps.Pump();
    ASSERT_EQ(this->gps.data.routes.size(), 3u);
    EXPECT_EQ(this->gps.data.routes[1].name, "RIDGE");
    EXPECT_THAT(NamesOf(this->gps.data.routes[1].points), ElementsAre("COL", "TARN", "SCREE"));
}

// A waypoint that the receiver held under its name at its place counted as held even when the
// user had edited it since: it was not sent again, and the receiver kept its old values.
TYPED_TEST(GarminTest, AWaypointEditedSinceItWasReadGoesAgainUnderItsName) {
    const struct {
        const char* edit;
        std::function<void(CKestWaypoint&)> change;
        std::function<void(ReceiverPoint&)> held;
    } cases[] = {
        {"elevation",
         [](CKestWaypoint& lake) { lake.m_nElevation = CKestWaypoint::FeetToCentimetres(7000); },
         [](ReceiverPoint& lake) { lake.metres = 7000 * 0.3048006; }},
        {"comment", [](CKestWaypoint& lake) { lake.m_strComment = "ICE TILL JUNE"; },
         [](ReceiverPoint& lake) { lake.comment = "ICE TILL JUNE"; }},
        {"symbol",
         [](CKestWaypoint& lake) {
             lake.m_pSymbolStyle = CopyOf(CKestSymbolStyle({}, {}, 0, "Campsite"));
         },
         [](ReceiverPoint& lake) { lake.symbol = 151; }},
        {"nothing", [](CKestWaypoint&) {}, [](ReceiverPoint&) {}},
    };
    // The receiver is full, and a waypoint that goes again takes no new place: no question.
    this->prefs.GPSSettings.MaxWaypoints = 5;
    for (const auto& each : cases) {
        this->gps.data = SampleReceiverData();
        this->Clear();
        ASSERT_TRUE(this->Open().GarminDownloadWaypoints(nullptr));
        each.change(*this->doc.FindWaypoint("LAKE"));
        ReceiverPoints expected = this->gps.data.waypoints;
        each.held(expected[2]);
        const bool edited = std::string_view(each.edit) != "nothing";
        this->gps.heard.clear();
        this->result.clear();
        EXPECT_TRUE(this->Open().GarminUploadWaypoints(false, &this->result)) << each.edit;
        this->gps.Pump();

        const ReceiverPoints& held = this->gps.data.waypoints;
        ASSERT_THAT(NamesOf(held), ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"))
            << each.edit;
        for (size_t i = 0; i < held.size(); ++i) {
            // The map keeps what it read in whole feet, which the receiver takes with the rest.
            EXPECT_NEAR(held[i].metres.value_or(-1), expected[i].metres.value_or(-1), 0.16)
                << each.edit << " " << held[i].name;
            EXPECT_EQ(held[i].comment, expected[i].comment) << each.edit << " " << held[i].name;
            EXPECT_EQ(held[i].symbol, expected[i].symbol) << each.edit << " " << held[i].name;
        }
        const auto sent = std::ranges::count(IdsOf(this->gps.heard), 35);
        EXPECT_EQ(sent, edited ? 1 : 0) << each.edit;
        EXPECT_EQ(this->result.toStdString(),
                  edited
                      ? "1 of 1 waypoints were successfully uploaded to Garmin.\n"
                        "4 waypoints were on the GPS receiver already and were not sent again.\n"
                        "1 waypoint was on the GPS receiver with other details and was sent "
                        "again with the map's.\n"
                      : "5 waypoints were on the GPS receiver already and were not sent again.\n")
            << each.edit;
    }
}

// A route point of a file on the spot of the receiver's LAKE, with no elevation, comment or
// symbol, counted as held with other details: it went again, and the receiver's LAKE lost its
// elevation and comment, as it did through a route of the point. It has nothing to give the
// receiver's copy, which keeps its own.
TYPED_TEST(GarminTest, AMapWaypointWithNothingToGiveLeavesTheReceiversDetailsAlone) {
    const ReceiverPoint lake = this->gps.data.waypoints[2];
    ASSERT_EQ(lake.name, "LAKE");
    CKestWaypoint* point = this->doc.AddWaypoint(
        "LAKE", *PointFromDegrees(lake.latitude, lake.longitude), kNoElevation, kNoTime, "", true);
    this->doc.AddGpsRoute("Loop")->AddWaypoint(point);
    EXPECT_TRUE(this->Open().GarminUploadWaypoints(false, &this->result));
    this->gps.Pump();
    EXPECT_EQ(this->result.toStdString(),
              "1 waypoint was on the GPS receiver already and was not sent again.\n");
    EXPECT_EQ(std::ranges::count(IdsOf(this->gps.heard), 35), 0);
    // The receiver keeps a route's points among its waypoints: the route gives it its own LAKE.
    EXPECT_TRUE(this->Open().GarminUploadRoutes(false, nullptr));
    this->gps.Pump();
    ASSERT_THAT(NamesOf(this->gps.data.waypoints),
                ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"));
    const ReceiverPoint& held = this->gps.data.waypoints[2];
    // In whole feet, as the map keeps what it read.
    EXPECT_NEAR(held.metres.value_or(-1), lake.metres.value_or(-1), 0.16);
    EXPECT_EQ(held.comment, "GOOD WATER");
    EXPECT_EQ(held.symbol, lake.symbol);
}

// A model that takes small letters sent a hand-made Summit, on the spot of the receiver's SUMMIT
// and with other details, again as Summit: the receiver, which keeps a waypoint of each spelling,
// then held both at one place, the old values under SUMMIT, while the result said that its copy
// had taken the map's. It goes under the receiver's spelling, and is held the next time.
TYPED_TEST(GarminTest, AWaypointHeldInOtherLettersGoesAgainAsTheReceiverSpellsIt) {
    this->prefs.GPSSettings.AcceptedChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";
    const ReceiverPoint summit = this->gps.data.waypoints[4];
    ASSERT_EQ(summit.name, "SUMMIT");
    this->doc.AddWaypoint("Summit", *PointFromDegrees(summit.latitude, summit.longitude), 8800, 0,
                          "Cairn", true);
    for (const char* said :
         {"1 of 1 waypoints were successfully uploaded to Garmin.\n"
          "1 waypoint was on the GPS receiver with other details and was sent again with the "
          "map's.\n",
          "1 waypoint was on the GPS receiver already and was not sent again.\n"}) {
        this->result.clear();
        EXPECT_TRUE(this->Open().GarminUploadWaypoints(false, &this->result));
        this->gps.Pump();
        EXPECT_EQ(this->result.toStdString(), said);
        const ReceiverPoints& held = this->gps.data.waypoints;
        ASSERT_THAT(NamesOf(held), ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"));
        EXPECT_EQ(held[4].comment, "Cairn");
        EXPECT_NEAR(held[4].metres.value_or(0), 8800 * 0.3048006, 0.2);
    }
}

// The question before a waypoint replaces one of the receiver's named the map's spelling, "Lake",
// though the receiver, which compares names in any letter case, holds LAKE.
TYPED_TEST(GarminTest, TheQuestionBeforeAReplaceNamesTheWaypointAsTheReceiverSpellsIt) {
    this->prefs.GPSSettings.AcceptedChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";
    this->AddWaypoint("Lake", 40000);
    this->prompts.Expect("already holds a waypoint named LAKE.\n\nDo you want the map's",
                         Answer::No);
    EXPECT_TRUE(this->Open().GarminUploadWaypoints(false, nullptr));
    this->gps.Pump();
    EXPECT_THAT(NamesOf(this->gps.data.waypoints),
                ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT", "Lake-1"));
}

// Yes to that question sent the map's Lake as Lake, and the receiver, which keeps a waypoint of
// each spelling, held its old LAKE beside it: nothing was replaced. The map's waypoint goes under
// the receiver's spelling, so that it takes the place of the receiver's, and the result says so.
TYPED_TEST(GarminTest, AReplacedWaypointInOtherLettersGoesUnderTheReceiversSpelling) {
    this->prefs.GPSSettings.AcceptedChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 -";
    this->doc.AddWaypoint("Lake", *PointFromDegrees(37.7536, -119.53), 6923, 0, "north bay", true);
    this->prompts.Expect("Your GPS receiver already holds a waypoint named LAKE.\n", Answer::Yes);
    EXPECT_TRUE(this->Open().GarminUploadWaypoints(false, &this->result));
    this->gps.Pump();
    EXPECT_EQ(this->result,
              "1 of 1 waypoints were successfully uploaded to Garmin.\n1 waypoint went under a "
              "name of its own, which the GPS receiver needs: Lake as LAKE.\n");
    const ReceiverPoints& held = this->gps.data.waypoints;
    ASSERT_THAT(NamesOf(held), ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"));
    EXPECT_EQ(held[2].comment, "north bay");
    EXPECT_NEAR(held[2].latitude, 37.7536, 1e-6);
}

// A route through a waypoint edited since the receiver got it arrives once, whole, through that
// waypoint under its name, and the receiver holds the waypoint's new values. Where routes go
// alone, the route goes again for them, as the receiver's copy of it under its name or number,
// without a question: its points reach the receiver as its waypoints.
TYPED_TEST(GarminTest, ARouteThroughAnEditedWaypointGoesOnceThroughItsName) {
    const Bytes protocols = this->gps.protocols;
    for (const bool numbered : {false, true}) {
        for (const bool withWaypoints : {true, false}) {
            const std::string form = std::string(numbered ? "numbered" : "named") +
                                     (withWaypoints ? " after waypoints" : " alone");
            this->gps.data = SampleReceiverData();
            this->gps.protocols = protocols;
            if (numbered) this->gps.NumberRoutes();
            this->Clear();
            ASSERT_TRUE(this->Open().GarminDownloadWaypoints(nullptr));
            ASSERT_TRUE(this->link->GarminDownloadRoutes(nullptr));
            this->doc.FindWaypoint("CAMP")->m_nElevation = CKestWaypoint::FeetToCentimetres(6500);
            // Only the protocol array tells the program that routes go by number.
            ASSERT_TRUE(this->Open().GarminGetCapabilities());
            if (withWaypoints) {
                EXPECT_TRUE(this->link->GarminUploadWaypoints(false, nullptr)) << form;
            }
            this->gps.heard.clear();
            this->result.clear();
            EXPECT_TRUE(this->link->GarminUploadRoutes(false, &this->result)) << form;
            this->gps.Pump();

            const ReceiverData& held = this->gps.data;
            EXPECT_THAT(NamesOf(held.waypoints),
                        ElementsAre("TRAILHEAD", "CAMP", "LAKE", "PASS", "SUMMIT"))
                << form;
            ASSERT_EQ(held.routes.size(), 2u) << form;
            EXPECT_EQ(held.routes[0].name, "ASCENT") << form;
            EXPECT_THAT(NamesOf(held.routes[0].points), ElementsAre("TRAILHEAD", "CAMP", "LAKE"))
                << form;
            EXPECT_NEAR(held.waypoints[1].metres.value_or(0), 6500 * 0.3048006, 0.01) << form;
            EXPECT_EQ(std::ranges::count(IdsOf(this->gps.heard), 29), withWaypoints ? 0 : 1)
                << form;
            EXPECT_EQ(
                this->result.toStdString(),
                withWaypoints
                    ? "2 routes were on the GPS receiver already and were not sent again.\n"
                    : "1 routes were successfully uploaded to Garmin.\n1 route was on the GPS "
                      "receiver already and was not sent again.\n")
                << form;
        }
    }
}

TYPED_TEST(GarminTest, OnlyOverUsbATrackHeaderSplitsTracksAndEmptyIsNoName) {
    this->gps.data.tracks = {MakeReceiverTrack(3), MakeReceiverTrack(3)};
    this->gps.data.routes = {{"Empty 2", {}}};
    EXPECT_TRUE(this->Open().GarminDownloadTracks(nullptr, false, true));
    EXPECT_TRUE(this->link->GarminDownloadRoutes(nullptr));
    EXPECT_EQ(this->Tracks(), TypeParam::kUsb ? std::vector({3, 3}) : std::vector({6}));
    EXPECT_THAT(this->Routes(), ElementsAre(TypeParam::kUsb ? ":" : "Empty 2:"));
}

TYPED_TEST(GarminTest, OnlyOverUsbARecordThatCannotBeUsedFailsTheDownload) {
    this->gps.data.waypoints[0].latitude = 91;
    EXPECT_EQ(this->Open().GarminDownloadWaypoints(&this->result), !TypeParam::kUsb);
    EXPECT_EQ(this->result, "4 of 5 waypoints were successfully imported.\n");
}

TYPED_TEST(GarminTest, OnlyOverUsbAnyD300MarkBeginsATrack) {
    this->prefs.GPSSettings.ProtocolCode = 100201100;
    this->prefs.GPSImport.TrackGapsGarminStyle = 1;
    for (const std::string mark : {"01", "00", "02", "00"}) {
        this->gps.script[6].push_back({34, Hex("00000020 000000C0 00000000" + mark)});
    }
    EXPECT_TRUE(this->Open().GarminDownloadTracks(nullptr, false, true));
    EXPECT_EQ(this->WaypointNames().size(), TypeParam::kUsb ? 2 : 1);
}

using GarminSerialTest = GarminTest<GarminSerialReceiver>;

TEST_F(GarminSerialTest, ADamagedRecordIsAskedForAgainThreeTimes) {
    gps.data.waypoints.resize(1);
    gps.faults.damaged = {2};
    EXPECT_TRUE(Open().GarminDownloadWaypoints(nullptr));
    EXPECT_EQ(gps.heardBytes, Hex("10 0A 02 07 00 ED 10 03  10 06 02 23 00 D5 10 03"
                                  "10 15 02 23 00 C6 10 03  10 06 02 23 00 D5 10 03"));
    EXPECT_THAT(WaypointNames(), ElementsAre("TRAILHEAD"));

    gps.framesSent = 0;
    gps.faults.damaged = {2, 3, 4};
    EXPECT_TRUE(link->GarminDownloadWaypoints(nullptr));
    gps.framesSent = 0;
    gps.faults.damaged = {2, 3, 4, 5};
    EXPECT_FALSE(link->GarminDownloadWaypoints(nullptr));
}

TEST_F(GarminSerialTest, CancelKeepsWhatHasArrived) {
    input.pressAtCheck = 2;
    prompts.Expect("Import has not been completed. Continue?", Answer::Cancel);
    EXPECT_FALSE(Open().GarminDownloadWaypoints(&result));
    EXPECT_EQ(result, "2 of 5 waypoints were successfully imported.\n");
}

TEST_F(GarminSerialTest, AFailedRouteUploadCountsTheRoutesSent) {
    AddRoute("ONE", {"A", "B"});
    AddRoute("TWO", {"C", "D"});
    gps.data = {};
    // Three frames for each read of what the receiver holds, six that take the first route and
    // the second's header.
    gps.faults.silentAfter = 12;
    EXPECT_FALSE(Open().GarminUploadRoutes(false, &result));
    EXPECT_EQ(result, "1 routes were successfully uploaded to Garmin.\n");
}

TEST_F(GarminSerialTest, AReceiverInNad27HasItsPositionsShiftedBothWays) {
    // Every node moves a point 0.001 degree north.
    folder.Write("AK_SHFT.KSP", Bytes(162'578));
    folder.Write("HI_SHFT.KSP", Bytes(112'962));
    Bytes grid;
    while (grid.size() < 3240) grid.insert(grid.end(), {210, 110});
    folder.Write("USA_SHFT.KSP", grid);
    CDatumShifter shifter(app.GetDataPath());
    ASSERT_TRUE(shifter.LoadGrids());
    const GeoContext context(shifter, GetMagDeclination());

    gps.data.waypoints.resize(1);
    CGeoPoint position;
    EXPECT_TRUE(Open(false).GarminGetPosition(position));
    EXPECT_THAT(position, IsAt(37.751, -119.55));
    EXPECT_TRUE(link->GarminDownloadWaypoints(nullptr));
    EXPECT_THAT(root.m_lstWaypoints[0]->GetPosition(), IsAt(37.731, -119.56));
    // Shifted back, it is the receiver's own waypoint, which need not go again.
    QString result;
    EXPECT_TRUE(link->GarminUploadWaypoints(false, &result));
    EXPECT_THAT(result.toStdString(), HasSubstr("1 waypoint was on the GPS receiver already"));
    gps.data.waypoints.clear();
    EXPECT_TRUE(Open(false).GarminUploadWaypoints(false, nullptr));
    ASSERT_EQ(gps.data.waypoints.size(), 1u);
    EXPECT_NEAR(gps.data.waypoints[0].latitude, 37.73, 1e-5);
}

using GarminUsbTest = GarminTest<GarminUsbReceiver>;

TEST_F(GarminUsbTest, OnlyAFullUsbPacketIsFollowedByAnEmptyWrite) {
    // A D105 record has 11 bytes and the name.
    prefs.GPSSettings.ProtocolCode = 105202105;
    prefs.GPSSettings.MaxWaypointChars = 41;
    AddWaypoint(QString(41, 'A'));
    AddWaypoint(QString(40, 'B'));
    EXPECT_TRUE(Open().GarminUploadWaypoints(false, nullptr));
    gps.Pump();
    // After the session's start and the read of what the receiver holds.
    EXPECT_THAT(gps.transferSizes, ElementsAre(12, 14, 14, 64, 0, 63, 14));
}

TEST_F(GarminUsbTest, CopesWithReceiversThatLeaveOutAnnouncementsOrEmptyPackets) {
    // With the header, these records fill exactly two USB packets.
    gps.data.waypoints.assign(100, {std::string(62, 'N')});
    gps.announcesBulk = false;
    Open();
    for (const bool endsFullPackets : {true, false}) {
        gps.endsFullPackets = endsFullPackets;
        EXPECT_TRUE(link->GarminDownloadWaypoints(nullptr));
        EXPECT_EQ(status.stepCount, 16);
    }
    EXPECT_EQ(input.checks, 0);
}

TEST_F(GarminUsbTest, AnEndlessStreamEnds) {
    Open();
    // A packet too large to be true, one of the USB layer, a route link, and a start of a header
    // that is never followed by the rest of it.
    for (const char* packet : {"14000000 23000000 FFFFFFFF", "00000000 06000000 00000000",
                               "14000000 62000000 00000000", "14000000"}) {
        gps.faults = {.silentAfter = gps.framesSent + 2, .chatter = Hex(packet)};
        EXPECT_FALSE(link->GarminDownloadRoutes(nullptr)) << packet;
    }
}

TEST_F(GarminUsbTest, AStrayStartThatAnnouncesTooMuchIsPassedOver) {
    // A header that announces 8 KB more than its transfer holds would otherwise swallow the
    // records that follow it until the time runs out.
    Open();
    gps.faults.stray = Hex("14000000 23000000 00200000");
    EXPECT_TRUE(link->GarminDownloadWaypoints(&result));
    EXPECT_THAT(WaypointNames(), testing::SizeIs(gps.data.waypoints.size()));
}

TEST_F(GarminUsbTest, PacketsAreLogged) {
    SetGpsLogEnabled(true);
    int64_t time = 0;
    EXPECT_TRUE(Open().GarminGetTime(time));
    link.reset();
    SetGpsLogEnabled(false);
    const std::string log = ReadText(GpsLogPath());
    EXPECT_THAT(log, HasSubstr(" KEST said:\n  OUT PACKET    type:20 id:10 size:2\n"
                               "                data:05 00 \n                text:      \n"));
    EXPECT_THAT(log, HasSubstr("Garmin Protocol for Tracks: 301\n"));
}

TEST_F(GarminUsbTest, WithoutASessionItLooksForADrive) {
    gps.faults.silentAfter = 0;
    CGpsUSBLink usb;
    EXPECT_FALSE(usb.OpenLink());

    const TempFolder drive;
    MakeGarminDrive(drive.Root());
    settings.AddRemovableDrive(drive.Root());
    ASSERT_TRUE(usb.OpenLink());
    EXPECT_EQ(usb.GetGarminDrive()->description, "Trailmate 60");
    EXPECT_FALSE(usb.GarminGetCapabilities());

    const auto describe = [&](const std::string& location, const std::string& kind = "gpsdata") {
        const auto file = [&](const char* direction) {
            return "<File><TransferDirection>" + std::string(direction) +
                   "</TransferDirection><Location>" + location + "</Location></File>";
        };
        drive.Write("Garmin/GarminDevice.xml", "<Device><MassStorageMode><DataType><Name>" + kind +
                                                   "</Name>" + file("InputToUnit") +
                                                   file("outputfromunit") +
                                                   "</DataType></MassStorageMode></Device>");
        EXPECT_TRUE(usb.OpenLink());
        const GarminDrive found = usb.GetGarminDrive().value();
        EXPECT_EQ(found.description, "GPS device");
        return found.toUnit.lexically_relative(drive.Root()).native() + ' ' +
               found.fromUnit.lexically_relative(drive.Root()).native();
    };
    const std::string defaults = "Garmin/GPX/KEST.gpx Garmin/GPX/Current/Current.gpx";
    std::filesystem::create_directory_symlink(folder.Root(), drive / "Link");
    EXPECT_EQ(describe("<Path>GARMIN\\Data</Path>"),
              "Garmin/Data/KEST.gpx Garmin/Data/Current.gpx");
    EXPECT_EQ(describe("<Path>A</Path><BaseName>../../x</BaseName>"),
              "A/KEST.gpx Garmin/GPX/Current/Current.gpx");
    for (const char* outside : {"..\\up", "/etc", "Link", "<unclosed>"}) {
        EXPECT_EQ(describe("<Path>" + std::string(outside) + "</Path>"), defaults) << outside;
    }
    // The folders of another kind of data are not those of the GPX files.
    EXPECT_EQ(describe("<Path>Garmin/Activities</Path>", "FitnessHistory"), defaults);
}

}  // namespace
}  // namespace kest::test
