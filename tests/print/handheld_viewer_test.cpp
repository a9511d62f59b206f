/*
 * Takes maps through the whole handheld path: installing the viewer, exporting through a wizard
 * and importing the result again. Small shell scripts take the place of the installers, and a
 * prepared desktop software folder takes the place of a connected device. An installer has to have
 * started before the export commands are enabled, and each wizard has to be queued before the
 * command that opens it. The round trips then compare files, notes, symbols and photos on both
 * sides.
 */
#include <QListWidget>
#include <QWizard>

#include "document/objects/kest_symbol.h"
#include "document/styles/kest_style_table.h"
#include "handheld/palmbridge/package/map_package.h"
#include "platform/base/paths.h"
#include "platform/base/safe_file.h"
#include "platform/services/qt_text.h"
#include "print_fixture.h"
#include "support/desktop_software/desktop_software_folder.h"
#include "support/ui/wizard_driver.h"

namespace kest::test {
namespace {

class HandheldViewerTest : public PrintTest {
protected:
    // The script does nothing, so only its permissions decide the outcome: with owner_all it can
    // be started, with owner_read it is found but cannot run.
    static void WriteInstaller(const char* name, bool executable) {
        ASSERT_TRUE(SafeReplace(DataFile(name), "#!/bin/sh\n"));
        using enum std::filesystem::perms;
        std::filesystem::permissions(DataFile(name), executable ? owner_all : owner_read);
    }

    /// `onLastPage` runs before Finish.
    void ExpectWizard(const std::function<void(QWizardPage&)>& onLastPage = [](QWizardPage&) {}) {
        // The callback is captured by value because the wizard runs after ExpectWizard() has
        // returned, when a reference to the default argument would dangle.
        prompts.ExpectDialog(Drive([onLastPage](DialogDriver& dialog) {
            const WizardDriver wizard(dialog.Window());
            wizard.Next();
            wizard.Next();
            // The cast to a reference throws std::bad_cast if two steps of Next did not lead to a
            // wizard page.
            onLastPage(dynamic_cast<QWizardPage&>(wizard.Page().Window()));
            wizard.Finish();
        }));
    }
};

TEST_F(HandheldViewerTest, OnlyAnInstallerThatStartedEnablesTheCommands) {
    Quit();
    // Removed between two runs, so that the second one starts without this trace of an installed
    // viewer.
    ASSERT_TRUE(std::filesystem::remove(DataFile("PKSETPLM.KSP")));
    ASSERT_TRUE(Start());
    GoTo(kLongitude, kLatitude, 5);

    prompts.Expect("The Pocket KEST! installer is missing.");
    Run(kIdInstallOnPalm);
    // The file is now present but not executable, which gives the second kind of failure: found,
    // yet not started. Neither failure may enable the export command.
    WriteInstaller("PKSETPLM.EXE", false);
    prompts.Expect("Pocket KEST! installation has failed.");
    Run(kIdInstallOnPalm);
    EXPECT_FALSE(IsEnabled(kIdExportMapToHandheld));

    // The page can be opened before any viewer is installed, but its output button stays disabled
    // until an installer has started. That success also leaves a .KSP file named after the
    // installer and enables the import.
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
    // Occupies the first numbered name in the data folder. The export must then use Trail2.kso for
    // its temporary copy, delete it when the wizard ends and leave the text in this file alone.
    data.Write("Trail1.kso", "another");
    // Set before the page is opened, because the check below expects the page to take up the
    // stored value.
    Prefs().PrintSettings.PDAAllLevels = 1;
    SelectArea(ExportTarget::kHandheld);
    EXPECT_EQ(Page().Value(CPrintPage::kIdAllLevels), 1) << "as it was left";
    Page().Check(CPrintPage::kIdAttachNotes);
    Page().Check(CPrintPage::kIdAllLevels, false);

    ExpectWizard([this](QWizardPage&) {
        EXPECT_TRUE(FileExists(DataFile("Trail2.kso")));
        // Queued on the last page, since the message appears only once Finish has been pressed.
        prompts.Expect("successfully copied");
    });
    Run(kIdExportMapToHandheld);
    EXPECT_TRUE(FileExists(device / "My Documents/KEST! Maps/Trail.kso"));
    EXPECT_FALSE(FileExists(DataFile("Trail2.kso")));
    EXPECT_EQ(ReadText(DataFile("Trail1.kso")), "another");

    ExpectWizard();
    Run(kIdImportMapFromHandheld);
    // An import adds to the open document: the note that was exported is still there, and its copy
    // makes two.
    EXPECT_EQ(Doc().m_rootGroup.CountObjects(KestObjectType::Note), 2);

    // Dismissing the wizard counts as a failed import and is reported like one.
    prompts.ExpectDialog([](QDialog&) { return QDialog::Rejected; });
    prompts.Expect("An error prevented KEST! from importing the .kso file from the device.");
    Run(kIdImportMapFromHandheld);
}

TEST_F(HandheldViewerTest, AMapGoesToAPalmWithItsSymbolsAndPhotosAndComesBack) {
    const DesktopSoftwareFolder desktop;
    const Path viewer = desktop.InstallPalmDesktop();
    desktop.SetPalmScreen(0x1F, 320, 320);
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(FromPath(output / "view.png")));
    CKestNote* note = AddNote(0, 0, "Spring");
    ASSERT_TRUE(note->LoadPhotoFile(FromPath(output / "view.png")));
    // A copy of the bytes, because the note itself is gone once the document is emptied below.
    const QByteArray jpeg = note->m_photoData;
    Doc().m_rootGroup.m_lstSymbols.Emplace(CGeoPoint::FromDegrees(kLongitude, kLatitude),
                                           GetStyleTable().GetDefaultSymbolStyle());
    Doc().SetPathName(output / "Trail.kso");
    SelectArea(ExportTarget::kHandheld);
    Page().Check(CPrintPage::kIdAttachNotes);

    ExpectWizard([this](QWizardPage&) { prompts.Expect("ready to send to the Palm"); });
    Run(kIdExportMapToHandheld);
    palmbridge::CMapPackage package;
    package.Read(ReadFile(viewer / "Trail.pkp"));
    for (const palmbridge::ImageSet* level : package.MapData().TileSets())
        EXPECT_EQ(level->type, ".pbm");
    const palmbridge::ImageSet& elevation = package.MapData().Elevation();
    // Elevations take two bytes per cell, so a grid of 10 by 10 cells would need 200 bytes.
    EXPECT_EQ(elevation.images.at(0).size(), 2 * elevation.width * elevation.height);
    const auto* symbols = package.FindRecord(palmbridge::RecordKind::SymbolBitmaps);
    ASSERT_TRUE(symbols);
    EXPECT_GE(symbols->data.at(0), 1);

    // Emptied first, so that whatever is counted below can only have come from the handheld.
    Doc().DeleteContents();
    // The last page of the import lists the maps found; one row has to be selected before Finish.
    ExpectWizard([](QWizardPage& page) { page.findChild<QListWidget*>()->setCurrentRow(0); });
    Run(kIdImportMapFromHandheld);
    EXPECT_EQ(Doc().m_rootGroup.CountObjects(KestObjectType::Symbol), 1);
    const std::vector<CKestObject*> notes = Doc().m_rootGroup.GetObjects(KestObjectType::Note);
    ASSERT_EQ(notes.size(), 1u);
    // Byte for byte the same, so the photo was not compressed again on its way there and back.
    EXPECT_EQ(dynamic_cast<CKestNote&>(*notes.front()).m_photoData, jpeg);
}

}  // namespace
}  // namespace kest::test
