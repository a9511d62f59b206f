#include "online/ui/first_run_steps.h"

#include <functional>

#include "nui/n_wizard_controller.h"
#include "online/network_manager.h"
#include "online/service_text.h"
#include "online/ui/account_forms.h"
#include "online/xml_file.h"
#include "platform/services/input_check.h"
#include "platform/services/prompts.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr Space kIndent{24};

/// Waits for `send` with the wait cursor and `status`.
ReplyPtr Exchange(const QString& status, const std::function<ReplyPtr(CNetworkManager&)>& send) {
    const WaitCursor wait;
    const ScopedStatus shown(status);
    return send(GetNetworkManager());
}

bool ReportFailure(const QString& error) {
    ShowMessage(
        "The following error occurred while attempting to register this account:\n\n" + error,
        "Error registering Sheetmart account.");
    return false;
}

/// Whether a registration has brought an account; if not, the user is told why.
bool CheckRegistration(const CServiceReply& reply, const AccountProfile& profile) {
    if (reply.Failed()) return ReportFailure(reply.errorText);
    return profile.UserID != kNoUserId || ReportFailure(kUnexpectedReplyText);
}

LayoutItem Note(const QString& text) { return Row({kIndent, Grow(Paragraph(text))}); }

}  // namespace

CSetupStep::CSetupStep(NWizardController& controller)
    : NWizardStep(controller), m_form(*new FormPage(GetPage())) {}

void CSetupStep::SetContent(const QString& heading, const LayoutItem& content) {
    QLabel* title = Label(heading);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    m_form.SetContent(Column({title, Space(), Grow(content)}));
    m_form.UpdateControls();
    SetLayout(GetPage(), &m_form);
}

void CSetupStep::OnActivate() {
    GetController().SetButtons(NWizardController::kNext | NWizardController::kCancel);
}

FirstRunController::FirstRunController(NWizardController& controller) : CSetupStep(controller) {
    const auto option = [this](Support support, const QString& text) {
        return m_form.RadioButton(support, text, m_support, support);
    };
    SetContent(
        "Thank you for purchasing KEST!",
        Column({
            Paragraph(
                "Your purchase includes free automatic updates over the Internet. Which level "
                "of update support would you like?"),
            Space(),
            option(
                kIdComplete,
                "Complete update support for applications, maps, streets, and other information"),
            Note(
                "This needs a free Sheetmart account, which you can set up now if this computer is "
                "connected to the Internet."),
            Space(),
            option(kIdApplicationOnly, "Application and bug fix support only"),
            Note("You can set up a Sheetmart account later from the KEST! preferences."),
            Space(),
            option(kIdNone, "None"),
            Note("You can still check for updates by hand, from the Info menu."),
            kStretch,
        }));
}

int FirstRunController::OnNext() {
    ReadControls();
    return m_support == kIdComplete ? kSignupStep : kProductStep;
}

SheetmartSignupController::SheetmartSignupController(NWizardController& controller)
    : CSetupStep(controller) {
    const auto option = [this](Choice choice, const QString& text) {
        return m_form.RadioButton(choice, text, m_choice, choice);
    };
    SetContent("Sheetmart",
               Column({
                   Paragraph(DescribeSheetmart()),
                   Space(),
                   option(kIdSignUp, "I don't have a Sheetmart account.  Sign me up!"),
                   option(kIdUseExisting,
                          "I already have a Sheetmart account.  Configure KEST! to use it:"),
                   Row({kIndent,
                        Grid({{WithId(kIdUsernameLabel, Label("Username:")),
                               m_form.TextEdit(kIdUsernameField, m_username, kMaxUsernameChars)},
                              {WithId(kIdPasswordLabel, Label("Password:")),
                               PasswordEdit(m_form, kIdPasswordField, m_password)}}),
                        kStretch}),
                   option(kIdLater, "I'll sign up for a Sheetmart account later."),
                   kStretch,
               }));
    m_form.OnChange({kIdSignUp, kIdUseExisting, kIdLater}, [this] { UpdateEnabling(); });
}

void SheetmartSignupController::OnActivate() {
    CSetupStep::OnActivate();
    m_form.SetValue(kIdSignUp, 1);
    UpdateEnabling();
}

void SheetmartSignupController::UpdateEnabling() {
    const bool existing = m_form.IsChecked(kIdUseExisting);
    m_form.EnableControls({kIdUsernameLabel, kIdUsernameField, kIdPasswordLabel, kIdPasswordField},
                          existing);
    if (existing) return;
    m_form.SetText(kIdUsernameField, {});
    m_form.SetText(kIdPasswordField, {});
}

int SheetmartSignupController::OnNext() {
    ReadControls();
    if (m_choice == kIdSignUp) return kAccountStep;
    return m_choice == kIdLater || LinkAccount() ? kProductStep : kStay;
}

bool SheetmartSignupController::LinkAccount() const {
    const ReplyPtr logon = Exchange(
        "Logging on to Sheetmart. Please wait...",
        [this](CNetworkManager& network) { return network.Logon(m_username, m_password); });
    if (logon->Failed()) return ReportFailure(logon->errorText);

    const QString session = ReadRootChild(*logon, "Session");
    const ReplyPtr reply = Exchange("Fetching registration info from Sheetmart. Please wait...",
                                    [&session](CNetworkManager& network) {
                                        ReplyPtr registration =
                                            network.RegisterExistingUser(session);
                                        network.Logout(session);
                                        return registration;
                                    });
    const AccountProfile profile = AccountProfile::FromReply(*reply, m_username);
    // Said, and the step stays: moving on would look as if the account were linked.
    if (!CheckRegistration(*reply, profile)) return false;
    profile.StoreTo(Prefs().Sheetmart);
    Prefs().Sheetmart.Password = m_password;
    return true;
}

SheetmartController::SheetmartController(NWizardController& controller) : CSetupStep(controller) {
    // A new account's password comes by email, so nothing here is taken from these two.
    auto* password = WithId(kIdPasswordField, new QLineEdit);
    auto* remember = WithId(kIdRememberPassword, new QCheckBox("Remember password"));
    password->setEchoMode(QLineEdit::Password);
    password->setEnabled(false);
    remember->setEnabled(false);

    QComboBox* questions =
        WithId(kIdHintQuestionField, HintQuestionList(m_form, m_profile.HintQuestionID));
    questions->setItemText(1, "What is your birthday? (MM/DD/YYYY)");
    QPlainTextEdit* aboutMe = m_form.MultilineEdit(kIdAboutMeField, m_profile.AboutMe);
    aboutMe->setMaximumHeight(4 * aboutMe->fontMetrics().lineSpacing());

    SetContent(
        "KEST! Sheetmart Account information",
        Fields({
            {"Username:", m_form.TextEdit(kIdUsernameField, m_profile.Username)},
            {"Password:", Row({Grow(password),
                               Grow(WithId(kIdInitialPasswordLabel,
                                           Label("Initial password will be emailed to you"))),
                               remember})},
            {"First Name:", m_form.TextEdit(kIdFirstNameField, m_profile.FirstName)},
            {"Last Name:", m_form.TextEdit(kIdLastNameField, m_profile.LastName)},
            {"Organization:", m_form.TextEdit(kIdOrganizationField, m_profile.CompanyName)},
            {"Email Address:", m_form.TextEdit(kIdEmailField, m_profile.EmailAddress)},
            {"URL:", m_form.TextEdit(kIdUrlField, m_profile.URL)},
            {"About Me:", aboutMe},
            {"Hint Question:", questions},
            {"Hint Answer:", m_form.TextEdit(kIdHintAnswerField, m_profile.HintAnswer)},
        }));
}

void SheetmartController::LoadFromPrefs(const CKestPrefs& prefs) {
    m_profile = AccountProfile::FromPrefs(prefs.Sheetmart);
    m_form.ShowControls({kIdPasswordField}, !m_profile.Username.isEmpty());
    m_form.ShowControls({kIdInitialPasswordLabel}, m_profile.Username.isEmpty());
    m_form.UpdateControls();
}

void SheetmartController::StoreToPrefs(CKestPrefs& prefs) {
    ReadControls();
    m_profile.StoreTo(prefs.Sheetmart);
}

void SheetmartController::OnActivate() {
    CSetupStep::OnActivate();
    GetController().GetNextButton().SetText("Submit");
}

int SheetmartController::OnNext() {
    ReadControls();
    const ReplyPtr reply =
        Exchange("Registering for Sheetmart. Please wait...",
                 [this](CNetworkManager& network) { return network.RegisterNewUser(m_profile); });
    const AccountProfile registered = AccountProfile::FromReply(*reply, m_profile.Username);
    if (!CheckRegistration(*reply, registered)) return kStay;
    m_profile.UserID = registered.UserID;
    StoreToPrefs(Prefs());
    ShowMessage(
        "Your Sheetmart account is now registered.\n\nYou should receive an email with your "
        "initial password in the next few minutes.",
        "Thank you for registering on Sheetmart.");
    return kProductStep;
}

}  // namespace kest
