// The simulated map exchange as a person runs it beside the program, from a shell.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <csignal>

#include "platform/base/process.h"
#include "platform/base/scope_guard.h"
#include "platform/base/settings.h"
#include "support/build_tree.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

/// Longer than the simulator ever takes to start or to end.
constexpr Milliseconds kPatience(20'000);

/// The next line that `output` gives, up to its line feed.
std::string ReadLine(int output) {
    std::string line;
    char byte = 0;
    while (::read(output, &byte, 1) == 1 && byte != '\n') line += byte;
    return line;
}

// Before, kill left the settings pointing at a port that nobody served and a certificate that was
// gone, and the next search of the program ran into them. A shell that starts it in the
// background, or nohup, has it ignore SIGINT or SIGHUP.
TEST(SheetmartSimulatorTest, PutsTheSettingsBackOnTheSignalsOfAShell) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const TempSettings settings;
        const TempFolder offered;
        WriteSetting("Sheetmart/Host", "maps.example");
        int ends[2] = {-1, -1};
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        const UniqueFd output(ends[0]);
        ChildProcess simulator;
        {
            const UniqueFd theirs(ends[1]);
            struct sigaction ignore = {};
            struct sigaction before = {};
            ignore.sa_handler = SIG_IGN;
            ::sigaction(signal, &ignore, &before);
            const ScopeGuard restore([&] { ::sigaction(signal, &before, nullptr); });
            ASSERT_TRUE(simulator.Start(TestToolsDir() / "kest_sheetmart", {offered.Root()},
                                        {.outputFd = theirs.Get()}));
        }
        std::string line;
        while (!line.ends_with("or the simulator is ended otherwise."))
            ASSERT_FALSE((line = ReadLine(output.Get())).empty());
        EXPECT_EQ(ReadSetting("Sheetmart/Host"), "127.0.0.1");
        EXPECT_TRUE(FindSetting("Sheetmart/TrustedCA"));

        ::kill(simulator.Id(), signal);
        EXPECT_EQ(simulator.Wait(kPatience), 0);
        EXPECT_EQ(ReadSetting("Sheetmart/Host"), "maps.example");
        for (const char* key : {"Sheetmart/Port", "Sheetmart/TrustedCA", "Sheetmart/WebHost"})
            EXPECT_FALSE(FindSetting(key)) << key;
        simulator.Kill();
    }
}

}  // namespace
}  // namespace kest::test
