/*
 * Runs the install dialogs with scripted answers and checks what they return or keep, and checks
 * that the data installer hands back the file lists it read. A script is queued in m_prompts
 * first, because the call that opens a dialog returns only once the script has closed it.
 */
#include <gtest/gtest.h>

#include "install/data_installer.h"
#include "install/ui/disc_dialogs.h"
#include "install/ui/gray_screen_product_setup.h"
#include "install/ui/state_maps_dlg.h"
#include "prefs/kest_prefs.h"
#include "support/ui/dialog_driver.h"
#include "support/ui/grabbed_pixels.h"

namespace kest {
namespace {

using test::DialogDriver;
using test::Drive;

TEST(DataInstaller, KeepsInstalledFilesEvenOfGroupsThatItDoesNotKnow) {
    CKestPrefs prefs;
    prefs.InstalledFeatures = {{"CO Streets", {"a.ksl", "b.ksl"}}, {"Trails", {"c"}}};
    prefs.NotifyLoaded();
    CDataInstaller installer(prefs);
    installer.BuildInstallTable();
    installer.ReadPrefs(&prefs);

    prefs.NotifySaving();
    // The table supplies 51 * 3 groups, CO Streets among them. The one more is Trails, which the
    // table lacks and must still pass on.
    EXPECT_EQ(prefs.InstalledFeatures.size(), 51U * 3 + 1);
    EXPECT_EQ(prefs.InstalledFeatures["CO Streets"], QStringList({"a.ksl", "b.ksl"}));
    EXPECT_EQ(prefs.InstalledFeatures["Trails"], QStringList("c"));
}

class InstallDialogs : public testing::Test {
protected:
    test::ScriptedPrompts m_prompts;
};

TEST_F(InstallDialogs, TheNeverAskBoxCountsWithRetryAndWithCancel) {
    // The leading blanks, the line break and the ampersand must reach the control unchanged.
    const QString discs = "   KEST! Alabama Data Disc 1 or 2\nor Wisconsin, Illinois & Michigan";
    for (const int button : {kIdOk, kIdCancel}) {
        m_prompts.ExpectDialog(Drive([&](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Text(COtherDiscCoverageDlg::kIdDiscList), discs);
            dialog.Click(COtherDiscCoverageDlg::kIdNeverAsk);
            dialog.Click(button);
        }));
        const DiscAnswer answer = COtherDiscCoverageDlg::Ask(
            "Detailed topographic maps for this area can be found on:", discs);
        // Only retry depends on the button; the ticked box counts either way.
        EXPECT_EQ(answer.retry, button == kIdOk);
        EXPECT_TRUE(answer.neverAsk);
    }
}

TEST_F(InstallDialogs, TheUnseenDiscIsNamed) {
    m_prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(CPromptUnseenCDDlg::kIdDiscName), "KEST! California Disc 3");
        dialog.Ok();
    }));
    EXPECT_TRUE(CPromptUnseenCDDlg::Ask("KEST! California Disc 3"));
}

TEST_F(InstallDialogs, TheCacheBoxesAreReadAfterNo) {
    m_prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        dialog.Click(COtherDiscLoadDlg::kIdNeverCache);
        dialog.Cancel();
    }));
    COtherDiscLoadDlg dialog;
    EXPECT_FALSE(dialog.DoModal());
    // Cancelling must still copy the boxes into the members, which is why they are read after
    // DoModal has returned false.
    EXPECT_TRUE(dialog.m_bNeverCache && !dialog.m_bAlwaysCache);
}

TEST_F(InstallDialogs, NoMapAvailableExplainsTheEditionAndGivesTheChoice) {
    m_prompts.ExpectDialog(Drive([](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.Text(CGrayScreenProductSetup::kIdHeading).contains("edition"));
        dialog.Click(CGrayScreenProductSetup::kIdDontAskAgain);
        dialog.Ok();
    }));
    CGrayScreenProductSetup dialog;
    // Set before DoModal, since the heading that the script reads depends on it.
    dialog.m_bEditionLacksLevel = true;
    EXPECT_TRUE(dialog.DoModal());
    EXPECT_EQ(dialog.m_choice, CGrayScreenProductSetup::Choice::kDontAskAgain);
}

TEST_F(InstallDialogs, ThePaintedButtonsOfTheOfferAnswer) {
    for (const int button : {kIdOk, kIdCancel}) {
        m_prompts.ExpectDialog(Drive([&](DialogDriver& dialog) {
            // Grabbed before the click closes the window. The colours two pixels inside and
            // outside the left edge must differ, which shows that the button is really painted.
            const QImage picture = dialog.Window().grab().toImage();
            const QRect area = dialog.Control(button).geometry();
            EXPECT_NE(test::ColorShownAt(picture, {area.left() + 2, area.center().y()}),
                      test::ColorShownAt(picture, {area.left() - 2, area.center().y()}));
            dialog.Click(button);
        }));
        EXPECT_EQ(CStateMapsDlg().DoModal(), button == kIdOk);
    }
}

}  // namespace
}  // namespace kest
