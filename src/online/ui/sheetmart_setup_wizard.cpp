/*
 * Builds the five pages of the account wizard and runs the requests that its last page shows. The
 * first page chooses between two branches, which fill separate members and meet again at the
 * finish page. Showing that page sends the first request, and each reply then either starts the
 * next request or ends the sequence. A new user takes one request; an existing account takes a
 * logon, a registration and a logout. Nothing reaches the preferences until the sequence has
 * succeeded and the user presses Finish.
 */
#include "online/ui/sheetmart_setup_wizard.h"

#include "online/service_text.h"
#include "online/ui/account_forms.h"
#include "online/ui/collection_frame.h"
#include "online/xml_file.h"
#include "platform/base/paths.h"
#include "platform/services/qt_text.h"
#include "platform/ui/hyper_link.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr char kCaption[] = "Sheetmart Account Setup";
constexpr char kRegisteringStatus[] = "Sending registration request...";
constexpr char kSuccessStatus[] = "Registration successful.";

QWidget* DocumentLink(int id, const QString& text, const char* file) {
    return WithId(id, new CHyperLink(text, FromPath(DataFile(file))));
}

}  // namespace

CSheetmartSetupWizard::CSheetmartSetupWizard(QWidget* parent) : CAccountWizard(kCaption, parent) {
    AddIntroPage();
    AddUseExistingPage();
    AddContactInfoPage();
    AddUsernamePage();
    AddFinishPage();
}

void CSheetmartSetupWizard::AddIntroPage() {
    CAccountPage& page = AddPage(kIntroPage, kCaption);
    page.SetContent(Column({
        Paragraph(DescribeSheetmart()),
        Row({DocumentLink(kIdSecurityLink, "Security Features", "PDF\\security.pdf"), Space(),
             DocumentLink(kIdPrivacyLink, "Our Privacy Policy", "PDF\\privacy.pdf"), kStretch}),
        Space(),
        "To begin, choose from one of the following options:",
        Column(page.RadioButtons(
            m_useExisting,
            {{kIdSignUp, "I don't have a Sheetmart account. Sign me up!"},
             {kIdUseExisting, "I already have a Sheetmart account. Configure KEST! to use it."}})),
        kStretch,
    }));
    // Reads m_useExisting when the wizard asks for the next page, so it follows the radio button's
    // latest state and not the one at construction.
    page.m_nextPage = [this] { return m_useExisting ? kUseExistingPage : kContactInfoPage; };
}

void CSheetmartSetupWizard::AddUseExistingPage() {
    CAccountPage& page = AddPage(kUseExistingPage, "Use Existing Sheetmart Account");
    page.SetContent(Column({
        Paragraph("Enter the username and password of your Sheetmart account."),
        Space(),
        Fields({{"&Username:", page.TextEdit(kIdUsername, m_username, kMaxUsernameChars)},
                {"&Password:", PasswordEdit(page, kIdPassword, m_password)}}),
        kStretch,
    }));
    // Runs after this function has returned and holds the page by reference, so the page must live
    // as long as the callback. The username is checked first, and the password only when there is
    // a username. What Refuse returns becomes the result of the check.
    page.m_onLeave = [this, &page] {
        if (m_username.isEmpty())
            return page.Refuse(kIdUsername, "Please enter your Sheetmart username.",
                               "Enter username");
        return !m_password.isEmpty() ||
               page.Refuse(kIdPassword, "Please enter your Sheetmart password.", "Enter password");
    };
    page.m_nextPage = [] { return kFinishPage; };
}

void CSheetmartSetupWizard::AddContactInfoPage() {
    CAccountPage& page = AddPage(kContactInfoPage, "Contact Information");
    QLineEdit* organization =
        page.TextEdit(kIdOrganization, m_signUp.CompanyName, kMaxOrganizationChars);
    page.SetContent(Column({
        Paragraph("Please make sure that your email address is correct: your first, temporary "
                  "password will be sent there."),
        Space(),
        Fields({{"&First Name:", page.TextEdit(kIdFirstName, m_signUp.FirstName, kMaxNameChars)},
                {"&Last Name:", page.TextEdit(kIdLastName, m_signUp.LastName, kMaxNameChars)},
                {"&Organization:", Row({Grow(organization), "(Optional)"})},
                {"&Email Address:",
                 page.TextEdit(kIdEmailAddress, m_signUp.EmailAddress, kMaxEmailChars)}}),
        kStretch,
    }));
    page.m_onLeave = [this, &page] { return CheckContact(page, m_signUp); };
    page.m_nextPage = [] { return kUsernamePage; };
}

void CSheetmartSetupWizard::AddUsernamePage() {
    CAccountPage& page = AddPage(kUsernamePage, "Choose Username");
    page.SetContent(Column({
        Paragraph("Your username is the name that other users know you by. Should you forget your "
                  "password, the answer to your hint question gets you a new one."),
        Space(),
        Fields({{"&Username:", page.TextEdit(kIdUsername, m_signUp.Username, kMaxUsernameChars)},
                {"Hint &Question:", HintQuestionList(page, m_signUp.HintQuestionID)},
                {"Hint &Answer:",
                 page.TextEdit(kIdHintAnswer, m_signUp.HintAnswer, kMaxHintAnswerChars)}}),
        kStretch,
    }));
    page.m_onLeave = [this, &page] {
        // The hint answer is looked at only once the username has passed.
        return CheckUsername(page, m_signUp) && CheckHintAnswer(page, m_signUp);
    };
    page.m_nextPage = [] { return kFinishPage; };
}

void CSheetmartSetupWizard::AddFinishPage() {
    // AddStatus and Succeed go through this pointer, so the page must be added before any request
    // can start.
    m_finishPage = &AddPage(kFinishPage, "Sending Request...");
    auto* lines = WithId(kIdStatusList, new QListWidget);
    lines->setSelectionMode(QListWidget::NoSelection);
    m_finishPage->SetContent(Column({"Status of your registration request:", Grow(lines)}));
    m_finishPage->SetComplete(false);
    // Fires on each arrival at the page, so going back after a failure and coming forward again
    // sends the request anew with the corrected values.
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        if (id == kFinishPage) StartRequests();
    });
}

void CSheetmartSetupWizard::StartRequests() {
    // The user must not go back and edit the fields while a request made from them is under way; a
    // failure enables the button again.
    button(BackButton)->setEnabled(false);
    AddStatus({m_useExisting ? kLoggingOnStatus : kRegisteringStatus});
    m_useExisting ? GetNetworkManager().Logon(m_username, m_password, this)
                  : GetNetworkManager().RegisterNewUser(m_signUp, this);
}

// Advances the sequence by the kind of the reply. For an existing account the list shows the
// logon, registering and logoff lines in turn, then the success line, each added as the reply
// before it arrives.
void CSheetmartSetupWizard::OnRequestDone(int, ReplyPtr reply) {
    using enum NetRequestKind;
    if (!reply->Failed() &&
        (reply->kind == RegisterNewUser || reply->kind == RegisterExistingUser)) {
        m_registered =
            AccountProfile::FromReply(*reply, m_useExisting ? m_username : m_signUp.Username);
        // A registration without a user id is of no use, so it is turned into an error before the
        // second test of Failed(). This relies on Failed() counting a reply with an errorText as
        // failed.
        if (m_registered.UserID == kNoUserId) reply->errorText = kUnexpectedReplyText;
    }

    if (reply->Failed()) {
        AddStatus({"ERROR: " + reply->errorText});
        button(BackButton)->setEnabled(true);
    } else if (reply->kind == RegisterNewUser) {
        Succeed({kSuccessStatus, "Your password has been emailed to you.",
                 "Please check your email to retrieve your password."});
    } else if (reply->kind == Logon) {
        // Both requests still to come, the registration and the logout, need the session.
        m_session = ReadRootChild(*reply, "Session");
        AddStatus({kRegisteringStatus});
        GetNetworkManager().RegisterExistingUser(m_session, this);
    } else if (reply->kind == RegisterExistingUser) {
        // m_registered is filled by now, but Finish stays unavailable until the logout has been
        // answered, since only Succeed sets m_done.
        AddStatus({kLoggingOffStatus});
        GetNetworkManager().Logout(m_session, this);
    } else {
        // Of the requests sent here, only the logout's reply gets this far.
        Succeed({kSuccessStatus});
    }
}

void CSheetmartSetupWizard::AddStatus(const QStringList& lines) {
    auto* list = m_finishPage->Control<QListWidget>(kIdStatusList);
    list->addItems(lines);
    list->scrollToBottom();
}

void CSheetmartSetupWizard::Succeed(const QStringList& lines) {
    m_done = true;
    AddStatus(lines);
    // QWizard sets its navigation buttons afresh when a page's completeness changes, so Back has
    // to be disabled after this call, not before.
    m_finishPage->SetComplete(true);
    button(BackButton)->setEnabled(false);
    button(CancelButton)->setEnabled(false);
}

/// Once the service knows the account, the only way out is the one that stores it.
bool CSheetmartSetupWizard::OnQueryCancel() const {
    // After a failure, with no request under way and m_done still false, the finish page can be
    // cancelled like the others.
    return currentId() != kFinishPage || !(m_done || GetNetworkManager().IsBusy());
}

void CSheetmartSetupWizard::accept() {
    // Keeps an account that is not yet registered out of the preferences, whichever way accept()
    // is reached.
    if (!m_done) return;
    StoreAccount();
    CAccountWizard::accept();
}

void CSheetmartSetupWizard::StoreAccount() const {
    // The preferences get the account before the frame's SetUserFolder calls, so whatever those
    // read from there is already current.
    m_registered.StoreTo(Prefs().Sheetmart);
    // A new user has typed no password: the first one comes by email.
    if (m_useExisting) Prefs().Sheetmart.Password = m_password;
    if (CMapCollectionFrame* frame = CMapCollectionFrame::GetOpenFrame()) {
        frame->GetFavoriteAuthors().SetUserFolder();
        frame->GetOptionSets().SetUserFolder();
    }
    // A failure has been shown; the account stays in the preferences and is saved again at exit.
    Prefs().Save();
}

}  // namespace kest
