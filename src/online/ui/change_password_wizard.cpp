/*
 * Leads from the intro page to one of two final pages: one changes a known password, the other
 * answers the hint question to have a new one mailed. The service calls run in the pages'
 * m_onLeave handlers, so a failure is reported and the user stays on the page. Both ways work on
 * the username in the preferences, and neither final page sets m_nextPage, so both end with
 * Finish.
 */
#include "online/ui/change_password_wizard.h"

#include "online/network_manager.h"
#include "online/ui/account_forms.h"
#include "online/xml_file.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr char kCaption[] = "Change Password Wizard";
constexpr int kMinPasswordChars = 6;

}  // namespace

CChangePasswordWizard::CChangePasswordWizard(QWidget* parent) : CAccountWizard(kCaption, parent) {
    // Done before the pages are built, as SetContent() brings the controls up to date with the
    // fields. Without a saved password the field starts empty and has to be typed.
    if (Prefs().Sheetmart.SavePassword) m_current = Prefs().Sheetmart.Password;
    AddIntroPage();
    AddHaveCurrentPage();
    AddForgotPage();
}

void CChangePasswordWizard::AddIntroPage() {
    CAccountPage& page = AddPage(kIntroPage, kCaption);
    page.SetContent(Column({
        Paragraph("If you know your current Sheetmart password, you can change it directly.\n\n"
                  "If you have forgotten it, you will be asked the password recovery hint question "
                  "that you chose for your account. When you answer it correctly, your password is "
                  "reset and sent to you by email."),
        Space(),
        Column(page.RadioButtons(
            m_forgot, {{kIdRemember, "I remember my current password and would like to change it."},
                       {kIdForgot, "I forgot my password, and would like to reset it."}})),
        kStretch,
    }));
    // The question is fetched before this page is left, so the next one opens with it in place.
    // The handler uses m_question, which AddForgotPage() creates before the constructor returns
    // and any page can be left.
    page.m_onLeave = [this] { return !m_forgot || FetchHintQuestion(); };
    page.m_nextPage = [this] { return m_forgot ? kForgotPage : kHaveCurrentPage; };
}

void CChangePasswordWizard::AddHaveCurrentPage() {
    CAccountPage& page = AddPage(kHaveCurrentPage, "Change Password");
    page.SetContent(Column({
        Paragraph(
            QString("Your new password needs at least %1 characters.").arg(kMinPasswordChars)),
        Space(),
        Fields({{"&Current Password:", PasswordEdit(page, kIdCurrentPassword, m_current)},
                {"Ne&w Password:", PasswordEdit(page, kIdNewPassword, m_new)},
                {"Confir&m New Password:", PasswordEdit(page, kIdConfirmation, m_confirmation)}}),
        kStretch,
    }));
    // The && keeps a request from being sent until the local checks have passed. Capturing `page`
    // by reference is possible because the wizard owns it.
    page.m_onLeave = [this, &page] { return CheckPasswords(page) && ChangePassword(); };
}

void CChangePasswordWizard::AddForgotPage() {
    constexpr int kQuestionColumns = 40;
    CAccountPage& page = AddPage(kForgotPage, "Password Recovery Hint");
    // The label starts empty, which FetchHintQuestion() also reads as "not fetched yet".
    m_question = WithId(kIdHintQuestion, Paragraph({}, kQuestionColumns));
    page.SetContent(Column({
        Paragraph(
            "This is the question that you chose when you created your account. If you answer "
            "it correctly, your password will be reset and sent to you by email."),
        Space(),
        Fields({{"Hint Question:", m_question},
                {"Hint &Answer:", page.TextEdit(kIdHintAnswer, m_answer, kMaxHintAnswerChars)}}),
        kStretch,
    }));
    page.m_onLeave = [this] { return ResetPassword(); };
}

bool CChangePasswordWizard::CheckPasswords(CAccountPage& page) const {
    // Clears both new entries, since masked text gives no clue to which one was mistyped. The
    // current password stays as typed.
    const auto refuseNew = [&page](const QString& text, const QString& caption) {
        page.SetText(kIdNewPassword, {});
        page.SetText(kIdConfirmation, {});
        return page.Refuse(kIdNewPassword, text, caption);
    };
    if (m_current.isEmpty())
        return page.Refuse(kIdCurrentPassword, "Please type in your current password.",
                           "Enter password");
    // The length rule applies to the new password only: five characters are refused, six pass.
    if (m_new.size() < kMinPasswordChars) {
        return refuseNew(
            QString("Your new password must be at least %1 characters.").arg(kMinPasswordChars),
            "Password too short");
    }
    return m_confirmation == m_new ||
           refuseNew("Your confirmation did not match. Please type in your new password again.",
                     "Bad confirmation");
}

// The steps build on each other: the logon with the current password yields the session that the
// change and the logout then carry. False keeps the page open.
bool CChangePasswordWizard::ChangePassword() const {
    CNetworkManager& network = GetNetworkManager();
    SheetmartPrefs& account = Prefs().Sheetmart;
    const WaitCursor wait;
    const ScopedStatus status(kLoggingOnStatus);
    const ReplyPtr logon = network.Logon(account.Username, m_current);
    if (!CheckReply(*logon)) return false;
    const QString session = ReadRootChild(*logon, "Session");

    SetStatusMessage("Sending request to change password...");
    if (!CheckReply(*network.ChangePassword(session, m_new))) return false;
    SetStatusMessage(kLoggingOffStatus);
    // The reply is not looked at: the password has already changed, so a failed logout must not
    // hold the user on the page.
    network.Logout(session);
    // Only after the service has accepted the change, or the preferences would hold a password
    // that does not work. Nothing is stored when the user has chosen not to save it.
    if (account.SavePassword) account.Password = m_new;
    return true;
}

bool CChangePasswordWizard::FetchHintQuestion() {
    // Going back and choosing Next again sends no second request. If the service gave an empty
    // question, it is asked again.
    if (!m_question->text().isEmpty()) return true;
    const WaitCursor wait;
    const ScopedStatus status("Retrieving hint question...");
    const ReplyPtr reply = GetNetworkManager().GetHintQuestion(Prefs().Sheetmart.Username);
    if (!CheckReply(*reply)) return false;
    m_question->setText(ReadRootChild(*reply, "Question"));
    return true;
}

bool CChangePasswordWizard::ResetPassword() const {
    {
        // The inner block ends the wait cursor and the status text before the message box below
        // opens.
        const WaitCursor wait;
        const ScopedStatus status("Sending request to reset password...");
        if (!CheckReply(*GetNetworkManager().ResetPassword(Prefs().Sheetmart.Username, m_answer)))
            return false;
    }
    ShowMessage("Your new password has been emailed to you.", "Password has been reset");
    return true;
}

bool CChangePasswordWizard::OnQueryCancel() const {
    // Past the intro page, where passwords are changed or reset, Cancel is refused while a request
    // is under way. The intro page only reads the hint question, so it can be left at any time.
    return currentId() == kIntroPage || !GetNetworkManager().IsBusy();
}

}  // namespace kest
