// "Export Now..." and "Import Now..." in the real window, through every library down to the
// simulated handheld.

#include <gmock/gmock.h>

#include <QApplication>

#include "document/objects/kest_gps_route.h"
#include "document/objects/kest_waypoint.h"
#include "document/styles/kest_style_table.h"
#include "document/styles/kest_symbol_style.h"
#include "gps/zephra/zephra_driver.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/services/status.h"
#include "shell/printing/print_feature.h"
#include "shell/zephra/zephra_feature.h"
#include "support/application/application_fixture.h"
#include "support/handheld/simulated_handheld.h"
#include "support/handheld_database/handheld_objects.h"
#include "support/raster_map/raster_map_reader.h"
#include "support/settable_clock.h"

namespace kest {
namespace {

const CGeoPoint kLake = CGeoPoint::FromDegrees(-95.51, 37.012);

class ZephraTest : public test::ApplicationTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start({}, [](CKestPrefs& prefs) {
            prefs.GPSSettings.Receiver = "Halvoren";
            prefs.GPSSettings.ProtocolCode = 100;
            prefs.PrintSettings.FullPage = 0;
        }));
        ShowSheet();
    }

    /// Clicks "Import Now..." and expects its closing message to be `text`, whole.
    void ImportNowSays(const QString& text) {
        prompts.Expect(text);
        Sheet().Click(kIdZephraImportNow);
        EXPECT_EQ(prompts.Messages().back().text, text);
    }

    static void ShowSheet() {
        GoTo(-95.51, 37.012, 5);
        Run(kIdExportToClipboard);
        Frame().FindFeature<CPrintFeature>()->GetSheet().SetArea(
            CGeoRect::FromDegrees(-95.52, 37.02, -95.505, 37.005));
    }

    static test::DialogDriver Sheet() {
        return test::DialogDriver(*Frame().Panes().GetPrintSheet());
    }

    static void ExportMapNamed(const QString& name) {
        Sheet().Type(kIdZephraMapName, name);
        Sheet().Click(kIdZephraExportNow);
    }

    test::SettableClock clock;
    std::optional<test::SimulatedHandheld> handheld{std::in_place};
};

TEST_F(ZephraTest, ObjectsAndAMapGoToTheHandheldAndTheObjectsComeBack) {
    prompts.Expect("no data in the Zephra to import");
    Sheet().Click(kIdZephraImportNow);

    CKestGpsRoute* route = Doc().AddGpsRoute("LOOP");
    route->AddWaypoint(Doc().AddWaypoint("CAMP", CGeoPoint::FromDegrees(-95.5, 37), 900));
    route->AddWaypoint(Doc().AddWaypoint("PASS", CGeoPoint::FromDegrees(-95.49, 37.01), 1800));
    // The handheld calls it "Camping".
    Doc().FindWaypoint("CAMP")->m_pSymbolStyle = GetStyleTable().NamedSymbolStyle("Campsite");
    Doc().AddWaypoint("SPRING", CGeoPoint::FromDegrees(-95.48, 37.02), 1200);
    create_directories(handheld->MapFolder());
    prompts.Expect("Your map was successfully transferred.");
    ExportMapNamed("Mt. Trail");
    test::SaveScreenshot(Frame(), "zephra_sheet");
    EXPECT_EQ(prompts.Messages().back().caption, "Transfer to Zephra Completed");
    EXPECT_FALSE(exists(UserDataFolder() / "zephra/Mt. Trail.ksq"));

    const test::RasterMap map(test::ReadFile(handheld->MapFolder() / "Mt. Trail.rmp"));
    const Rgba water = map.Layer(map.names.at(1).substr(0, map.names[1].find('.')))
                           .ColorAt(kLake.GetLongitude(), kLake.GetLatitude());
    EXPECT_GT(BlueOf(water), RedOf(water) + 30);

    Doc().DeleteContents();
    Sheet().Check(kIdZephraImportTracks, false);
    // It named tracks where none came, and no counts. Then it counted the waypoint that the
    // handheld gives on its own, but not the two that it gives only as the route's points.
    prompts.Expect(
        "1 waypoint and 1 route were successfully imported from the Zephra. 2 new waypoints are "
        "points of the route.");
    Sheet().Click(kIdZephraImportNow);
    EXPECT_EQ(Doc().m_rootGroup.m_lstWaypoints.size(), 3u);
    ASSERT_TRUE(Doc().FindGpsRoute("LOOP"));
    EXPECT_EQ(Doc().FindGpsRoute("LOOP")->GetWaypoints().back()->GetName(), "PASS");
    const CKestWaypoint* camp = Doc().FindWaypoint("CAMP");
    ASSERT_TRUE(camp && camp->m_pSymbolStyle);
    EXPECT_EQ(camp->m_pSymbolStyle->m_strName, "Campsite");

    // Read again, they said only that they were imported, though the map gained none of them.
    const QString again =
        "1 waypoint and 1 route were successfully imported from the Zephra. 1 of the waypoints and "
        "1 of the routes were on the map already.";
    ImportNowSays(again);
    EXPECT_EQ(Doc().m_rootGroup.m_lstWaypoints.size(), 3u);
    EXPECT_EQ(Doc().m_rootGroup.m_lstGpsRoutes.size(), 1u);

    // Read for its waypoints alone, it gave only SPRING, which no route holds.
    Doc().DeleteContents();
    Sheet().Check(kIdZephraImportRoutes, false);
    const QString waypoints = "3 waypoints were successfully imported from the Zephra.";
    ImportNowSays(waypoints);
    EXPECT_EQ(Doc().m_rootGroup.m_lstWaypoints.size(), 3u);
    EXPECT_TRUE(Doc().m_rootGroup.m_lstGpsRoutes.empty());
}

// Tracks that lie outside the map region vanished while the message said they were imported, and
// where nothing else came, that the handheld held nothing.
TEST_F(ZephraTest, WhatTheImportDoesNotPutOnTheMapIsCountedWithItsReason) {
    const auto send = [&](const std::string& tracks) {
        const Path file = UserDataFolder() / "sent.gpx";
        test::WriteFile(file, AsBytes("<gpx>" + tracks + "</gpx>"));
        ASSERT_GE(ZephraExportGPX(file), 0) << ZephraGetLastError().toStdString();
    };
    const auto track = [](const char* name, double latitude, double longitude) {
        std::string points;
        for (const double step : {0.0, 0.001, 0.002}) {
            points += "<trkpt lat='" + std::to_string(latitude + step) + "' lon='" +
                      std::to_string(longitude) + "'/>";
        }
        return std::string("<trk><name>") + name + "</name><trkseg>" + points + "</trkseg></trk>";
    };
    Sheet().Check(kIdZephraImportWaypoints, false);
    Sheet().Check(kIdZephraImportRoutes, false);
    Sheet().Check(kIdZephraImportTracks, true);

    send(track("Bled", 46.37, 14.11));
    prompts.Expect("Nothing from the Zephra");
    Sheet().Click(kIdZephraImportNow);
    EXPECT_EQ(prompts.Messages().back().text,
              "Nothing from the Zephra was put on the map.\n\n"
              "1 track lies outside the map region; a waypoint marks its start.");

    Doc().DeleteContents();
    send(track("Lake", 37.0, -95.5));
    prompts.Expect("1 track was successfully imported");
    Sheet().Click(kIdZephraImportNow);
    EXPECT_EQ(prompts.Messages().back().text,
              "1 track was successfully imported from the Zephra.\n\n"
              "1 track lies outside the map region; a waypoint marks its start.");
    EXPECT_EQ(Doc().m_rootGroup.m_lstRoutes.size(), 1u);
}

// The handheld keeps no time for a point of interest of its own and writes the moment of the
// read in its place, with its maker's name as the symbol; the map took both as the point's.
TEST_F(ZephraTest, APointOfInterestArrivesWithoutTheTimeAndSymbolOfTheRead) {
    prompts.Expect("no data in the Zephra to import");
    Sheet().Click(kIdZephraImportNow);
    handheld->Settle();
    test::AddPointOfInterest(handheld->VolumeFile().parent_path(), u"Visitor Centre", 37.01, -95.5);
    const QString arrived = "1 waypoint was successfully imported from the Zephra.";
    ImportNowSays(arrived);
    const CKestWaypoint* centre = Doc().FindWaypoint("Visitor Centre");
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->m_tTime, kNoTime);
    EXPECT_FALSE(centre->m_pSymbolStyle);
}

// A file that the handheld refused gave only a code, and one waypoint outside the world refused
// the whole file.
TEST_F(ZephraTest, TheHandheldSaysWhatItLeftOutAndWhyItRefusedAFile) {
    const Path file = UserDataFolder() / "sent.gpx";
    test::WriteFile(file, AsBytes("<gpx><wpt lat='1' lon='-185'><name>West</name></wpt>"
                                  "<wpt lat='37' lon='-95.5'><name>Lake</name></wpt></gpx>"));
    ASSERT_EQ(ZephraExportGPX(file), 0) << ZephraGetLastError().toStdString();
    EXPECT_EQ(ZephraGetSendOutcome().notes,
              "Waypoint \"West\" at lat=\"1\" lon=\"-185\" was left out: its position lies outside "
              "the world.");

    test::WriteFile(file, AsBytes("<gpx><wpt lat='1'><name>Camp</name></wpt></gpx>"));
    EXPECT_EQ(ZephraExportGPX(file), -2);
    EXPECT_THAT(ZephraGetLastError().toStdString(),
                testing::EndsWith("The Zephra gave this reason:\nEmpty coordinate.\nLineNumber:0 "
                                  "Position:18 Line:'<gpx><wpt lat='1'>'."));
    EXPECT_EQ(ZephraGetSendOutcome().notes, "");
}

// Of routes named Loop, Loop and two without a name, two came back, and the export said it had
// sent them all.
TEST_F(ZephraTest, RoutesThatShareANameOrHaveNoneAllArriveAndTheRenamingsAreTold) {
    for (const char* name : {"Loop", "Loop", "", ""}) {
        Doc().AddGpsRoute(name)->AddWaypoint(
            Doc().AddWaypoint("CAMP", CGeoPoint::FromDegrees(-95.5, 37), 900));
    }
    Sheet().Check(kIdZephraExportMap, false);
    prompts.Expect("Your waypoints and routes were successfully transferred.");
    Sheet().Click(kIdZephraExportNow);
    EXPECT_EQ(
        prompts.Messages().back().text,
        "Your waypoints and routes were successfully transferred.\n\n"
        "Route \"Loop\" is stored as \"Loop-1\", for the file has another route of that name.\n"
        "Route \"CAMP TO CAMP\" is stored as \"CAMP TO CAMP-1\", for the file has another route "
        "of that name.");
    // Before, the second of a name was numbered past what the handheld held, so that each send
    // of the same map stored it again, as "Loop-2", "Loop-3"...
    for (int again = 0; again < 2; ++again) {
        prompts.Expect("Route \"Loop-1\" was not stored: the handheld has one of that name");
        Sheet().Click(kIdZephraExportNow);
        EXPECT_FALSE(prompts.Messages().back().text.contains("is stored as"));
    }

    Doc().DeleteContents();
    prompts.Expect("successfully imported from the Zephra");
    Sheet().Click(kIdZephraImportNow);
    QStringList names;
    for (const CKestGpsRoute* route : Doc().m_rootGroup.m_lstGpsRoutes) names << route->m_strName;
    // Those without a name went under the names that the map shows for them.
    EXPECT_EQ(names.join(' '), "Loop Loop-1 CAMP TO CAMP CAMP TO CAMP-1");
}

// The handheld's CAMP came into a map that has a CAMP of its own elsewhere under the name that
// the user gave it at the clash question. Before, every "Import Now..." asked for a name once more
// and gave the map another copy of it.
TEST_F(ZephraTest, AWaypointNamedOtherwiseOnTheMapIsKnownAsTheHandheldsOwn) {
    const CGeoPoint camp = CGeoPoint::FromDegrees(-95.5, 37);
    Doc().AddWaypoint("CAMP", camp, 900);
    Sheet().Check(kIdZephraExportMap, false);
    prompts.Expect("Your waypoints and routes were successfully transferred.");
    Sheet().Click(kIdZephraExportNow);
    Doc().DeleteContents();
    Doc().AddWaypoint("CAMP", CGeoPoint::FromDegrees(-95.48, 37.02), 900);
    constexpr int kIdSuggest = 1041;
    prompts.ExpectDialog(test::Drive([](test::DialogDriver& dialog) {
        dialog.Click(kIdSuggest);
        dialog.Ok();
    }));
    prompts.Expect("1 waypoint was successfully imported from the Zephra.");
    Sheet().Click(kIdZephraImportNow);
    const CWaypointList& waypoints = Doc().m_rootGroup.m_lstWaypoints;
    ASSERT_EQ(waypoints.size(), 2u);
    EXPECT_EQ(waypoints[1]->GetName(), "001");
    const QString again =
        "1 waypoint was successfully imported from the Zephra. 1 of the waypoints was on the map "
        "already.";
    ImportNowSays(again);
    ASSERT_EQ(waypoints.size(), 2u);
    EXPECT_EQ(waypoints[1]->GetName(), "001");
    EXPECT_EQ(waypoints[1]->GetPosition(), camp);
}

// An export of objects that the handheld held already, which it keeps, told of success although
// none was stored, and named "Čaga vrh" as "?aga vrh".
TEST_F(ZephraTest, AnExportSaysWhatTheHandheldStoredAndNamesWhatItKeptInItsOwnLetters) {
    CKestGpsRoute* route = Doc().AddGpsRoute("Ridge");
    route->AddWaypoint(Doc().AddWaypoint("Čaga vrh", CGeoPoint::FromDegrees(-95.5, 37), 900));
    route->AddWaypoint(Doc().AddWaypoint("PASS", CGeoPoint::FromDegrees(-95.49, 37.01), 1800));
    Sheet().Check(kIdZephraExportMap, false);
    prompts.Expect("Your waypoints and routes were successfully transferred.");
    Sheet().Click(kIdZephraExportNow);
    EXPECT_EQ(prompts.Messages().back().text,
              "Your waypoints and routes were successfully transferred.");

    const QString kept =
        "Route \"Ridge\" was not stored: the handheld has one of that name, which it keeps.\n"
        "2 waypoints were not stored, for the handheld has one of the same name, which it keeps: "
        "\"Čaga vrh\", \"PASS\".";
    Sheet().Check(kIdZephraExportMap, true);
    create_directories(handheld->MapFolder());
    prompts.Expect("Your map was successfully transferred.");
    ExportMapNamed("TRAIL");
    EXPECT_EQ(prompts.Messages().back().text,
              "Your map was successfully transferred.\n\nTo view this map, click the 'Menu' button "
              "on your Zephra,\nchoose 'View > Maps', and select it from the map list.\n\n"
              "Nothing was stored on the Zephra.\n\n" +
                  kept);

    Doc().AddWaypoint("SPRING", CGeoPoint::FromDegrees(-95.48, 37.02), 1200);
    Sheet().Check(kIdZephraExportMap, false);
    prompts.Expect("Exported 1 waypoint to the Zephra.");
    Sheet().Click(kIdZephraExportNow);
    EXPECT_EQ(prompts.Messages().back().text, "Exported 1 waypoint to the Zephra.\n\n" + kept);
}

// The handheld keeps what it holds of a name, so a waypoint edited on the map since the last export
// does not take the place of its own. The export must say so, not that it was transferred, and the
// handheld must hold one of it still, as it was.
TEST_F(ZephraTest, AnEditedWaypointThatTheHandheldKeepsIsToldAsKeptAndNotCopied) {
    CKestWaypoint* camp = Doc().AddWaypoint("CAMP", CGeoPoint::FromDegrees(-95.5, 37), 900);
    Doc().AddGpsRoute("LOOP")->AddWaypoint(camp);
    Sheet().Check(kIdZephraExportMap, false);
    prompts.Expect("Your waypoints and routes were successfully transferred.");
    Sheet().Click(kIdZephraExportNow);
    const int32_t before = camp->m_nElevation;

    camp->m_nElevation = before + 3048;
    camp->m_strComment = "Spring below";
    const QString kept =
        "Nothing was stored on the Zephra.\n\n"
        "Route \"LOOP\" was not stored: the handheld has one of that name, which it keeps.\n"
        "1 waypoint was not stored, for the handheld has one of the same name, which it keeps: "
        "\"CAMP\".";
    prompts.Expect(kept);
    Sheet().Click(kIdZephraExportNow);
    EXPECT_EQ(prompts.Messages().back().text, kept);

    Doc().DeleteContents();
    ImportNowSays(
        "1 route was successfully imported from the Zephra. 1 new waypoint is a point "
        "of the route.");
    ASSERT_EQ(Doc().m_rootGroup.m_lstWaypoints.size(), 1u);
    const CKestWaypoint* held = Doc().FindWaypoint("CAMP");
    ASSERT_TRUE(held);
    // The handheld keeps whole metres.
    EXPECT_NEAR(held->m_nElevation, before, 100);
    EXPECT_EQ(held->m_strComment, "");
}

TEST_F(ZephraTest, AMapIsNeitherReplacedUnaskedNorSentWithoutRoom) {
    Sheet().Check(kIdZephraExportWaypoints, false);
    Sheet().Check(kIdZephraExportRoutes, false);
    create_directories(handheld->MapFolder());
    test::WriteFile(handheld->MapFolder() / "TRAIL.rmp", AsBytes("old"));
    prompts.Expect("A map named 'TRAIL' already exists", Answer::No);
    prompts.Expect("Map transfer was aborted.");
    ExportMapNamed("TRAIL");

    handheld->SetFreeSpace(0);
    prompts.Expect("already exists", Answer::Yes);
    prompts.Expect("Not enough space is available", Answer::No);
    ExportMapNamed("TRAIL");
    EXPECT_EQ(test::ReadText(handheld->MapFolder() / "TRAIL.rmp"), "old");
}

TEST_F(ZephraTest, AMapNeedsAHundredKilobytesToSpareAndSurvivesAnInterruptedExport) {
    Sheet().Check(kIdZephraExportWaypoints, false);
    Sheet().Check(kIdZephraExportRoutes, false);
    create_directories(handheld->MapFolder());
    const Path folder = UserDataFolder() / "zephra";
    create_directories(folder);
    test::WriteFile(folder / "bmp2bit.ics", AsBytes("left behind"));
    handheld->SetFreeSpace(0);
    prompts.Expect("Not enough space is available", Answer::No);
    ExportMapNamed("TRAIL");

    const uint64_t tooFewKilobytes = file_size(folder / "TRAIL.rmp") / 1000 + 100;
    handheld->SetFreeSpace(tooFewKilobytes * 1024);
    prompts.Expect("Not enough space is available", Answer::No);
    ExportMapNamed("TRAIL");
    EXPECT_FALSE(exists(handheld->MapFolder() / "TRAIL.rmp"));

    handheld->SetFreeSpace((tooFewKilobytes + 1) * 1024);
    prompts.Expect("Your map was successfully transferred.");
    ExportMapNamed("TRAIL");
}

TEST_F(ZephraTest, AFailedTransferIsReportedOnceAndLeavesOnlyTheLocalMap) {
    Sheet().Check(kIdZephraExportWaypoints, false);
    Sheet().Check(kIdZephraExportRoutes, false);
    handheld->RemoveCard();
    prompts.Expect("unable to determine the amount of available space", Answer::No);
    prompts.Expect("NOTE: If your Zephra has a slot for an SD card", Answer::No);
    ExportMapNamed("TRAIL");

    const CGeoRect shown = Map().GetCanvas().GetVisibleArea();
    prompts.Expect("unable to determine the amount of available space", Answer::Yes);
    prompts.Expect("Unable to transfer map to device", Answer::No);
    ExportMapNamed("TRAIL");
    EXPECT_EQ(prompts.Messages().back().caption, "Error Transferring Map - Check for Update?");
    EXPECT_FALSE(exists(handheld->Root() / "SDCard"));
    EXPECT_THAT(ListFolder(UserDataFolder() / "zephra"), testing::ElementsAre("TRAIL.rmp"));
    EXPECT_EQ(Map().GetCanvas().GetVisibleArea(), shown);
}

TEST_F(ZephraTest, RefusesBadNamesAndCoarseLevels) {
    for (const char* name : {"", "SEVENTEEN LETTERS", "../UP", "TRAIL*"}) {
        prompts.Expect("before exporting to the Zephra.");
        prompts.Expect("The following error was reported during map transfer", Answer::No);
        ExportMapNamed(name);
    }
    GoTo(-95.5, 37, 3);
    prompts.Expect("Please zoom to map level 4 or 5");
    ExportMapNamed("TRAIL");
}

TEST_F(ZephraTest, SaysWhenNoHandheldIsConnected) {
    handheld.reset();
    Sheet().Check(kIdZephraExportWaypoints, false);
    Sheet().Check(kIdZephraExportRoutes, false);
    const QString status = GetStatusMessage();
    prompts.Expect("Please connect your Zephra and try again.");
    ExportMapNamed("SIXTEEN LETTERS!");
    EXPECT_EQ(prompts.Messages().back().caption, "Zephra Not Connected");
    EXPECT_EQ(clock.Elapsed(), Milliseconds(3 * 100)) << "four tries, 100 ms apart";

    prompts.Expect("Please connect your Zephra and try again.");
    Sheet().Click(kIdZephraImportNow);
    EXPECT_EQ(GetStatusMessage(), status);

    // Without objects there is nothing to connect for.
    Sheet().Check(kIdZephraExportWaypoints, true);
    Sheet().Check(kIdZephraExportMap, false);
    prompts.Expect("there were no waypoints or routes in this .kso file");
    Sheet().Click(kIdZephraExportNow);
    EXPECT_FALSE(QApplication::overrideCursor());
}

// Mends an export that told of success when the handheld could not keep what it had been sent.
TEST_F(ZephraTest, ObjectsThatTheHandheldCannotKeepAreReportedWithTheReason) {
    Doc().AddWaypoint("CAMP", CGeoPoint::FromDegrees(-95.5, 37), 900);
    Sheet().Check(kIdZephraExportMap, false);
    handheld->Command("fail-unmount 1");
    prompts.Expect(
        "What was sent to the Zephra could not be saved on it.\n\n"
        "The device reported an input or output error.",
        Answer::No);
    Sheet().Click(kIdZephraExportNow);
    EXPECT_EQ(prompts.Messages().back().caption, "Error Transferring Map - Check for Update?");

    // This card failed only after its last writes, so the handheld has the waypoint after all.
    prompts.Expect(
        "Nothing was stored on the Zephra.\n\n1 waypoint was not stored, for the handheld has one "
        "of the same name, which it keeps: \"CAMP\".");
    Sheet().Click(kIdZephraExportNow);
}

TEST_F(ZephraTest, WorkInsideAnotherOperationShowsNoProgressAndDoesNotPause) {
    Doc().AddWaypoint("CAMP", CGeoPoint::FromDegrees(-95.5, 37), 900);
    Sheet().Check(kIdZephraExportMap, false);
    const auto exportTakes = [&](const char* result) {
        const Milliseconds start = clock.Elapsed();
        prompts.Expect(result);
        Sheet().Click(kIdZephraExportNow);
        return clock.Elapsed() - start;
    };
    const Milliseconds alone =
        exportTakes("Your waypoints and routes were successfully transferred.");
    const ScopedProgress outer("Printing", 10);
    // The handheld keeps the CAMP of the first export.
    EXPECT_EQ(alone - exportTakes("Nothing was stored on the Zephra."), Milliseconds(2 * 250));
    EXPECT_EQ(GetStatusMessage(), "Printing");
}

}  // namespace
}  // namespace kest
