#include <gmock/gmock.h>

#include "companions/renderprobe/probe_run.h"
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

class RenderprobeTest : public testing::Test {
protected:
    static std::string Result() { return test::ReadText(GLConfigPath()); }

    test::TempDataFolder data;
    test::ScriptedPrompts prompts;
    test::FakeDisplay display;
};

TEST_F(RenderprobeTest, TheProgramRecordsAWorkingContextAndEndsByItself) {
    data.Write("KEST_OpenRenderprobe.log", "old");
    // The unloaded driver's caches would count as leaks there. The other cases watch for ours.
    ChildProcess probe;
    ASSERT_TRUE(
        probe.Start(test::DeliverablesDir() / kRenderprobeProgram, {},
                    {.environment = {"QT_QPA_PLATFORM=xcb", "LSAN_OPTIONS=detect_leaks=0"}}));
    ASSERT_EQ(probe.Wait(std::chrono::seconds(150)), 0);

    EXPECT_THAT(data.Names(), ElementsAre("KEST_OpenRenderprobe.ksp"));
    EXPECT_EQ(Result(),
              "OpenRenderprobeFileVersion=1.0\r\nVideoCardDescription=" +
                  DescribeVideoCard().value_or("Unknown") +
                  "\r\nVideoDriverVersion=Unknown\r\nChoosenPixelFormat=1\r\n"
                  "ChoosenRendererType=3D Hardware Accelerated\r\nHardwarePixelFormat=1\r\n"
                  "HardwareColorBits=32\r\nHardwareDepthBits=24\r\nHardwarePixelBufferMode=37\r\n"
                  "HardwarePixelType=0\r\nSoftwarePixelFormat=7\r\nSoftwareColorBits=32\r\n"
                  "SoftwareDepthBits=24\r\nSoftwarePixelBufferMode=37\r\nSoftwarePixelType=0\r\n"
                  "ChoosenStatus=WORKING\r\n");
}

TEST_F(RenderprobeTest, TheAttemptIsOnDiskBeforeTheContextAndStaysWhenThatFails) {
    std::string before;
    display.beforeContext = [&] { before = Result(); };
    display.hardwareFails = true;
    RunProbe({});
    EXPECT_THAT(before, EndsWith("ChoosenStatus=ATTEMPT\r\n"));
    EXPECT_EQ(Result(), before);
}

TEST_F(RenderprobeTest, MakesDoWithTheFormatsThatThereAre) {
    const PixelFormat shallow{kSingleBuffered | PixelFormat::kGeneric, 16, 16};
    display.RemoveFormats(true);
    RunProbe({});
    EXPECT_THAT(Result(), HasSubstr("SoftwarePixelFormat=-1\r\nSoftwareColorBits=0\r\n"));

    display.formats.push_back(shallow);
    RunProbe({});
    EXPECT_EQ(ReadOpenRenderprobe(GLConfigPath())->formats,
              (FoundFormats{{1, {37, 32, 24}}, {7, {36, 16, 16}}}));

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
    tools.WriteScript("glxinfo", "echo direct rendering");
    const test::ScopedEnvironment path("PATH", tools.Root());
    prompts.Expect("Please wait at least 2 minutes");
    prompts.Expect("files to:   support@vellora.example");
    RunProbe({"/test"});

    const QString log = QString::fromStdString(test::ReadText(data / "KEST_OpenRenderprobe.log"));
    EXPECT_TRUE(log.startsWith("direct rendering\n\n\n//--------------------- end: dxdiag"));
    EXPECT_EQ(log.count("WGL Render Context"), std::ssize(display.formats));
    for (const char* line :
         {"    m_nHardwarePixelFormat     = 1\n", "  Accum Green Bits : 0\n",
          "   SOFTWARE REJECT: Not Double Buffered.\n", "\nChoosenStatus=WORKING\n"})
        EXPECT_TRUE(log.contains(line)) << line;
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

    test::ForEachDamage(test::ReadFile(GLConfigPath()), [&](ByteSpan damaged) {
        EXPECT_TRUE(ReadOpenRenderprobe(data.Write("damaged", damaged)));
    });

    // The last line has no end, and so no value.
    const Path sparse = data.Write("sparse", "SoftwarePixelFormat=Unknown\nChoosenStatus=ATTEMPT");
    EXPECT_EQ(ReadOpenRenderprobe(sparse), GLConfig{.status = GLStatus::kWorking});
}

}  // namespace
}  // namespace kest::renderprobe
