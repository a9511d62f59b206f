#pragma once

#include "online/ui/account_wizard.h"

namespace kest {

/// Changes the password of the account in the preferences, or has a new one sent by email.
class CChangePasswordWizard final : public CAccountWizard {
public:
    enum PageId { kIntroPage = 339, kHaveCurrentPage, kForgotPage };
    enum ControlId {
        kIdRemember = 1423,
        kIdForgot,
        kIdNewPassword,
        kIdConfirmation,
        kIdCurrentPassword,
    };

    explicit CChangePasswordWizard(QWidget* parent = nullptr);

private:
    void AddIntroPage();
    void AddHaveCurrentPage();
    void AddForgotPage();

    bool CheckPasswords(CAccountPage& page) const;
    bool ChangePassword() const;
    bool FetchHintQuestion();
    bool ResetPassword() const;
    bool OnQueryCancel() const override;

    bool m_forgot = false;
    QString m_current;
    QString m_new;
    QString m_confirmation;
    QLabel* m_question = nullptr;
    QString m_answer;
};

}  // namespace kest
