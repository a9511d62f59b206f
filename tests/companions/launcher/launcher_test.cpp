/*
 * Tests the launcher as a dialog inside the test process and as the built executable, with shell
 * scripts in place of the map program. The fixture's kest4 script writes its version and first
 * argument to a "started" file, which ProgramSays polls to learn which program ran. Dialog tests
 * adjust a LaunchPlan and script the answers to prompts; executable tests look at exit status,
 * signals and terminal output.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QLabel>
#include <QTest>
#include <csignal>

#include "companions/launcher/launcher_dlg.h"
#include "platform/base/file_io.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/base/scope_guard.h"
#include "platform/base/unique_fd.h"
#include "platform/services/qt_text.h"
#include "support/build_tree.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"
#include "support/update_package/package_builder.h"

namespace kest {
namespace {

using namespace std::chrono_literals;

// An upper limit only: the waits return as soon as their condition holds, so the full minute
// passes only in a failing test.
constexpr int kPatienceMs = 60'000;

class LauncherTest : public testing::Test {
protected:
    LauncherTest() {
        test::TrustTestPublisher();
        data.WriteScript("kest4", Announce("old"));
    }

    // Without an argument the %s becomes empty and the file holds "old " with its trailing space,
    // which is why the tests expect that space; with a document it holds "old my trip.kso".
    std::string Announce(const std::string& version) const {
        return "printf '" + version + " %s' \"$1\" >" + (top / "started").native();
    }

    bool ProgramSays(const std::string& text) const {
        return QTest::qWaitFor([&] { return ReadTextFile(top / "started") == text; }, kPatienceMs);
    }

    // Carries a kest4 that says "new", so that an installed package shows in what the program
    // announces.
    Bytes Package() const {
        return test::PackageBuilder(
                   "<attemptInKestDataDir></attemptInKestDataDir><successMsg>Done.</successMsg>")
            .File("kest4", "#!/bin/sh\n" + Announce("new"))
            .Build();
    }

    // All four waits are zero, so the dialog runs straight through; a test that must catch it in
    // some state sets one of them to an hour.
    LaunchPlan Plan() const {
        return {top.Root(), data.Root(), data / "kest4", {}, 0ms, 0ms, 0ms, 0ms};
    }

    test::TempSettings settings;
    // Owned by the fixture and lent to the dialog, so a test can still ask for the exit status
    // when the dialog is gone.
    ChildProcess program;
    test::TempFolder top;
    test::TempDataFolder data;
    test::ScriptedPrompts prompts;
};

// The same package lies in both folders: the one in the data folder is installed and deleted, the
// other must be left alone.
TEST_F(LauncherTest, InstallsOnlyTheFirstPackageAndStartsTheNewProgram) {
    data.Write("viva450.ksp", Package());
    top.Write("viva450.ksp", Package());
    prompts.Expect("Done.");  // Five characters, the fewest that are shown.
    CLauncherDlg(Plan(), program).exec();

    EXPECT_TRUE(ProgramSays("new "));
    EXPECT_FALSE(FileExists(data / "viva450.ksp"));
    EXPECT_TRUE(FileExists(top / "viva450.ksp"));
}

TEST_F(LauncherTest, AForgedPackageIsRefusedAndTheOldProgramStarts) {
    Bytes forged = Package();
    // Flips one bit in the middle and keeps the length, so only a check of the contents can
    // notice.
    forged[forged.size() / 2] ^= 1;
    top.Write("viva450.ksp", forged);
    // No comes first, since the file has to survive that round to be there for Yes.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        prompts.Expect("is not a valid update.");
        prompts.Expect("Do you want to delete", answer);
        CLauncherDlg(Plan(), program).exec();
        EXPECT_EQ(FileExists(top / "viva450.ksp"), answer == Answer::No);
    }
    // The last message is the question about deleting, whose default must keep the file.
    EXPECT_EQ(prompts.Messages().back().defaultAnswer, Answer::No);
    EXPECT_TRUE(ProgramSays("old "));
}

TEST_F(LauncherTest, DoesNotCloseWhileAPackageWaits) {
    data.Write("viva450.ksp", Package());
    LaunchPlan plan = Plan();
    plan.beforeInstalling = 1h;
    CLauncherDlg launcher(plan, program);
    launcher.show();
    const auto* status = launcher.findChild<QLabel*>();
    // Makes sure the wait before installing has begun; closing earlier would not test it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith("Installing updates."); },
                                kPatienceMs));
    launcher.close();
    EXPECT_TRUE(launcher.isVisible());
}

TEST_F(LauncherTest, NamesTheMissingProgram) {
    std::filesystem::remove(data / "kest4");
    prompts.Expect("could not be found:\r\n\r\n    " + FromPath(data / "kest4"));
    LaunchPlan plan = Plan();
    // The program cannot start here, so exec must return without sitting out this hour.
    plan.afterStarting = 1h;
    CLauncherDlg(plan, program).exec();
    EXPECT_EQ(prompts.Messages().back().caption, "KEST! Failed to Launch");
    EXPECT_FALSE(program.WaitForExit());
}

// Mends a splash that stayed 40 s after the map program had ended.
TEST_F(LauncherTest, TheSplashEndsWithTheMapProgram) {
    LaunchPlan plan = Plan();
    // An hour is far beyond the minute of patience, so the splash can vanish in time only because
    // the script has ended.
    plan.afterStarting = 1h;
    CLauncherDlg launcher(plan, program);
    launcher.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !launcher.isVisible(); }, kPatienceMs));
    EXPECT_TRUE(ProgramSays("old "));
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST_F(LauncherTest, TheExecutableHandsOnItsDocumentAndClosesWhenAsked) {
    // Opening a named pipe for reading blocks until someone opens it for writing, so the script
    // stays alive until the test writes its line below.
    data.WriteScript("kest4", Announce("old") + "\nread answer <\"$KEST_DATA_DIR/answer\"");
    ASSERT_EQ(mkfifo((data / "answer").c_str(), 0600), 0);
    // Checked first, because a launcher already running would make the later checks meaningless.
    EXPECT_FALSE(IsLauncherRunning());
    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start(test::BuildDir() / "kest", {"my trip.kso"}));
    EXPECT_TRUE(ProgramSays("old my trip.kso"));
    EXPECT_TRUE(IsLauncherRunning());
    EXPECT_TRUE(AskLauncherToClose());
    EXPECT_TRUE(QTest::qWaitFor([] { return !IsLauncherRunning(); }, kPatienceMs));

    // The splash has gone; the launcher waits for the map program, and ends as it ends.
    EXPECT_FALSE(launcher.Wait(0ms));
    test::WriteFile(data / "answer", AsBytes("\n"));
    EXPECT_EQ(launcher.Wait(40s), 0);
}

// Mends a launcher that ended at once with status 0, whatever became of the map program, and that
// left it running when it was itself asked to end.
TEST_F(LauncherTest, TheExecutableEndsWithTheStatusOfTheMapProgram) {
    // A program ended by a signal is reported as shells do it, as 128 plus the signal's number:
    // SIGSEGV is 11 on Linux, which gives 139.
    const struct {
        const char* program;
        std::optional<int> status;
    } cases[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"kill -SEGV $$", 128 + SIGSEGV},
    };
    for (const auto& [commands, status] : cases) {
        SCOPED_TRACE(commands);
        data.WriteScript("kest4", commands);
        ChildProcess launcher;
        ASSERT_TRUE(launcher.Start(test::BuildDir() / "kest", {"nosuch.kso"}));
        EXPECT_EQ(launcher.Wait(40s), status);
    }

    // The request comes as soon as the map program runs, which may be before the launcher has
    // gone on from starting it: the launcher ended alone then.
    data.WriteScript("kest4",
                     "echo $$ >\"$KEST_DATA_DIR/pid\"; kill -TERM $PPID; exec sleep infinity");
    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start(test::BuildDir() / "kest"));
    EXPECT_EQ(launcher.Wait(40s), 128 + SIGTERM);
    // exec keeps the process id, so the id the shell wrote is now that of the sleep.
    const pid_t mapProgram = std::stoi(test::ReadText(data / "pid"));
    const ScopeGuard leaveNothing([&] { ::kill(mapProgram, SIGKILL); });
    // Signal 0 sends nothing and only tests whether the process exists. A zombie would still
    // count, so the map program must be both ended and collected by now.
    EXPECT_NE(::kill(mapProgram, 0), 0);
}

// Mends a launcher that, killed, left the map program running without a parent.
TEST_F(LauncherTest, TheMapProgramEndsWhenTheLauncherIsKilled) {
    // exec puts the helper in the shell's place, so that its parent is the launcher itself and not
    // a shell in between.
    data.WriteScript("kest4", "exec \"" + (test::TestToolsDir() / "end_with_parent").native() +
                                  "\" \"$KEST_DATA_DIR/pid\"");
    ChildProcess launcher;
    ASSERT_TRUE(launcher.Start(test::BuildDir() / "kest"));
    const ScopeGuard stop([&] { launcher.Kill(); });
    // The file exists before it is complete; waiting for the newline keeps a half-written id from
    // being taken for another process, which the guard below would kill.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return FileExists(data / "pid") && test::ReadText(data / "pid").ends_with('\n'); },
        kPatienceMs));
    const pid_t mapProgram = std::stoi(test::ReadText(data / "pid"));
    const ScopeGuard leaveNothing([&] { ::kill(mapProgram, SIGKILL); });
    ::kill(launcher.Id(), SIGKILL);
    // SIGKILL cannot be caught, so the launcher has no chance to end its child; the map program
    // has to go by itself.
    EXPECT_EQ(launcher.Wait(40s), 128 + SIGKILL);
    // Gone, or a zombie that nobody has collected yet.
    const Path state = "/proc/" + std::to_string(mapProgram) + "/stat";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The state letter follows the name in brackets, as in "1234 (name) Z 1".
            return !FileExists(state) || test::ReadText(state).find(") Z ") != std::string::npos;
        },
        kPatienceMs));
}

struct Outcome {
    // Empty if the launcher did not start, or did not end within the wait.
    std::optional<int> status;
    std::string output;
    std::string errors;
};

// Mends options that printed nothing and each started another window, an unknown option that
// became a document to open, "--help" before a file that was taken for a file, and an abort with
// Qt's advice to reinstall where there was no display.
TEST_F(LauncherTest, TheExecutableAnswersItsCommandLineInTheTerminal) {
    // Sends the two streams to separate files, emptied on every run, and reads them only after the
    // wait, when the launcher has written all it will.
    const auto run = [&](const Arguments& arguments, const Arguments& environment = {}) {
        const UniqueFd output(::open((top / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
        const UniqueFd errors(::open((top / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
        ChildProcess launcher;
        Outcome outcome;
        if (launcher.Start(
                test::BuildDir() / "kest", arguments,
                {.outputFd = output.Get(), .errorFd = errors.Get(), .environment = environment}))
            outcome.status = launcher.Wait(40s);
        outcome.output = test::ReadText(top / "out");
        outcome.errors = test::ReadText(top / "err");
        return outcome;
    };
    using testing::HasSubstr;
    using testing::StartsWith;
    // A request for help wins even after an unknown option, as in the third case, which ends with
    // 0; otherwise an unknown option ends with 2, whether or not a file comes before it.
    const struct {
        Arguments arguments;
        int status;
        testing::Matcher<std::string> output;
        testing::Matcher<std::string> errors;
    } cases[] = {
        {{"-h"}, 0, StartsWith("Usage: kest [FILE...]\n"), ""},
        {{"--help", "walk.gpx"}, 0, StartsWith("Usage: kest [FILE...]\n"), ""},
        {{"walk.gpx", "--bogus", "-h"}, 0, StartsWith("Usage: kest [FILE...]\n"), ""},
        {{"-v"}, 0, "KEST! 4.5.0\n", ""},
        {{"--version", "Tutorial.kso"}, 0, "KEST! 4.5.0\n", ""},
        {{"--bogus"}, 2, "", StartsWith("kest: unknown option '--bogus'\nUsage: kest [FILE...]\n")},
        {{"walk.gpx", "-x"}, 2, "", StartsWith("kest: unknown option '-x'\n")},
    };
    for (const auto& [arguments, status, output, errors] : cases) {
        SCOPED_TRACE(arguments.front());
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, status);
        EXPECT_THAT(outcome.output, output);
        EXPECT_THAT(outcome.errors, errors);
    }

    // Forces the lack of a display even on a machine that has one.
    const Outcome headless =
        run({"walk.gpx"}, {"QT_QPA_PLATFORM=xcb", "DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(headless.status, 1);
    EXPECT_THAT(headless.errors, testing::MatchesRegex("kest: cannot open a window: [^\n]*"
                                                       "\\(neither DISPLAY nor WAYLAND_DISPLAY "
                                                       "is set\\)\n"));
    // Covers all the runs above: none of them may have got as far as starting the map program.
    EXPECT_FALSE(FileExists(top / "started"));
}

}  // namespace
}  // namespace kest
