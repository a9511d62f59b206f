// The simulated handheld as a person runs it beside the program, from a shell.

#include <fcntl.h>

#include <csignal>

#include <gtest/gtest.h>

#include "platform/base/process.h"
#include "platform/base/scope_guard.h"
#include "support/build_tree.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

/// Longer than the handheld ever takes to start or to end.
constexpr Milliseconds kPatience(20'000);

/// The first line that `output` gives, up to its line feed.
std::string ReadLine(int output) {
    std::string line;
    char byte = 0;
    while (::read(output, &byte, 1) == 1 && byte != '\n') line += byte;
    return line;
}

// Before, Ctrl+C, kill and a closed terminal ended the handheld without a word to its link, which
// stayed behind on a pseudo-terminal that the next program to take it would be reached by. A shell
// that starts it in the background, or nohup, has it ignore SIGINT or SIGHUP, and then it did not
// end at all.
TEST(HandheldSimulatorTest, EndsOnTheSignalsOfAShellAndTakesItsLinkAlong) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const TempFolder folder;
        const Path link = folder / "ttyHandheld";
        int ends[2] = {-1, -1};
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        const UniqueFd output(ends[0]);
        ChildProcess handheld;
        {
            const UniqueFd theirs(ends[1]);
            struct sigaction ignore = {};
            struct sigaction before = {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(signal, &ignore, &before);
            const ScopeGuard restore([&] { ::sigaction(signal, &before, nullptr); });
            ASSERT_TRUE(handheld.Start(TestToolsDir() / "kest_handheld",
                                       {folder.Root(), "--link", link.native()},
                                       {.outputFd = theirs.Get()}));
        }
        ASSERT_EQ(ReadLine(output.Get()), "export KEST_HANDHELD_DEVICE=" + link.native());
        ASSERT_TRUE(std::filesystem::is_symlink(link));

        ::kill(handheld.Id(), signal);
        EXPECT_EQ(handheld.Wait(kPatience), 0);
        EXPECT_FALSE(std::filesystem::is_symlink(link));
        handheld.Kill();
    }
}

}  // namespace
}  // namespace kest::test
