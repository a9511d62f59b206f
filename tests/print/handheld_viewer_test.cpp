#include <QAbstractButton>
#include <QWizard>

#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "print_fixture.h"
#include "support/desktop_software/desktop_software_folder.h"

namespace kest::test {
namespace {

class HandheldViewerTest : public PrintTest {
protected:
    static void WriteInstaller(const char* name, bool executable) {
        ASSERT_TRUE(SafeReplace(DataFile(name), "#!/bin/sh\n"));
        using enum std::filesystem::perms;
        std::filesystem::permissions(DataFile(name), executable ? owner_all : owner_read);
    }

    /// `onLastPage` runs before Finish.
    void ExpectWizard(const std::function<void()>& onLastPage = [] {}) {
        prompts.ExpectDialog(Drive([onLastPage](DialogDriver& dialog) {
            const auto& wizard = dynamic_cast<QWizard&>(dialog.Window());
            wizard.button(QWizard::NextButton)->click();
            wizard.button(QWizard::NextButton)->click();
            onLastPage();
            wizard.button(QWizard::FinishButton)->click();
        }));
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

TEST_F(HandheldViewerTest, AMapGoesToAPocketPcAndItsNotesComeBack) {
    const DesktopSoftwareFolder desktop;
    const Path device = desktop.InstallPocketPC();
    WriteInstaller("PKSETPP2.EXE", true);
    Run(kIdInstallOnPocketPc);
    AddNote(0, 0, "Spring");
    Doc().SetPathName(output / "Trail.KSO");
    data.Write("Trail1.kso", "another");
    SelectArea(ExportTarget::kHandheld);
    Page().Check(CPrintPage::kIdAttachNotes);
    Page().Check(CPrintPage::kIdAllLevels, false);

    ExpectWizard([this] {
        EXPECT_TRUE(FileExists(DataFile("Trail2.kso")));
        prompts.Expect("successfully copied");
    });
    Run(kIdExportMapToHandheld);
    EXPECT_TRUE(FileExists(device / "My Documents/KEST! Maps/Trail.kso"));
    EXPECT_FALSE(FileExists(DataFile("Trail2.kso")));
    EXPECT_EQ(ReadText(DataFile("Trail1.kso")), "another");

    ExpectWizard();
    Run(kIdImportMapFromHandheld);
    EXPECT_EQ(Doc().m_rootGroup.CountObjects(KestObjectType::Note), 2);

    prompts.ExpectDialog([](QDialog&) { return QDialog::Rejected; });
    prompts.Expect("An error prevented KEST! from importing the .kso file from the device.");
    Run(kIdImportMapFromHandheld);
}

}  // namespace
}  // namespace kest::test
