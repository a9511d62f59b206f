// What `cmake --install` makes, moved elsewhere and started as a user starts it.

#include <gmock/gmock.h>

#include "core/text_constants.h"
#include "platform/base/folders.h"
#include "platform/base/program_names.h"
#include "platform/base/scope_guard.h"
#include "platform/services/qt_text.h"
#include "prefs/kest_prefs.h"
#include "support/build_tree.h"
#include "support/temp_folder.h"
#include "system/desktop.h"

namespace kest::test {
namespace {

using namespace desktop;

TEST(InstalledTree, RunsFromWhereverItIsMovedAndKeepsItsPreferencesThere) {
    const TempFolder root;
    const Path installed = root / "installed";
    ASSERT_TRUE(CaptureOutput(FindSystemProgram("cmake"),
                              {"--install", BuildDir().string(), "--prefix", installed.string()},
                              kPatience));
    const Path moved = root / "moved elsewhere" / "KEST!";
    std::filesystem::create_directories(moved.parent_path());
    std::filesystem::rename(installed, moved);
    const Path data = moved / "KSO_DATA";
    {
        CKestPrefs prefs(FromPath(UserConfigFolder() / ""));
        prefs.ShowSplash = 0;
        ASSERT_TRUE(prefs.Save());
    }

    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start(moved / kLauncherProgram, {},
                               {.workingFolder = root.Root(), .environment = {"KEST_DATA_DIR="}}));
    const ScopeGuard stop([&] { launcher.Kill(); });
    QString window;
    ASSERT_TRUE(Eventually([&] { return !(window = FindWindow("Level 1 of 5")).isEmpty(); }));

    // The program and the libraries that it binds on loading come from the moved tree.
    const Path process = Path("/proc") / ToPath(Xdotool({"getwindowpid", window.toStdString()}));
    EXPECT_EQ(std::filesystem::read_symlink(process / "exe"), data / kMainProgram);
    const std::string maps = ReadText(process / "maps");
    for (const char* library : {"Wirelink", "Farcall", "Deployer", "Storebridge", "Orbisdb",
                                "Tracklane", "Palmbridge", "Quadraster"})
        EXPECT_THAT(maps, testing::HasSubstr((data / HostLibraryName(library)).string()));
    EXPECT_THAT(maps, testing::Not(testing::HasSubstr(BuildDir().string())));

    // The first start also probes the graphics, with the moved tree's probe.
    EXPECT_TRUE(Eventually([&] { return exists(UserConfigFolder() / config3d::kFileName); }));

    ChooseExit(window);
    EXPECT_TRUE(Eventually([&] {
        std::error_code gone;
        return std::filesystem::read_symlink(process / "exe", gone).empty();
    }));
    EXPECT_EQ(launcher.Wait(kPatience), 0);
    CKestPrefs saved(FromPath(UserConfigFolder() / ""));
    ASSERT_TRUE(saved.Load());
    EXPECT_TRUE(saved.PreviousFile.endsWith("Untitled.kso"));
}

}  // namespace
}  // namespace kest::test
