#include <gmock/gmock.h>

#include <QLabel>
#include <QTest>

#include "companions/launcher/launcher_dlg.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "support/build_tree.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"
#include "support/update_package/package_builder.h"

namespace kest {
namespace {

using namespace std::chrono_literals;

constexpr int kPatienceMs = 60'000;

class LauncherTest : public testing::Test {
protected:
    LauncherTest() {
        test::TrustTestPublisher();
        data.WriteScript("kest4", Announce("old"));
    }

    std::string Announce(const std::string& version) const {
        return "printf '" + version + " %s' \"$1\" >" + (top / "started").native();
    }

    bool ProgramSays(const std::string& text) const {
        return QTest::qWaitFor([&] { return ReadTextFile(top / "started") == text; }, kPatienceMs);
    }

    Bytes Package() const {
        return test::PackageBuilder(
                   "<attemptInKestDataDir></attemptInKestDataDir><successMsg>Updated.</successMsg>")
            .File("kest4", "#!/bin/sh\n" + Announce("new"))
            .Build();
    }

    LaunchPlan Plan() const {
        return {top.Root(), data.Root(), data / "kest4", {}, 0ms, 0ms, 0ms, 0ms};
    }

    test::TempSettings settings;
    test::TempFolder top;
    test::TempDataFolder data;
    test::ScriptedPrompts prompts;
};

TEST_F(LauncherTest, InstallsOnlyTheFirstPackageAndStartsTheNewProgram) {
    data.Write("viva450.ksp", Package());
    top.Write("viva450.ksp", Package());
    prompts.Expect("Updated.");
    CLauncherDlg(Plan()).exec();

    EXPECT_TRUE(ProgramSays("new "));
    EXPECT_FALSE(FileExists(data / "viva450.ksp"));
    EXPECT_TRUE(FileExists(top / "viva450.ksp"));
}

TEST_F(LauncherTest, AForgedPackageIsRefusedAndTheOldProgramStarts) {
    Bytes forged = Package();
    forged[forged.size() / 2] ^= 1;
    top.Write("viva450.ksp", forged);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        prompts.Expect("is not a valid update.");
        prompts.Expect("Do you want to delete", answer);
        CLauncherDlg(Plan()).exec();
        EXPECT_EQ(FileExists(top / "viva450.ksp"), answer == Answer::No);
    }
    EXPECT_EQ(prompts.Messages().back().defaultAnswer, Answer::No);
    EXPECT_TRUE(ProgramSays("old "));
}

TEST_F(LauncherTest, DoesNotCloseWhileAPackageWaits) {
    data.Write("viva450.ksp", Package());
    LaunchPlan plan = Plan();
    plan.beforeInstalling = 1h;
    CLauncherDlg launcher(plan);
    launcher.show();
    const auto* status = launcher.findChild<QLabel*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith("Installing updates."); },
                                kPatienceMs));
    launcher.close();
    EXPECT_TRUE(launcher.isVisible());
}

TEST_F(LauncherTest, NamesTheMissingProgram) {
    std::filesystem::remove(data / "kest4");
    prompts.Expect("could not be found:\r\n\r\n    " + FromPath(data / "kest4"));
    LaunchPlan plan = Plan();
    plan.afterStarting = 1h;
    CLauncherDlg(plan).exec();
    EXPECT_EQ(prompts.Messages().back().caption, "KEST! Failed to Launch");
}

TEST_F(LauncherTest, TheExecutableHandsOnItsDocumentAndClosesWhenAsked) {
    EXPECT_FALSE(IsLauncherRunning());
    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start(test::BuildDir() / "kest", {"my trip.kso"}));
    EXPECT_TRUE(ProgramSays("old my trip.kso"));
    EXPECT_TRUE(IsLauncherRunning());
    EXPECT_TRUE(AskLauncherToClose());
    EXPECT_EQ(launcher.Wait(40s), 0);
    EXPECT_FALSE(IsLauncherRunning());
}

}  // namespace
}  // namespace kest
