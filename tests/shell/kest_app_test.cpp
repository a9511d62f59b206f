/*
 * Checks the life of the application object: what a start reads, what an exit saves, and how files
 * named on the command line are opened, imported or refused. `Start` and `Quit` are called several
 * times within a test, with the preferences and data folder lasting from one session to the next.
 * Messages are queued before `Start` or `Quit`, since both raise them before they return. The
 * later tests build a bare `CKestApp` without starting a session, to look at regions, dimming,
 * recent files and products.
 */
#include <gmock/gmock.h>

#include "mapdata/catalog_manager.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "platform/services/recent_files.h"
#include "support/application/application_fixture.h"
#include "support/failing_write.h"

namespace kest {
namespace {

using testing::HasSubstr;
using KestAppTest = test::ApplicationTest;

TEST_F(KestAppTest, TheSecondStartHasWhatTheFirstLeft) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(App().m_bFirstRun);
    EXPECT_EQ(Frame().GetStatusMessage(), "Ready");
    const Path folder = data.MakeFolder("Trips");
    App().SetDocumentFolder(FromPath(folder));
    Run(kIdShowUtm);
    // Quitting is what writes the preferences, so the file can be read only after this, and the
    // second start depends on it.
    Quit();
    EXPECT_FALSE(GetMainFrame());
    EXPECT_THAT(test::ReadText(UserConfigFolder() / "PREFS400.ksp"),
                testing::StartsWith("<Prefs Version=\"400\">\r\n"));

    ASSERT_TRUE(Start());
    EXPECT_FALSE(App().m_bFirstRun);
    EXPECT_TRUE(IsChecked(kIdShowUtm));
    // Joining an empty part adds a trailing separator, the form in which the folder is returned.
    EXPECT_EQ(App().GetDocumentFolder(), FromPath(folder / ""));
    // A remembered folder that no longer exists gives way to the data folder, checked at the time
    // of the request and not only at the start.
    std::filesystem::remove(folder);
    EXPECT_EQ(App().GetDocumentFolder(), App().GetDataPath());
}

// Mends preferences that were lost at exit with only a line on the standard error.
TEST_F(KestAppTest, PreferencesThatCannotBeSavedAtExitAreReported) {
    ASSERT_TRUE(Start());
    Run(kIdShowUtm);
    {
        // Writes fail only inside this block, which must enclose `Quit`, where the saving happens.
        // Afterwards no partly written file may remain.
        const test::FailingWrite fullDisk;
        prompts.Expect("Your preferences could not be saved in\n\n" +
                       FromPath(UserConfigFolder() / "PREFS400.ksp") + "\n\nThe disk is full.");
        Quit();
    }
    EXPECT_FALSE(FileExists(UserConfigFolder() / "PREFS400.ksp"));
}

TEST_F(KestAppTest, OpensOnlyAMapDocumentFromTheCommandLine) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Doc().DoSave(data / "TRIP.KSO"));
    Quit();

    // The extension is in capitals on purpose: it must be recognised in either case.
    ASSERT_TRUE(Start(data / "TRIP.KSO"));
    EXPECT_EQ(Doc().GetDocTitle(), "TRIP.KSO");
    Quit();

    // Mends a message that named neither the file nor the cause.
    const Path missing = data / "Missing.kso";
    prompts.Expect("KEST! document failed to open.\n\n" + FromPath(missing) +
                   "\n\nThe file was not found.");
    // A missing document makes the start itself fail, unlike the unsuitable files in the next
    // test, after which the program runs with an empty document.
    EXPECT_FALSE(Start(missing));
}

// Mends a GPX file, a folder or any other file on the command line that was ignored without a
// word.
TEST_F(KestAppTest, ImportsAGpsFileFromTheCommandLineAndRefusesWhatItCannotOpen) {
    const Path walk = data.Write(
        "walk.gpx",
        R"(<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">)"
        R"(<wpt lat="37.01" lon="-95.51"><name>Spring</name></wpt><trk><name>Loop</name>)"
        R"(<trkseg><trkpt lat="37" lon="-95.5"/><trkpt lat="37.02" lon="-95.48"/></trkseg>)"
        R"(</trk></gpx>)");
    prompts.Expect("Imported 1 waypoint and 1 track.");
    ASSERT_TRUE(Start(walk));
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_TRUE(Doc().FindWaypoint("Spring"));
    // The imported track is kept in the list of routes.
    EXPECT_EQ(Doc().m_rootGroup.m_lstRoutes.size(), 1);
    // The import goes into a new, unnamed document and counts as a change to it.
    EXPECT_EQ(Doc().GetDocTitle(), "Untitled.kso");
    EXPECT_TRUE(Doc().IsModified());
    Quit();

    // Two folders with the extensions of known files show that the name alone is not enough; the
    // third is a file of an unrelated kind.
    for (const Path& refused : {data.MakeFolder("Trips.gpx"), data.MakeFolder("Trips.kso"),
                                data.Write("notes.odt", "Dear Ann")}) {
        SCOPED_TRACE(refused);
        prompts.Expect("KEST! document failed to open.\n\n" + FromPath(refused) + "\n\nThis is ");
        ASSERT_TRUE(Start(refused));
        EXPECT_TRUE(prompts.AllAnswered());
        EXPECT_EQ(Doc().GetDocTitle(), "Untitled.kso");
        EXPECT_FALSE(Doc().IsModified());
        Quit();
    }
}

// Mends a command line of which all but the first file were dropped without a word.
TEST_F(KestAppTest, OpensTheFirstDocumentNamedImportsEveryGpsFileAndTellsOfTheRest) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Doc().DoSave(data / "Trip.kso"));
    ASSERT_TRUE(Doc().DoSave(data / "Other.kso"));
    Quit();
    const auto gpx = [&](const char* name, const char* waypoint) {
        return data.Write(name, std::string(R"(<gpx version="1.1" creator="test" )"
                                            R"(xmlns="http://www.topografix.com/GPX/1/1">)"
                                            R"(<wpt lat="37.01" lon="-95.51"><name>)") +
                                    waypoint + "</name></wpt></gpx>");
    };
    const Path first = gpx("first.gpx", "Spring");
    const Path second = gpx("second.gpx", "Well");
    const Path other = data / "Other.kso";
    const Path notes = data.Write("notes.odt", "Dear Ann");

    // Messages are expected in this order: first both refusals, then one report for each GPX file,
    // although first.gpx stands at the head of the command line.
    prompts.Expect("KEST! document failed to open.\n\n" + FromPath(other) +
                   "\n\nKEST! opens one map document at a time, and opens Trip.kso now.");
    prompts.Expect("KEST! document failed to open.\n\n" + FromPath(notes) + "\n\nThis is neither");
    prompts.Expect("Imported 1 waypoint.");
    prompts.Expect("Imported 1 waypoint.");
    ASSERT_TRUE(StartWith({first, data / "Trip.kso", other, notes, second}));
    EXPECT_TRUE(prompts.AllAnswered());
    // The map document wins over the GPX file named before it, and both waypoints end up in it, so
    // opening it did not wipe out an import.
    EXPECT_EQ(Doc().GetDocTitle(), "Trip.kso");
    EXPECT_TRUE(Doc().FindWaypoint("Spring"));
    EXPECT_TRUE(Doc().FindWaypoint("Well"));
}

TEST_F(KestAppTest, ForgetsRecentFilesThatAreGoneOrNoMaps) {
    const Path kept = data.Write("Kept.KSO");
    // notes.txt exists but is no map, and Gone.kso would be a map but does not exist. Building the
    // application object is enough to drop both.
    for (const Path& path : {kept, data.Write("notes.txt"), data / "Gone.kso"}) AddRecentFile(path);
    const CKestApp app;
    EXPECT_EQ(RecentFiles(), std::vector{kept});
}

TEST_F(KestAppTest, KnowsTheBoundsInForce) {
    CKestApp app;
    const auto inside = [&](double lon, double lat) {
        return app.IsInRegion(CGeoPoint::FromDegrees(lon, lat));
    };
    EXPECT_TRUE(inside(-125, 50));
    EXPECT_FALSE(inside(-66, 40));
    EXPECT_FALSE(inside(-100, 24));

    // While a 3D area is set, it alone decides: a point that the region accepted a moment ago is
    // now outside. Clearing it brings the region's bounds back.
    app.Set3DArea(CGeoRect::FromDegrees(-101, 41, -100, 40));
    EXPECT_FALSE(inside(-125, 50));
    app.Clear3DArea();

    // Lower case and the text after the code do not matter. Alaska reaches across the 180th
    // meridian, so an eastern longitude such as 175 must be inside.
    app.SetRegion("ak1_maps");
    EXPECT_TRUE(inside(175, 52));
    app.SetRegion("XX1");
    EXPECT_EQ(app.GetRegionCode(), "???");
    app.m_regionDefinition.sections[0] = "[Level1]";
    app.SetRegion("HI1");
    EXPECT_EQ(app.GetRegionCode(), "US1");
}

TEST_F(KestAppTest, DimsByRegionAndPreference) {
    CKestApp app;
    for (const auto& [region, wish, level] :
         {std::tuple{"US1", -1, 5}, {"AK1", 1, 4}, {"HI1", 1, 0}, {"US1", 0, 0}}) {
        // The region comes before the preference: `SetRegion` discards the stored level, and the
        // next request works it out from the preference then in force.
        app.SetRegion(region);
        Prefs().DimUnavailable = wish;
        EXPECT_EQ(app.GetDimUnavailableLevel(), level) << region << wish;
    }
    Prefs().DimUnavailable = 1;
    // The level from the last request is kept, so a changed preference has no effect until
    // `UpdateDimUnavailableLevel` is called.
    EXPECT_EQ(app.GetDimUnavailableLevel(), 0);
    app.UpdateDimUnavailableLevel();
    EXPECT_EQ(app.GetDimUnavailableLevel(), 5);
}

TEST_F(KestAppTest, AnEditionWithoutTheExchangeHidesLiveUpdates) {
    CKestApp app;
    app.GetCatalogManager().DeleteAllProducts();
    app.GetCatalogManager().AddProduct("QG", 2);
    // The frame is a temporary that ends with this statement, so the second half asks the
    // application itself whether the exchange is available.
    EXPECT_FALSE(CMainFrame(app).Commands().Action(kIdLiveMapUpdates)->isVisible());
    app.GetCatalogManager().AddProduct("BW", 2);
    EXPECT_FALSE(app.IsExchangeUnavailable());
}

}  // namespace
}  // namespace kest
