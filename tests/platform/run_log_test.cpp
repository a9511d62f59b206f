#include "platform/services/run_log.h"

#include <gmock/gmock.h>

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

}  // namespace
}  // namespace kest
