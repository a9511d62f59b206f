#include "online/ui/edit_account_dlg.h"

#include "online/network_manager.h"
#include "online/ui/account_forms.h"
#include "online/ui/logon_dlg.h"
#include "platform/services/input_check.h"
#include "platform/services/status.h"
#include "prefs/kest_prefs.h"

namespace kest {
namespace {

constexpr int kMaxUrlChars = 256;
constexpr int kMaxAboutMeChars = 16384;

LayoutItems Required(const char* label, QWidget* control) { return {label, control, "*"}; }

}  // namespace

CEditSheetmartAccountDlg::CEditSheetmartAccountDlg(QWidget* parent)
    : Dialog("Edit Sheetmart Account", parent),
      m_profile(AccountProfile::FromPrefs(Prefs().Sheetmart)) {
    QPlainTextEdit* aboutMe = MultilineEdit(kIdAboutMe, m_profile.AboutMe, kMaxAboutMeChars);
    aboutMe->setMaximumHeight(6 * fontMetrics().lineSpacing());
    QGridLayout* personal = Grid({
        Required("&Username:", TextEdit(kIdUsername, m_profile.Username, kMaxUsernameChars)),
        Required("&First Name:", TextEdit(kIdFirstName, m_profile.FirstName, kMaxNameChars)),
        Required("&Last Name:", TextEdit(kIdLastName, m_profile.LastName, kMaxNameChars)),
        {"Or&ganization:", TextEdit(kIdOrganization, m_profile.CompanyName, kMaxOrganizationChars)},
        Required("&Email Address:",
                 TextEdit(kIdEmailAddress, m_profile.EmailAddress, kMaxEmailChars)),
        {"U&RL:", TextEdit(kIdUrl, m_profile.URL, kMaxUrlChars)},
        {"About &Me:", aboutMe},
    });
    QGridLayout* hint = Grid({
        Required("Hint &Question:", HintQuestionList(*this, m_profile.HintQuestionID)),
        Required("Hint &Answer:",
                 TextEdit(kIdHintAnswer, m_profile.HintAnswer, kMaxHintAnswerChars)),
    });
    hint->setColumnStretch(1, 1);
    SetContent(Column({
        Group(
            "Personal Information",
            Column({personal, Paragraph("TIP: Take care when changing your username since this is "
                                        "the name other users know you by.")})),
        Group("Password Recovery Hint", hint),
        "* Required",
    }));
}

bool CEditSheetmartAccountDlg::OnOK() {
    if (!CheckUsername(*this, m_profile) || !CheckContact(*this, m_profile) ||
        !CheckHintAnswer(*this, m_profile))
        return false;

    const ScopedStatus status(kLoggingOnStatus);
    const QString session = CMapCollectionLogonDlg(this).Logon();
    if (session.isEmpty()) return false;

    const WaitCursor wait;
    SetStatusMessage("Sending request to edit user information...");
    if (!CheckReply(*GetNetworkManager().EditUser(session, m_profile))) return false;
    SetStatusMessage(kLoggingOffStatus);
    GetNetworkManager().Logout(session);
    m_profile.StoreTo(Prefs().Sheetmart);
    return true;
}

}  // namespace kest
