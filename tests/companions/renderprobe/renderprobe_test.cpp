/*
 * Runs the renderprobe once as a separate program and otherwise in process through RunProbe, then
 * compares what it leaves on disk with what the display's formats call for. The fixture's fake
 * display supplies the formats, so a test changes its list or sets its hooks before the run that
 * should notice. Results are checked as raw text where wording and order matter, and through
 * ReadOpenRenderprobe where the parsed values do. The last test runs no probe and exercises the
 * reading and writing of the result file alone.
 */
#include <gmock/gmock.h>

#include "companions/renderprobe/probe_run.h"
#include "platform/base/folders.h"
#include "platform/base/number_text.h"
#include "platform/base/program_names.h"
#include "support/build_tree.h"
#include "support/damage.h"
#include "support/gl/fake_display.h"
#include "support/prompts/scripted_prompts.h"
#include "support/temp_folder.h"
#include "views/gl/config/config_file.h"
#include "views/gl/config/video_card.h"

namespace kest::renderprobe {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

// GoogleTest builds a new fixture for each test, so no case starts with the formats or expected
// prompts of another.
class RenderprobeTest : public testing::Test {
protected:
    static std::string Result() { return test::ReadText(GLConfigPath()); }
    static Path LogPath() { return UserStateFolder() / "KEST_OpenRenderprobe.log"; }

    test::TempSettings settings;
    test::TempDataFolder data;
    test::ScriptedPrompts prompts;
    test::FakeDisplay display;
};

TEST_F(RenderprobeTest, TheProgramRecordsAWorkingContextAndEndsByItself) {
    // An old log is planted so that its absence at the end shows that the program removes it, even
    // in a run that writes none.
    test::WriteFile(LogPath(), AsBytes("old"));
    // The unloaded driver's caches would count as leaks there. The other cases watch for ours.
    ChildProcess probe;
    ASSERT_TRUE(
        probe.Start(test::DeliverablesDir() / kRenderprobeProgram, {},
                    {.environment = {"QT_QPA_PLATFORM=xcb", "LSAN_OPTIONS=detect_leaks=0"}}));
    ASSERT_EQ(probe.Wait(std::chrono::seconds(150)), 0);

    // The program numbers the formats of the display as this process does.
    const FoundFormats found = FindPixelFormats(display);
    // Both numbers go into the text expected below, so the test has to stop here if either format
    // is missing.
    ASSERT_TRUE(found.hardware.Exists() && found.software.Exists());
    // The result is the user's, and the installation stays as it was.
    EXPECT_TRUE(data.Names().empty());
    EXPECT_FALSE(exists(LogPath()));
    // The whole file is compared, which makes the order of the keys, their spelling and the CR LF
    // endings part of the format. The chosen number equals the hardware one because that format
    // worked.
    EXPECT_EQ(Result(),
              "OpenRenderprobeFileVersion=1.0\r\nVideoCardDescription=" +
                  DescribeVideoCard().value_or("Unknown") +
                  "\r\nVideoDriverVersion=Unknown\r\nChoosenPixelFormat=" +
                  std::to_string(found.hardware.number) +
                  "\r\nChoosenRendererType=3D Hardware Accelerated\r\nHardwarePixelFormat=" +
                  std::to_string(found.hardware.number) +
                  "\r\nHardwareColorBits=32\r\nHardwareDepthBits=24\r\nHardwarePixelBufferMode=37"
                  "\r\nHardwarePixelType=0\r\nSoftwarePixelFormat=" +
                  std::to_string(found.software.number) +
                  "\r\nSoftwareColorBits=32\r\nSoftwareDepthBits=24\r\nSoftwarePixelBufferMode=37"
                  "\r\nSoftwarePixelType=0\r\nChoosenStatus=WORKING\r\n");
}

TEST_F(RenderprobeTest, TheAttemptIsOnDiskBeforeTheContextAndStaysWhenThatFails) {
    std::string before;
    // The hook runs inside RunProbe just before the context is made, so it captures what a crash
    // at that point would leave on disk. After the failure the file has to be identical, still
    // saying ATTEMPT.
    display.beforeContext = [&] { before = Result(); };
    display.hardwareFails = true;
    RunProbe({});
    EXPECT_THAT(before, EndsWith("ChoosenStatus=ATTEMPT\r\n"));
    EXPECT_EQ(Result(), before);
}

TEST_F(RenderprobeTest, MakesDoWithTheFormatsThatThereAre) {
    // The runs below build on one another, so their order matters: the software formats go, this
    // shallow one stands in for them, the hardware formats go too, and at last the list is empty.
    const PixelFormat shallow{kSingleBuffered | PixelFormat::kGeneric, 16, 16};
    display.RemoveFormats(true);
    RunProbe({});
    EXPECT_THAT(Result(), HasSubstr("SoftwarePixelFormat=-1\r\nSoftwareColorBits=0\r\n"));
    // Kept for the next comparison, since adding a software format must not change which hardware
    // format is found.
    const int hardware = ReadOpenRenderprobe(GLConfigPath())->formats.hardware.number;
    ASSERT_GT(hardware, 0);

    display.formats.push_back(shallow);
    RunProbe({});
    // Formats count from 1, so the one just appended has the size of the list as its number.
    EXPECT_EQ(ReadOpenRenderprobe(GLConfigPath())->formats,
              (FoundFormats{{hardware, {37, 32, 24}},
                            {static_cast<int>(display.formats.size()), {36, 16, 16}}}));

    // The shallow format is now alone and becomes number 1. A missing hardware format is written
    // as 0, while a missing software format was written as -1 above.
    display.RemoveFormats(false);
    RunProbe({});
    EXPECT_THAT(Result(), HasSubstr("ChoosenPixelFormat=1\r\nChoosenRendererType=3D Software "
                                    "Generic\r\nHardwarePixelFormat=0\r\n"));

    display.formats.clear();
    RunProbe({});
    EXPECT_THAT(data.Names(), ElementsAre());
}

TEST_F(RenderprobeTest, DiagnosticModeLogsEveryFormatAfterTheSystemsReport) {
    const test::TempFolder tools;
    // PATH is reduced to this folder, so the stub answers for glxinfo whatever the machine has
    // installed, and the start of the log is known.
    tools.WriteScript("glxinfo", "echo direct rendering");
    const test::ScopedEnvironment path("PATH", tools.Root());
    // The prompts have to be announced before the run that shows them.
    prompts.Expect("Please wait at least 2 minutes");
    prompts.Expect("files to:   support@vellora.example");
    RunProbe({"/test"});

    const QString log = QString::fromStdString(test::ReadText(LogPath()));
    EXPECT_TRUE(log.startsWith("direct rendering\n\n\n//--------------------- end: dxdiag"));
    EXPECT_EQ(log.count("WGL Render Context"), std::ssize(display.formats));
    const std::string hardware = StringPrintf("    m_nHardwarePixelFormat     = %d\n",
                                              FindPixelFormats(display).hardware.number);
    // What the display's formats have besides colour and depth shows too.
    for (const std::string& line : {hardware, std::string("  Accum Green Bits : 16\n"),
                                    std::string("  Stencil Bits     : 8\n"),
                                    std::string("   SOFTWARE REJECT: Not Double Buffered.\n"),
                                    std::string("\nChoosenStatus=WORKING\n")})
        EXPECT_TRUE(log.contains(QString::fromStdString(line))) << line;
}

TEST_F(RenderprobeTest, TheFileReadsBackAndForgivesWhatIsMissing) {
    const GLConfig written{"1.1",
                           "Card",
                           "7.2",
                           9,
                           RendererType::kSoftware,
                           {{2, {37, 24, 24}}, {9, {36, 16, 15}}},
                           GLStatus::kKestWorking};
    EXPECT_FALSE(ReadOpenRenderprobe(GLConfigPath()));
    ASSERT_TRUE(WriteOpenRenderprobe(GLConfigPath(), written));
    EXPECT_EQ(ReadOpenRenderprobe(GLConfigPath()), written);

    // Damage may change the values, so none is compared. Reading just has to return a
    // configuration.
    test::ForEachDamage(test::ReadFile(GLConfigPath()), [&](ByteSpan damaged) {
        EXPECT_TRUE(ReadOpenRenderprobe(data.Write("damaged", damaged)));
    });

    // The last line has no end, and so no value.
    const Path sparse = data.Write("sparse", "SoftwarePixelFormat=Unknown\nChoosenStatus=ATTEMPT");
    // A number that can't be read leaves the default in place, and a file without a status counts
    // as WORKING.
    EXPECT_EQ(ReadOpenRenderprobe(sparse), GLConfig{.status = GLStatus::kWorking});
}

}  // namespace
}  // namespace kest::renderprobe
