// The simulated handheld as a person runs it beside the program, from a shell.

#include <csignal>

#include <gtest/gtest.h>

#include "support/build_tree.h"
#include "support/shell_started.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

/// Longer than the handheld ever takes to start or to end.
constexpr Milliseconds kPatience(20'000);

// Before, Ctrl+C, kill and a closed terminal ended the handheld without a word to its link, which
// stayed behind on a pseudo-terminal that the next program to take it would be reached by. A shell
// that starts it in the background, or nohup, has it ignore SIGINT or SIGHUP, and then it did not
// end at all.
TEST(HandheldSimulatorTest, EndsOnTheSignalsOfAShellAndTakesItsLinkAlong) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const TempFolder folder;
        const Path link = folder / "ttyHandheld";
        ShellStarted handheld;
        ASSERT_TRUE(handheld.Start(TestToolsDir() / "kest_handheld",
                                   {folder.Root(), "--link", link.native()}, signal));
        ASSERT_EQ(handheld.ReadLine(), "export KEST_HANDHELD_DEVICE=" + link.native());
        ASSERT_TRUE(std::filesystem::is_symlink(link));

        ::kill(handheld.process.Id(), signal);
        EXPECT_EQ(handheld.process.Wait(kPatience), 0);
        EXPECT_FALSE(std::filesystem::is_symlink(link));
        handheld.process.Kill();
    }
}

}  // namespace
}  // namespace kest::test
