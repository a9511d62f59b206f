#pragma once

// The steps of the product setup that ask about updates and the Sheetmart account.

#include "nui/n_wizard_step.h"
#include "online/account.h"
#include "platform/ui/form.h"

namespace kest {

enum SetupStepIndex { kFirstRunStep, kSignupStep, kAccountStep, kProductStep };

/// A step that leads only forward, and whose page is a form under a heading.
class CSetupStep : public NWizardStep {
public:
    bool IsValid() const override { return true; }
    bool CanCommit() const override { return true; }
    void ReadControls() override { m_form.UpdateFields(); }
    void OnActivate() override;

protected:
    explicit CSetupStep(NWizardController& controller);
    void SetContent(const QString& heading, const LayoutItem& content);

    FormPage& m_form;
};

/// Asks how much the user wants to be kept up to date.
class FirstRunController final : public CSetupStep {
public:
    enum Support { kIdNone = 2087, kIdApplicationOnly, kIdComplete };

    explicit FirstRunController(NWizardController& controller);

    int OnNext() override;
    bool WantsUpdates() const { return m_support != kIdNone; }

private:
    Support m_support = kIdComplete;
};

/// Offers to link an account, to sign up, or to do neither.
class SheetmartSignupController final : public CSetupStep {
public:
    enum Choice { kIdUseExisting = 2116, kIdSignUp = 2117, kIdLater = 2125 };
    enum ControlId {
        kIdUsernameField = 2079,
        kIdPasswordField = 2121,
        kIdUsernameLabel,
        kIdPasswordLabel
    };

    explicit SheetmartSignupController(NWizardController& controller);

    void OnActivate() override;
    int OnNext() override;

private:
    void UpdateEnabling();
    bool LinkAccount() const;

    Choice m_choice = kIdSignUp;
    QString m_username;
    QString m_password;
};

/// The sign-up form. The service is the judge of what is typed.
class SheetmartController final : public CSetupStep {
public:
    enum ControlId {
        kIdOrganizationField = 2078,
        kIdUsernameField,
        kIdHintQuestionField,
        kIdFirstNameField,
        kIdLastNameField,
        kIdHintAnswerField,
        kIdUrlField,
        kIdEmailField,
        kIdAboutMeField,
        kIdPasswordField = 2121,
        kIdInitialPasswordLabel = 2123,
        kIdRememberPassword,
    };

    explicit SheetmartController(NWizardController& controller);

    void LoadFromPrefs(const CKestPrefs& prefs) override;
    void StoreToPrefs(CKestPrefs& prefs) override;
    void OnActivate() override;
    int OnNext() override;

private:
    AccountProfile m_profile;
};

}  // namespace kest
