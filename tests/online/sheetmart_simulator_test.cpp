// The simulated map exchange as a person runs it beside the program, from a shell.

#include <gtest/gtest.h>

#include <csignal>

#include "platform/base/settings.h"
#include "support/build_tree.h"
#include "support/shell_started.h"
#include "support/temp_folder.h"

namespace kest::test {
namespace {

/// Longer than the simulator ever takes to start or to end.
constexpr Milliseconds kPatience(20'000);

// Before, kill left the settings pointing at a port that nobody served and a certificate that was
// gone, and the next search of the program ran into them. A shell that starts it in the
// background, or nohup, has it ignore SIGINT or SIGHUP.
TEST(SheetmartSimulatorTest, PutsTheSettingsBackOnTheSignalsOfAShell) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const TempSettings settings;
        const TempFolder offered;
        WriteSetting("Sheetmart/Host", "maps.example");
        ShellStarted simulator;
        ASSERT_TRUE(simulator.Start(TestToolsDir() / "kest_sheetmart", {offered.Root()}, signal));
        std::string line;
        while (!line.ends_with("or the simulator is ended otherwise."))
            ASSERT_FALSE((line = simulator.ReadLine()).empty());
        EXPECT_EQ(ReadSetting("Sheetmart/Host"), "127.0.0.1");
        EXPECT_TRUE(FindSetting("Sheetmart/TrustedCA"));

        ::kill(simulator.process.Id(), signal);
        EXPECT_EQ(simulator.process.Wait(kPatience), 0);
        EXPECT_EQ(ReadSetting("Sheetmart/Host"), "maps.example");
        for (const char* key : {"Sheetmart/Port", "Sheetmart/TrustedCA", "Sheetmart/WebHost"})
            EXPECT_FALSE(FindSetting(key)) << key;
        simulator.process.Kill();
    }
}

}  // namespace
}  // namespace kest::test
