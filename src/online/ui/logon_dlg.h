#pragma once

#include "online/service_reply.h"
#include "platform/ui/dialog.h"

namespace kest {

/// Opens a session at the map exchange. It shows only when no password is remembered, or the
/// service refuses that one. It stays open only for the service's own refusals, which the user
/// may mend by typing again.
class CMapCollectionLogonDlg final : public Dialog {
public:
    static constexpr int kIdRemember = 1401;

    explicit CMapCollectionLogonDlg(QWidget* parent = nullptr);

    /// The session key; empty when the user cancelled, or has been told of a failure.
    QString Logon();
    /// See DownloadRights.
    int GetSystemRights() const { return m_systemRights; }

private:
    ReplyPtr SendLogon();
    void OnInitDialog() override;
    bool OnOK() override;

    QString m_session;
    int m_systemRights = 0;
    QString m_username;
    QString m_password;
    bool m_remember = false;
};

}  // namespace kest
