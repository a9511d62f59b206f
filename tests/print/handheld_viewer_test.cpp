#include <QDialog>

#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "print_fixture.h"
#include "shell/printing/kest_export_callback.h"

namespace kest::test {
namespace {

class HandheldViewerTest : public PrintTest {
protected:
    static void WriteInstaller(const char* name, bool executable) {
        ASSERT_TRUE(SafeReplace(DataFile(name), "#!/bin/sh\n"));
        using enum std::filesystem::perms;
        std::filesystem::permissions(DataFile(name), executable ? owner_all : owner_read);
    }
};

TEST_F(HandheldViewerTest, OnlyAnInstallerThatStartedEnablesTheCommands) {
    prompts.Expect("The Pocket KEST! installer is missing.");
    Run(kIdInstallOnPalm);
    WriteInstaller("PKSETPLM.EXE", false);
    prompts.Expect("Pocket KEST! installation has failed.");
    Run(kIdInstallOnPalm);
    EXPECT_FALSE(IsEnabled(kIdExportMapToHandheld));

    WriteInstaller("PKSETPP2.EXE", true);
    Run(kIdExportToPda);
    SaveScreenshot(Frame(), "handheld_page");
    EXPECT_FALSE(Page().IsEnabled(CPrintPage::kIdOutput));
    Page().Click(CPrintPage::kIdPocketPc);
    Page().Click(CPrintPage::kIdInstall);
    EXPECT_EQ(Prefs().PrintSettings.PDAMinTileY, 268);
    EXPECT_TRUE(FileExists(DataFile("PKSETPP2.KSP")));
    EXPECT_TRUE(Page().IsEnabled(CPrintPage::kIdOutput));
    EXPECT_TRUE(IsEnabled(kIdImportMapFromHandheld));
}

}  // namespace
}  // namespace kest::test
