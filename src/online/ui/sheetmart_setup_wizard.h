#pragma once

#include "online/account.h"
#include "online/network_manager.h"
#include "online/ui/account_wizard.h"

namespace kest {

/// Signs the user up at the map exchange, or links an account that exists. Finish stores the
/// account in the preferences and saves them.
class CSheetmartSetupWizard final : public CAccountWizard, private CNetListener {
public:
    enum PageId {
        kIntroPage = 330,
        kUseExistingPage,
        kContactInfoPage,
        kUsernamePage,
        kFinishPage = 335
    };
    enum ControlId {
        kIdUseExisting = 1391,
        kIdSignUp = 1392,
        kIdOrganization = 1395,
        kIdStatusList = 1396,
        kIdSecurityLink = 1511,
        kIdPrivacyLink = 1512,
    };

    explicit CSheetmartSetupWizard(QWidget* parent = nullptr);

    void accept() override;

private:
    void AddIntroPage();
    void AddUseExistingPage();
    void AddContactInfoPage();
    void AddUsernamePage();
    void AddFinishPage();

    void StartRequests();
    void OnRequestDone(int index, ReplyPtr reply) override;
    void AddStatus(const QStringList& lines);
    void Succeed(const QStringList& lines);
    bool OnQueryCancel() const override;
    void StoreAccount() const;

    bool m_useExisting = false;
    QString m_username;
    QString m_password;
    AccountProfile m_signUp;

    CAccountPage* m_finishPage = nullptr;
    QString m_session;
    AccountProfile m_registered;
    bool m_done = false;
};

}  // namespace kest
