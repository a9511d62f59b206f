#include <gmock/gmock.h>

#include "mapdata/catalog_manager.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "platform/services/recent_files.h"
#include "shell/app/file_types.h"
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
    Quit();
    EXPECT_FALSE(GetMainFrame());
    EXPECT_THAT(test::ReadText(UserConfigFolder() / "PREFS400.ksp"),
                testing::StartsWith("<Prefs Version=\"400\">\r\n"));

    ASSERT_TRUE(Start());
    EXPECT_FALSE(App().m_bFirstRun);
    EXPECT_TRUE(IsChecked(kIdShowUtm));
    EXPECT_EQ(App().GetDocumentFolder(), FromPath(folder / ""));
    std::filesystem::remove(folder);
    EXPECT_EQ(App().GetDocumentFolder(), App().GetDataPath());
}

// Mends preferences that were lost at exit with only a line on the standard error.
TEST_F(KestAppTest, PreferencesThatCannotBeSavedAtExitAreReported) {
    ASSERT_TRUE(Start());
    Run(kIdShowUtm);
    {
        const test::FailingWrite fullDisk;
        prompts.Expect("Your preferences could not be saved in\n\n" +
                       FromPath(UserConfigFolder() / "PREFS400.ksp") + "\n\nThe disk is full.");
        Quit();
    }
    EXPECT_FALSE(FileExists(UserConfigFolder() / "PREFS400.ksp"));
}

TEST_F(KestAppTest, OpensOnlyAMapDocumentFromTheCommandLine) {
    ASSERT_TRUE(Start("--unknown"));
    EXPECT_EQ(Doc().GetDocTitle(), "Untitled.kso");
    ASSERT_TRUE(Doc().DoSave(data / "TRIP.KSO"));
    Quit();

    ASSERT_TRUE(Start(data / "TRIP.KSO"));
    EXPECT_EQ(Doc().GetDocTitle(), "TRIP.KSO");
    Quit();

    prompts.Expect("");
    EXPECT_FALSE(Start(data / "Missing.kso"));
}

TEST_F(KestAppTest, ForgetsRecentFilesThatAreGoneOrNoMaps) {
    const Path kept = data.Write("Kept.KSO");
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

    app.Set3DArea(CGeoRect::FromDegrees(-101, 41, -100, 40));
    EXPECT_FALSE(inside(-125, 50));
    app.Clear3DArea();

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
        app.SetRegion(region);
        Prefs().DimUnavailable = wish;
        EXPECT_EQ(app.GetDimUnavailableLevel(), level) << region << wish;
    }
    Prefs().DimUnavailable = 1;
    EXPECT_EQ(app.GetDimUnavailableLevel(), 0);
    app.UpdateDimUnavailableLevel();
    EXPECT_EQ(app.GetDimUnavailableLevel(), 5);
}

TEST_F(KestAppTest, AnEditionWithoutTheExchangeHidesLiveUpdates) {
    CKestApp app;
    app.GetCatalogManager().DeleteAllProducts();
    app.GetCatalogManager().AddProduct("QG", 2);
    EXPECT_FALSE(CMainFrame(app).Commands().Action(kIdLiveMapUpdates)->isVisible());
    app.GetCatalogManager().AddProduct("BW", 2);
    EXPECT_FALSE(app.IsExchangeUnavailable());
}

TEST_F(KestAppTest, TheDesktopEntryQuotesTheProgram) {
    const CKestApp app;
    const test::TempFolder share;
    const test::ScopedEnvironment home("XDG_DATA_HOME", share.Root());
    const test::ScopedEnvironment noDesktopTools("PATH", share.Root());
    RegisterShellFileTypes("/opt/100% $maps/kest");
    EXPECT_THAT(test::ReadText(share / "applications/kest.desktop"),
                HasSubstr(R"(Exec="/opt/100%% \\$maps/kest" %f)"));
    EXPECT_THAT(test::ReadText(share / "mime/packages/kest.xml"), HasSubstr("*.kso"));
}

}  // namespace
}  // namespace kest
