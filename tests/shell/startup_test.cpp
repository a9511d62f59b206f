/*
 * Starts the application from prepared conditions and checks what it asks, runs and leaves on
 * disk. Files and scripts are put in place and prompts are queued before the start, because the
 * start itself reads the one and raises the other. Programs that would be launched are replaced by
 * scripts that create a file, and Appears waits for that file. Tests that must change the
 * application object first build their own CKestApp and call InitInstance in place of Start.
 */
#include <fcntl.h>
#include <sys/file.h>

#include <QTest>

#include "online/package/launcher_link.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/base/program_names.h"
#include "platform/base/unique_fd.h"
#include "platform/services/qt_text.h"
#include "platform/services/run_log.h"
#include "shell/app/launcher_handover.h"
#include "support/application/application_fixture.h"
#include "support/failing_write.h"
#include "views/gl/config/config_file.h"

namespace kest {
namespace {

// Milliseconds, as QTest takes them. The waits end as soon as their condition holds, so the full
// minute passes only when a test fails.
constexpr int kPatience = 60'000;

class StartupTest : public test::ApplicationTest {
protected:
    /// For a stand-in program that leaves a file to show that it ran.
    std::string Touch(const char* name) const { return ": > '" + (data / name).string() + "'"; }
    // The script runs in a process of its own and may finish after Start has returned, so the file
    // is waited for while events go on being processed.
    bool Appears(const char* name) const {
        return QTest::qWaitFor([&] { return FileExists(data / name); }, kPatience);
    }
};

TEST_F(StartupTest, HandsADownloadedUpdateToTheLauncher) {
    userData.Write("kest/viva450.ksp");
    launcherFolder.WriteScript("byway", Touch("installed"));

    // Answering No goes on to the map and keeps the downloaded file, which is why the second start
    // can ask again.
    prompts.Expect("Install update now?", Answer::No);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Map().GetLevel(), 1);
    Quit();

    prompts.Expect("Install update now?", Answer::Yes);
    ASSERT_TRUE(Start());
    // After Yes the start still reports success, but the main window stays hidden and the
    // launcher's script runs.
    EXPECT_FALSE(Frame().isVisible());
    EXPECT_TRUE(Appears("installed"));
}

// Mends a crash of which the next start said nothing.
TEST_F(StartupTest, TheStartAfterACrashSaysOnceWhereItsLogIs) {
    // Stands for the log of a crashed run. The start has to move its text to the reported path,
    // and the second start, for which no prompt is queued, must stay silent.
    test::WriteFile(RunLog::CrashPath(), AsBytes("KEST! ended on signal 11.\n"));
    const Path reported = UserStateFolder() / "last-crash.log";
    prompts.Expect(
        "KEST! ended unexpectedly the last time it ran. What happened is written in\n\n" +
        FromPath(reported));
    ASSERT_TRUE(Start());
    EXPECT_TRUE(prompts.AllAnswered());
    EXPECT_EQ(test::ReadText(reported), "KEST! ended on signal 11.\n");
    Quit();
    ASSERT_TRUE(Start());
}

TEST_F(StartupTest, ARunThatStartsWhileAnotherRunsIsToldOnceAndLogsApart) {
    // The lock that the other run holds on its log for as long as it runs.
    const UniqueFd otherRun(::open(UserFile(UserStateFolder(), "kest.log").c_str(),
                                   O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    // The lock belongs to this opening of the file, so it also keeps out a second opening within
    // the same process, and the test can play the other run.
    ASSERT_EQ(::flock(otherRun.Get(), LOCK_EX), 0);
    {
        // Must be created while the lock is held, since that is what sends it to kest-2.log. The
        // block ends its life before the lock is released.
        const RunLog log;
        prompts.Expect("Another KEST! is already running. This one writes its log to\n\n" +
                       FromPath(UserStateFolder() / "kest-2.log") +
                       "\n\nBoth keep their preferences in the same file");
        ASSERT_TRUE(Start());
        EXPECT_TRUE(prompts.AllAnswered());
        Quit();
    }
    // Alone, it says nothing: an unexpected prompt fails the test.
    ::flock(otherRun.Get(), LOCK_UN);
    const RunLog log;
    ASSERT_TRUE(Start());
}

TEST_F(StartupTest, ClosesARunningLauncherAndLeavesTheUpdateToIt) {
    userData.Write("kest/viva450.ksp");
    bool closed = false;
    // Plays the running launcher. Although an update is waiting, no install question is queued, so
    // the start must ask none and only tell the launcher to close.
    const LauncherListener launcher([&] { closed = true; });
    ASSERT_TRUE(Start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, kPatience));
}

TEST_F(StartupTest, BlamesTheUpdateCheckWhenTheLauncherGaveUp) {
    CKestPrefs prefs;
    prefs.CheckForAppUpdates = 1;
    // Optional so that it can be ended early. The handover is made while the listener exists and
    // asked to close it once it is gone, so it must go by what it found when it was made.
    std::optional<LauncherListener> launcher([] {});
    const CLauncherHandover handover(launcherFolder.Root());
    launcher.reset();

    prompts.Expect("took a long time", Answer::Yes);
    handover.CloseLauncher();
    EXPECT_EQ(prefs.CheckForAppUpdates, 0);
}

TEST_F(StartupTest, KeepsTheNewLauncherUntilItIsInPlace) {
    const Path replacement = data.Write("kest.lch", "new");
    // The launcher folder has no "kest" to replace yet, so the new file has to stay where it is.
    CLauncherHandover(launcherFolder.Root()).ReplaceLaunchers();
    EXPECT_TRUE(FileExists(replacement));

    const Path program = launcherFolder.Write("kest", "old");
    const CLauncherHandover handover(launcherFolder.Root());
    {
        // While writes fail, the old program must keep its content. The same handover then tries
        // again after this block and succeeds, which removes the replacement.
        const test::FailingWrite fullDisk;
        prompts.Expect("could not be updated");
        handover.ReplaceLaunchers();
    }
    EXPECT_EQ(test::ReadText(program), "old");

    handover.ReplaceLaunchers();
    EXPECT_EQ(test::ReadText(program), "new");
    EXPECT_TRUE(IsExecutableFile(program));
    EXPECT_FALSE(FileExists(replacement));
}

TEST_F(StartupTest, WarnsOfMissingFilesAndStillShowsTheMap) {
    std::filesystem::remove(data / "KSO_CPAL.GIF");
    CKestApp app(launcherFolder.Root());
    // Set before InitInstance, so that the start finds no datum grids and warns. Together with the
    // removed file that makes two messages, and neither may stop the start.
    app.m_bDatumGridsLoaded = false;
    app.SetShowSplash(false);
    prompts.Expect("North American Datum could not be found");
    prompts.Expect("'KSO_CPAL.GIF' could not be found");
    ASSERT_TRUE(app.InitInstance());
    Settle();
    EXPECT_EQ(Map().GetLevel(), 1);
}

TEST_F(StartupTest, ProbesTheGraphicsWhenThereIsNoResultYet) {
    std::filesystem::remove(GLConfigPath());
    data.WriteScript("KEST_Renderprobe", Touch("probed"));
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Appears("probed"));
}

TEST_F(StartupTest, WelcomesOnlyToAnUntitledDocument) {
    const auto welcomes = [&](const Path& document) {
        int count = 0;
        CKestApp app(launcherFolder.Root());
        EXPECT_TRUE(app.InitInstance(document));
        // The action is replaced after InitInstance and still counts the welcome, so the command
        // runs only later, when Settle processes the events.
        Frame().Commands()[kIdWelcome].Run([&] { ++count; });
        Settle();
        EXPECT_TRUE(app.GetDocument().DoSave(data / "Trip.kso"));
        return count;
    };
    // The order matters: the first call saves Trip.kso, which the second one opens.
    EXPECT_EQ(welcomes({}), 1);
    EXPECT_EQ(welcomes(data / "Trip.kso"), 0);
}

}  // namespace
}  // namespace kest
