/*
 * Drives the account dialogs with scripted users against a test service that keeps accounts and
 * records the commands it gets. A script and the messages it will meet are queued before the
 * action that raises them, because DoModal and Run return only after the dialog has closed. Inside
 * a script, service replies can be held back or replaced once to reach the failure paths. The
 * outcome is then checked in the preferences, in the service's account and in its command list.
 */
#include <gmock/gmock.h>

#include "nui/n_property_sheet.h"
#include "online/online_fixture.h"
#include "online/ui/account_forms.h"
#include "online/ui/change_password_wizard.h"
#include "online/ui/collection_dialog_bar.h"
#include "online/ui/collection_frame.h"
#include "online/ui/edit_account_dlg.h"
#include "online/ui/product_panel.h"
#include "online/ui/sheetmart_setup_wizard.h"
#include "support/failing_write.h"
#include "support/mapdata/quad_fixture.h"

namespace kest::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using SetupWizard = CSheetmartSetupWizard;
using Change = CChangePasswordWizard;

// The cast is to a reference, so a window that is not a wizard throws instead of giving a null
// pointer.
QWizard& WizardOf(const DialogDriver& dialog) { return dynamic_cast<QWizard&>(dialog.Window()); }

// Handles pending events before the picture is taken, so that the page change has happened by the
// time the script looks for its next control. Qt ignores a click on a disabled button, so tests
// that care use CanPress as well.
void Press(const DialogDriver& dialog, QWizard::WizardButton button) {
    WizardOf(dialog).button(button)->click();
    QApplication::processEvents();
    SaveScreenshot(dialog.Window(), QString("wizard-page-%1").arg(WizardOf(dialog).currentId()));
}

bool CanPress(const DialogDriver& dialog, QWizard::WizardButton button) {
    return WizardOf(dialog).button(button)->isEnabled();
}

// Waits until the network is idle and returns the status lines from top to bottom. Lines of
// earlier attempts stay in the list, so a retry returns them as well.
QStringList WaitForStatus(const DialogDriver& dialog) {
    EXPECT_TRUE(WaitUntil([] { return !GetNetworkManager().IsBusy(); }));
    SaveScreenshot(dialog.Window(), "wizard-status");
    QStringList lines;
    const auto& list = dialog.Control<QListWidget>(SetupWizard::kIdStatusList);
    for (int row = 0; row < list.count(); ++row) lines << list.item(row)->text();
    return lines;
}

void Advance(const DialogDriver& dialog) {
    // Static, so that the numbers run on through all tests of a run and the pictures do not
    // overwrite each other.
    static int pictures = 0;
    dialog.Click(NPropertySheet::kNextId);
    QApplication::processEvents();
    SaveScreenshot(dialog.Window(), QString("setup-step-%1").arg(++pictures));
}

class AccountTest : public OnlineTest {
protected:
    QString PasswordAtService() {
        QString password;
        service.Edit([&](SheetmartModel& model) { password = model.accounts[0].password; });
        return password;
    }
};

TEST_F(AccountTest, TheFirstSearchLinksAnAccountAndKeepsItsSecrets) {
    ASSERT_TRUE(Start({}, [](CKestPrefs& prefs) { prefs.Sheetmart.SavePassword = 1; }));
    userData.Write("kest/My Maps/options.ksp", "<SearchOptions/>");
    Run(kIdLiveMapUpdates);
    prompts.ExpectDialog(Drive([this](DialogDriver& dialog) {
        dialog.Click(SetupWizard::kIdPrivacyLink);
        dialog.Click(SetupWizard::kIdUseExisting);
        Press(dialog, QWizard::NextButton);
        dialog.Type(kIdUsername, "hiker");
        dialog.Type(kIdPassword, "wrong");
        // Holding the reply keeps the logon under way while Cancel is pressed; otherwise it could
        // be over before the buttons are checked. During that time the wizard must neither close
        // nor go back.
        service.Hold("Logon");
        Press(dialog, QWizard::NextButton);
        Press(dialog, QWizard::CancelButton);
        EXPECT_TRUE(dialog.IsOpen() && !CanPress(dialog, QWizard::BackButton));
        service.Release();
        WaitForStatus(dialog);
        // A refused logon leaves nothing to finish, so the only way on is back to the password.
        EXPECT_FALSE(CanPress(dialog, QWizard::FinishButton));

        Press(dialog, QWizard::BackButton);
        dialog.Type(kIdPassword, "trailmix");
        Press(dialog, QWizard::NextButton);
        EXPECT_EQ(WaitForStatus(dialog),
                  (QStringList{"Logging on to Sheetmart...", "ERROR: Wrong username or password.",
                               "Logging on to Sheetmart...", "Sending registration request...",
                               "Logging off...", "Registration successful."}));
        // The account is registered by now, so Escape must not close the wizard as if it had been
        // cancelled; Finish is what stores the result.
        QTest::keyClick(&dialog.Window(), Qt::Key_Escape);
        EXPECT_TRUE(dialog.IsOpen());
        Press(dialog, QWizard::FinishButton);
    }));
    // Queued before the click, since that single click opens the wizard and, once it is finished,
    // goes on with the search.
    prompts.Expect("No updates were found");
    DialogDriver(*CMapCollectionFrame::GetOpenFrame()).Click(CMapCollectionDialogBar::kIdSearch);

    EXPECT_EQ(Prefs().Sheetmart.AboutMe, "Up & down");
    // The options were written directly in My Maps and must now be found in a folder named after
    // the user.
    EXPECT_TRUE(exists(UserDataFolder() / "My Maps/hiker/options.ksp"));
    // With no link opened, value(0) gives an empty string and the check fails instead of reading
    // past the list.
    EXPECT_TRUE(QFile::exists(opener.targets.value(0)));
    const std::string saved = ReadText(UserConfigFolder() / "PREFS400.ksp");
    EXPECT_THAT(saved, HasSubstr("ann@trail.example"));
    // SavePassword is on, yet neither the password nor the hint answer may be readable in the
    // file, while the email address is kept as plain text.
    EXPECT_THAT(saved, Not(HasSubstr("trailmix")));
    EXPECT_THAT(saved, Not(HasSubstr("Bend")));
}

TEST_F(AccountTest, SignsUp) {
    ASSERT_TRUE(Start());
    prompts.ExpectDialog(Drive([this](DialogDriver& dialog) {
        Press(dialog, QWizard::NextButton);
        dialog.Type(kIdFirstName, "Bo");
        dialog.Type(kIdLastName, "Peak");
        // The address is still empty, so this Next is refused and the wizard stays on the page,
        // where the following line fills it in.
        prompts.Expect("Please enter your email address.");
        Press(dialog, QWizard::NextButton);
        dialog.Type(kIdEmailAddress, "bo@peak.example");
        Press(dialog, QWizard::NextButton);
        dialog.Type(kIdUsername, "bo");
        dialog.Choose(kIdHintQuestion, "What is your favorite pet's name?");
        dialog.Type(kIdHintAnswer, "Rex");
        Press(dialog, QWizard::NextButton);
        EXPECT_EQ(WaitForStatus(dialog).value(2), "Your password has been emailed to you.");
        // Mends a wizard that finished as though its save had worked.
        const FailingWrite fullDisk;
        // The failing write lasts to the end of the script and so covers Finish. The user is told,
        // but the dialog still succeeds and the new account remains in the preferences in memory.
        prompts.Expect("Your preferences could not be saved in");
        Press(dialog, QWizard::FinishButton);
    }));
    EXPECT_TRUE(SetupWizard().DoModal());
    const SheetmartPrefs& account = Prefs().Sheetmart;
    // The password is empty because the service sent it by email and the program has not seen it.
    EXPECT_EQ(std::tie(account.UserID, account.Username, account.HintQuestionID, account.Password),
              std::tuple(2, QString("bo"), 6, QString()));
}

TEST_F(AccountTest, EditsReachThePreferencesOnlyOnceAccepted) {
    ASSERT_TRUE(Start({}, RememberAccount));
    prompts.ExpectDialog(Drive([this](DialogDriver& dialog) {
        prompts.Expect("Please enter your first name.");
        dialog.Ok();
        // One value serves all the fields because it also passes as an email address.
        for (const int id :
             {kIdUsername, kIdFirstName, kIdLastName, kIdEmailAddress, kIdHintAnswer})
            dialog.Type(id, "a@b.c");
        service.AnswerOnce("EditUser", {"<r><Error>Not now.</Error></r>"});
        prompts.Expect("Not now.");
        dialog.Ok();
        // Looked at between the refused and the accepted attempt: the typed values must not have
        // reached the preferences yet.
        EXPECT_EQ(Prefs().Sheetmart.Username, "hiker");
        dialog.Ok();
    }));
    EXPECT_TRUE(CEditSheetmartAccountDlg().DoModal());
    EXPECT_EQ(Prefs().Sheetmart.Username, "a@b.c");
    // The first Ok sends nothing, as the missing name is caught in the dialog. The refused edit
    // accounts for the first Logon and EditUser, the accepted one for the rest.
    EXPECT_EQ(service.TakeCommands(),
              (QStringList{"Logon", "EditUser", "Logon", "EditUser", "Logout"}));
}

TEST_F(AccountTest, ChangesThePassword) {
    ASSERT_TRUE(Start({}, RememberAccount));
    prompts.ExpectDialog(Drive([this](DialogDriver& dialog) {
        const auto finishWith = [&](const char* password, const char* confirmation) {
            dialog.Type(Change::kIdNewPassword, password);
            dialog.Type(Change::kIdConfirmation, confirmation);
            Press(dialog, QWizard::FinishButton);
        };
        Press(dialog, QWizard::NextButton);
        prompts.Expect("at least 6 characters");
        finishWith("12345", "12345");
        // A refused password empties the confirmation, so both fields are typed again for each
        // attempt.
        EXPECT_EQ(dialog.Text(Change::kIdConfirmation), "");
        prompts.Expect("did not match");
        // The two differ only in the case of one letter, which must count as a mismatch.
        finishWith("summit", "Summit");
        finishWith("summit", "summit");
    }));
    EXPECT_TRUE(Change().DoModal());
    // One round of commands for three tries shows that the first two were refused before anything
    // was sent.
    EXPECT_EQ(service.TakeCommands(), (QStringList{"Logon", "ChangePassword", "Logout"}));
    EXPECT_EQ(PasswordAtService(), "summit");
    EXPECT_EQ(Prefs().Sheetmart.Password, "summit");
}

TEST_F(AccountTest, ResetsAForgottenPassword) {
    ASSERT_TRUE(Start({}, RememberAccount));
    prompts.ExpectDialog(Drive([this](DialogDriver& dialog) {
        dialog.Click(Change::kIdForgot);
        service.AnswerOnce("GetHintQuestion", {"<r><Error>Not now.</Error></r>"});
        prompts.Expect("Not now.");
        Press(dialog, QWizard::NextButton);
        // Without a hint question there is nothing to show on the next page, so the wizard must
        // still be on the first one.
        EXPECT_EQ(WizardOf(dialog).currentId(), Change::kIntroPage);
        // Going back and forward again must not fetch the question a second time. The command list
        // below therefore has two requests: the one that failed and the one that worked.
        for (const auto button : {QWizard::NextButton, QWizard::BackButton, QWizard::NextButton})
            Press(dialog, button);
        EXPECT_EQ(dialog.Text(kIdHintQuestion), "Your hint question number 1?");
        dialog.Type(kIdHintAnswer, "Bend");
        prompts.Expect("Your new password has been emailed to you.");
        Press(dialog, QWizard::FinishButton);
    }));
    EXPECT_TRUE(Change().DoModal());
    EXPECT_EQ(service.TakeCommands(),
              (QStringList{"GetHintQuestion", "GetHintQuestion", "ResetPassword"}));
    EXPECT_EQ(PasswordAtService(), "welcome");
    // The service has already changed the password, but the new one travels by email, so the
    // preferences keep the old one until the user enters it.
    EXPECT_EQ(Prefs().Sheetmart.Password, "trailmix");
}

// Moving on without a word when the account's details cannot be fetched would end the setup as if
// the account were linked, with nothing stored: updates would then silently never come.
TEST_F(AccountTest, ProductSetupSaysWhenTheAccountCouldNotBeLinkedAndStays) {
    using Step = SheetmartSignupController;
    ASSERT_TRUE(Start());
    prompts.ExpectDialog(Drive([this](DialogDriver& dialog) {
        Advance(dialog);
        EXPECT_FALSE(dialog.IsEnabled(Step::kIdUsernameField));
        dialog.Click(Step::kIdUseExisting);
        dialog.Type(Step::kIdUsernameField, "hiker");
        dialog.Type(Step::kIdPasswordField, "trailmix");
        // Only the next registration fails. The logon before it succeeds, so the failure has to
        // end with a Logout, and the sheet must stay on the page for the second Advance to try
        // again.
        service.AnswerOnce("RegisterExistingUser", {"<r><Error>Not now.</Error></r>"});
        prompts.Expect("attempting to register this account:\n\nNot now.");
        Advance(dialog);
        EXPECT_EQ(service.TakeCommands().last(), "Logout");
        Advance(dialog);
        dialog.Click(NPropertySheet::kFinishId);
    }));
    Run(kIdProductSetup);
    EXPECT_EQ(Prefs().Sheetmart.FirstName, "Ann");
    EXPECT_EQ(Prefs().CheckForAppUpdates, 1);
}

TEST_F(AccountTest, ProductSetupSignsUp) {
    using Step = SheetmartController;
    // The question is set beforehand and not chosen in the script, so the 3 in the last request
    // shows that the stored choice is sent.
    ASSERT_TRUE(Start({}, [](CKestPrefs& prefs) { prefs.Sheetmart.HintQuestionID = 3; }));
    prompts.ExpectDialog(Drive([this](DialogDriver& dialog) {
        Advance(dialog);
        Advance(dialog);
        EXPECT_TRUE(dialog.IsVisible(Step::kIdInitialPasswordLabel));
        dialog.Type(Step::kIdUsernameField, "hiker");
        dialog.Type(Step::kIdEmailField, "bo@peak.example");
        prompts.Expect("That username is taken.");
        Advance(dialog);
        // Only the username is typed again; the email address must have survived the refusal.
        dialog.Type(Step::kIdUsernameField, "bo");
        prompts.Expect("Your Sheetmart account is now registered.");
        Advance(dialog);
        dialog.Click(NPropertySheet::kCancelId);
    }));
    Run(kIdProductSetup);
    EXPECT_EQ(DecodeForm(service.Requests().back().body)["hintquestionid"], "3");
    // Cancel comes after the registration, so the account is kept, while the update check stays
    // off, unlike after a finished setup.
    EXPECT_EQ(Prefs().Sheetmart.UserID, 2);
    EXPECT_EQ(Prefs().CheckForAppUpdates, 0);
}

TEST_F(AccountTest, ProductSetupRemovesAProductsCatalogs) {
    // The map and its catalog are written before Start, so that the program finds them as it
    // loads.
    WriteQuad(launcherFolder / "OR_D01/N44121A1.ksq");
    WriteDiscCatalog(launcherFolder / "OR_D01", data / "Catalogs/OR_D01.ksc");
    const CGeoRect area = QuadSpec().bounds;
    ASSERT_TRUE(Start());
    // Makes sure the catalog was loaded at all; otherwise the check at the end would pass without
    // a removal.
    ASSERT_TRUE(App().GetCatalogManager().CatalogTree.FindLeafInRect(area, LevelFlag(5)));

    prompts.ExpectDialog(Drive([this](DialogDriver& dialog) {
        dialog.Click(FirstRunController::kIdNone);
        Advance(dialog);
        EXPECT_FALSE(dialog.IsEnabled(CProductPanel::kIdRemove));
        auto& table = dialog.Control<NTable>(CProductPanel::kIdProducts);
        const int count = table.model()->rowCount();
        table.setCurrentIndex(table.model()->index(count - 1, 0));
        // The Cancel answers the question raised by Rebuild and must leave the product in place.
        // Remove then takes out exactly one row, which would be one too many had the rebuild gone
        // ahead with the removal.
        prompts.Expect("remove all existing catalogs for KEST! Oregon", Answer::Cancel);
        dialog.Click(CProductPanel::kIdRebuild);
        dialog.Click(CProductPanel::kIdRemove);
        EXPECT_EQ(table.model()->rowCount(), count - 1);
        dialog.Click(NPropertySheet::kFinishId);
    }));
    Run(kIdProductSetup);
    EXPECT_FALSE(App().GetCatalogManager().CatalogTree.FindLeafInRect(area, LevelFlag(5)));
    EXPECT_EQ(Prefs().CheckForAppUpdates, 0);
}

}  // namespace
}  // namespace kest::test
