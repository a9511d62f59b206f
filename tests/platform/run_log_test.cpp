#include "platform/services/run_log.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>
#include <QtGlobal>
#include <csignal>

#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

using testing::HasSubstr;
using testing::Not;

// Mends a crash that left no trace: no message, no log, nothing on the standard error.
TEST(RunLogTest, AFatalSignalLeavesItsLogWithTheLastCommandForTheNextStart) {
    const test::TempSettings settings;
    // The child must share this process's folders, so it is forked, not started anew.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            const RunLog log;
            RunLog::NoteCommand("Save");
            qWarning("QPainter::begin: Paint device returned engine == 0");
            std::raise(SIGSEGV);
        },
        testing::KilledBySignal(SIGSEGV), "");

    EXPECT_FALSE(FileExists(RunLog::LogPath()));
    const Path crash = RunLog::TakeCrashLog();
    ASSERT_EQ(crash, UserStateFolder() / "last-crash.log");
    const std::string text = test::ReadText(crash);
    EXPECT_THAT(text, HasSubstr(" started at "));
    EXPECT_THAT(text, HasSubstr(" warning: QPainter::begin: Paint device returned engine == 0\n"));
    EXPECT_THAT(text, HasSubstr("\nKEST! ended on signal 11 (SIGSEGV, an invalid memory "
                                "access), in or after the command \"Save\".\n"
                                "The call stack, innermost first:\n"));
    // The handler itself is the innermost frame, behind the sanitizer's own where one runs.
    EXPECT_THAT(text, testing::ContainsRegex(
                          "first:\n([^\n]*libasan\\.so[^\n]*\n)?[^\n]*libkest_services\\.so\\("));
    // It is told of once.
    EXPECT_TRUE(RunLog::TakeCrashLog().empty());
}

// Mends a signal sent from outside that the log called an invalid memory access.
TEST(RunLogTest, ASignalFromAnotherProcessNamesThatProcess) {
    const test::TempSettings settings;
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            const RunLog log;
            if (::fork() == 0) {
                ::kill(::getppid(), SIGSEGV);
                ::_exit(0);
            }
            while (true) ::pause();
        },
        testing::KilledBySignal(SIGSEGV), "");

    const std::string text = test::ReadText(RunLog::TakeCrashLog());
    EXPECT_THAT(text, testing::ContainsRegex("\nKEST! ended on signal 11 \\(sent by process "
                                             "[0-9]+\\)\\.\nThe call stack"));
    EXPECT_THAT(text, Not(HasSubstr("invalid memory access")));
}

TEST(RunLogTest, ARunThatEndsWellKeepsItsWarningsAndLeavesNothingToReport) {
    const test::TempSettings settings;
    {
        const RunLog log;
        qWarning("QFont::setPointSizeF: Point size <= 0 (0.000000), must be greater than 0");
        qDebug("a debugging line");
    }
    qWarning("after the end");
    const std::string text = test::ReadText(RunLog::LogPath());
    EXPECT_THAT(text, HasSubstr(" warning: QFont::setPointSizeF: Point size <= 0"));
    EXPECT_THAT(text, Not(testing::AnyOf(HasSubstr("debugging"), HasSubstr("after the end"))));
    EXPECT_TRUE(RunLog::TakeCrashLog().empty());
}

// Mends two runs at a time that wrote into one log, each truncating it at the other's start.
TEST(RunLogTest, ARunThatStartsWhileAnotherRunsWritesALogOfItsOwn) {
    const test::TempSettings settings;
    int started[2];
    int finish[2];
    ASSERT_EQ(::pipe(started), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        ::close(finish[1]);
        const RunLog log;
        qWarning("from the first");
        ::close(started[1]);
        char end = 0;
        ::read(finish[0], &end, 1);
        ::_exit(RunLog::AnotherRuns() ? 1 : 0);
    }
    ::close(started[1]);
    ::close(finish[0]);
    char ready = 0;
    EXPECT_EQ(::read(started[0], &ready, 1), 0);
    {
        const RunLog log;
        EXPECT_TRUE(RunLog::AnotherRuns());
        EXPECT_EQ(RunLog::LogPath(), UserStateFolder() / "kest-2.log");
        qWarning("from the second");
    }
    ::close(finish[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    EXPECT_EQ(status, 0);

    const std::string firstLog = test::ReadText(UserStateFolder() / "kest.log");
    const std::string secondLog = test::ReadText(UserStateFolder() / "kest-2.log");
    EXPECT_THAT(firstLog, HasSubstr("from the first"));
    EXPECT_THAT(firstLog, Not(HasSubstr("from the second")));
    EXPECT_THAT(secondLog, HasSubstr("from the second"));
    EXPECT_THAT(secondLog, Not(HasSubstr("from the first")));

    // What an ended run leaves, however it ended, is no run.
    const RunLog next;
    EXPECT_FALSE(RunLog::AnotherRuns());
    EXPECT_EQ(RunLog::LogPath(), UserStateFolder() / "kest.log");
}

}  // namespace
}  // namespace kest
