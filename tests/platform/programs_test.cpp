/*
 * Checks how programs, libraries and documents named in Windows style are found and started on the
 * host, and how command lines are read. Small shell scripts written into a temporary folder stand
 * in for real programs and record what reached them, so the tests can compare arguments,
 * environment and exit codes. Failures are read back through the result value or through the last
 * error, which a loaded library shares with its caller.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "platform/base/command_line.h"
#include "platform/base/desktop_open.h"
#include "platform/base/last_error.h"
#include "platform/base/process.h"
#include "platform/base/program_names.h"
#include "platform/base/shared_library.h"
#include "support/build_tree.h"
#include "support/settable_clock.h"
#include "support/temp_folder.h"

namespace kest {
namespace {

// Bounds waits that are expected to finish, so a hung child fails the test instead of blocking it.
constexpr Milliseconds kLimit = std::chrono::seconds(120);

struct Programs : testing::Test {
    test::TempDataFolder folder;
};

// The folder part and the extension are dropped; a program name becomes lower case, while a
// library keeps its case between "lib" and ".so".
TEST_F(Programs, NamesMapToTheirHostForm) {
    EXPECT_EQ(HostProgramName("KSO_DATA\\KEST4.EXE"), "kest4");
    EXPECT_EQ(HostLibraryName("..\\..\\Filevault.DLL"), "libFilevault.so");

    folder.Write("KEST2");
    // The plain file KEST2 is not taken for a program, whereas the script below is found although
    // its name differs in case.
    EXPECT_EQ(FindProgram("KEST2.EXE"), Path());
    const Path setup = folder.WriteScript("pksetplm.exe", "exit");
    EXPECT_EQ(FindProgram("PKSETPLM.EXE"), setup);
}

TEST_F(Programs, ArgumentsArriveAsTheyAreWithoutAShell) {
    const Path echo = folder.WriteScript("my echo", R"(printf '[%s]' "$@")");
    // printf repeats its format for each argument, so the brackets show where one ends: the empty
    // one survives, and neither $HOME nor the backticks are expanded.
    EXPECT_EQ(CaptureOutput(echo, {"a b", "$HOME; `id`", ""}, kLimit), "[a b][$HOME; `id`][]");
    // A non-zero exit discards the output, although "x" was printed.
    EXPECT_FALSE(CaptureOutput(folder.WriteScript("fails", "echo x; exit 1"), {}, kLimit));

    EXPECT_FALSE(StartProgram(folder / "missing"));
    EXPECT_EQ(GetLastError(), kErrorFileNotFound);
}

TEST_F(Programs, AChildGetsItsFolderAndEnvironmentAndReportsItsEnd) {
    ChildProcess child;
    ASSERT_TRUE(child.Start(
        folder.WriteScript("child", "printf %s \"$HOME\" > out; exit 3"), {},
        {.workingFolder = folder.MakeFolder("cwd"), .environment = {"HOME=/elsewhere"}}));
    EXPECT_EQ(child.Wait(kLimit), 3);
    // The script writes to a relative path, so finding the file under cwd proves the working
    // folder as well as the environment.
    EXPECT_EQ(test::ReadText(folder / "cwd/out"), "/elsewhere");

    ASSERT_TRUE(child.Start(FindSystemProgram("sleep"), {"600"}));
    // An expired wait returns no value and leaves the child running; sleeping 600 seconds outlasts
    // kLimit, so only Kill can end it in time.
    EXPECT_FALSE(child.Wait(Milliseconds(1)));
    child.Kill();
    // Death by a signal is reported the way a shell does it: 128 + 9 = 137 for SIGKILL.
    EXPECT_EQ(child.Wait(kLimit), 128 + SIGKILL);
}

TEST(CommandLineTest, HelpThenVersionThenAMisuseWinAndOtherwiseEveryNameIsAFile) {
    using enum CommandLine::Action;
    // Position does not decide between options: "--version -h" gives Help, and "--bogus --help"
    // does too. A lone "-" is a file, and after "--" even "--help" is one.
    const struct {
        std::vector<const char*> arguments;
        CommandLine::Action action;
        std::vector<Path> files;
    } cases[] = {
        {{}, Start, {}},
        {{"Tutorial.kso", "walk.gpx"}, Start, {"Tutorial.kso", "walk.gpx"}},
        {{"--help", "walk.gpx"}, Help, {}},
        {{"walk.gpx", "-h"}, Help, {}},
        {{"--bogus", "--help"}, Help, {}},
        {{"-v", "--bogus"}, Version, {}},
        {{"--version", "-h"}, Help, {}},
        {{"walk.gpx", "--bogus"}, Misuse, {}},
        {{"-", "--", "-odd.gpx", "--help"}, Start, {"-", "-odd.gpx", "--help"}},
    };
    for (const auto& [arguments, action, files] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const CommandLine line = ParseCommandLine(arguments);
        EXPECT_EQ(line.action, action);
        EXPECT_EQ(line.files, files);
        EXPECT_EQ(line.misuse.empty(), action != Misuse);
    }
    // With several unknown options the first is the one named.
    EXPECT_EQ(ParseCommandLine(std::vector{"-x", "--bogus"}).misuse, "unknown option '-x'");
}

TEST(CommandLineTest, FilesPassedOnArriveAsTheyWere) {
    for (const std::vector<Path>& files : std::vector<std::vector<Path>>{
             {"my trip.kso"}, {"a.kso", "-odd.gpx"}, {"--", "-h"}, {"-"}}) {
        std::vector<const char*> arguments;
        const std::vector<std::string> passed = FileArguments(files);
        // The pointers refer into the strings of passed, which must therefore outlive arguments.
        for (const std::string& argument : passed) arguments.push_back(argument.c_str());
        const CommandLine line = ParseCommandLine(arguments);
        EXPECT_EQ(line.action, CommandLine::Action::Start);
        EXPECT_EQ(line.files, files);
    }
    // As the launcher's first argument, which a map program of an older layout reads alone.
    EXPECT_EQ(FileArguments({"my trip.kso"}), std::vector<std::string>{"my trip.kso"});
}

TEST_F(Programs, TheDesktopGetsOneArgumentAndItsFailuresAreTold) {
    const test::SettableClock stoppedClock;
    // With PATH cut down to the test folder, only the scripts written there can be found, and at
    // first there is no xdg-open. The scripts keep to shell built-ins for the same reason.
    const test::ScopedEnvironment path("PATH", folder.Root());
    EXPECT_EQ(OpenWithDesktop("https://maps.example/"), OpenResult::NoApplication);

    folder.WriteScript(
        "xdg-open",
        R"(printf '%s|' "$@" >> "$KEST_DATA_DIR/log"; case "$1" in *.odd) exit 3;; esac)");
    const Path help = folder.Write("Help file.pdf");
    EXPECT_EQ(OpenWithDesktop("www.maps.example/?a=1&b"), OpenResult::Opened);
    EXPECT_EQ(OpenWithDesktop(folder / "HELP FILE.PDF"), OpenResult::Opened);
    EXPECT_EQ(OpenWithDesktop("--manual"), OpenResult::FileNotFound);
    EXPECT_EQ(OpenWithDesktop("C:\\My Photos\\camp.jpg"), OpenResult::PathNotFound);
    EXPECT_EQ(test::ReadText(folder / "log"),
              "http://www.maps.example/?a=1&b|" + help.native() + "|");
    // The script exits with 3 for this ending, which has to come back as NoApplication.
    EXPECT_EQ(OpenWithDesktop(folder.Write("a.odd")), OpenResult::NoApplication);

    // The type arrives as the third argument. The script succeeds for other types too but prints
    // nothing, so the answer must come from the output and not from the exit code.
    folder.WriteScript("xdg-mime", R"([ "$3" != application/pdf ] || echo reader.desktop)");
    EXPECT_TRUE(DesktopHasApplicationFor("application/pdf"));
    EXPECT_FALSE(DesktopHasApplicationFor("text/html"));
}

TEST_F(Programs, ALibraryLoadsOnlyFromItsFolderAndSharesTheLastError) {
    SharedLibrary library;
    // A name that leads out of the folder is refused, and so is a bare system library name in
    // LoadFile, where the loader's own search would find it.
    EXPECT_FALSE(library.Load("../tests/bin/SamplePlugIn.dll"));
    EXPECT_EQ(GetLastError(), kErrorModNotFound);
    EXPECT_FALSE(library.LoadFile("libm.so.6"));

    ASSERT_TRUE(library.Load(test::TestToolsDir(), "SAMPLEPLUGIN.DLL")) << library.ErrorText();
    bool (*failWith)(uint32_t) = nullptr;
    EXPECT_FALSE(library.Bind("Missing", failWith));
    ASSERT_TRUE(library.Bind("SampleFailWith", failWith));
    // The error is set inside the library and read here, which works only if both use the same
    // last-error state.
    failWith(69000);
    EXPECT_EQ(GetLastError(), 69000u);
}

}  // namespace
}  // namespace kest
