#include "online/ui/logon_dlg.h"

#include "online/network_manager.h"
#include "online/ui/account_forms.h"
#include "online/xml_file.h"
#include "platform/services/input_check.h"
#include "prefs/kest_prefs.h"

namespace kest {

CMapCollectionLogonDlg::CMapCollectionLogonDlg(QWidget* parent)
    : Dialog("Sheetmart Logon", parent) {
    constexpr int kFieldColumns = 30;
    QLineEdit* username = TextEdit(kIdUsername, m_username, kMaxUsernameChars);
    username->setMinimumWidth(kFieldColumns * fontMetrics().averageCharWidth());
    SetContent(Fields({{"&Username:", username},
                       {"&Password:", PasswordEdit(*this, kIdPassword, m_password)},
                       {"", CheckBox(kIdRemember, "&Remember my password", m_remember)}}));
}

QString CMapCollectionLogonDlg::Logon() {
    SheetmartPrefs& account = Prefs().Sheetmart;
    m_username = account.Username;
    m_password = account.Password;
    m_remember = account.SavePassword != 0;
    if (m_remember) {
        const ReplyPtr reply = SendLogon();
        if (CheckReply(*reply) || reply->errorNumber != kBadPasswordError) return m_session;
        m_password.clear();
        m_remember = false;
    }

    if (!DoModal()) return {};
    account.Username = m_username;
    account.SavePassword = m_remember;
    if (m_remember) account.Password = m_password;
    return m_session;
}

ReplyPtr CMapCollectionLogonDlg::SendLogon() {
    const WaitCursor wait;
    m_session.clear();
    ReplyPtr reply = GetNetworkManager().Logon(m_username, m_password);
    if (reply->Failed()) return reply;
    m_session = ReadRootChild(*reply, "Session");
    ReadChild(*reply, "SystemRights", m_systemRights);
    return reply;
}

void CMapCollectionLogonDlg::OnInitDialog() {
    FocusControl(*Control(m_username.isEmpty() ? kIdUsername : kIdPassword));
}

bool CMapCollectionLogonDlg::OnOK() {
    const ReplyPtr reply = SendLogon();
    if (!reply->Failed()) return true;
    // Only the service's own refusals can be mended by typing again. A fault on the way, or a
    // wait that the user ended, ends the logon.
    if (reply->errorNumber != 0) return Refuse(kIdPassword, reply->errorText, "Error");
    CheckReply(*reply);
    reject();
    return false;
}

}  // namespace kest
