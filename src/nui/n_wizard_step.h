#pragma once

#include <QPointer>
#include <QWidget>

namespace kest {

class CKestPrefs;
class NNotice;
class NWizardController;
class NWizardStep;

/// The window of a wizard step. Give it a layout, or a size. Escape in a page whose step is not
/// valid shows the page's notice; Escape ends the wizard all the same.
class NStepPage : public QWidget {
public:
    static constexpr int kNoticeId = 2000;

    explicit NStepPage(const NWizardStep& step);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const NWizardStep& m_step;
    NNotice* m_notice;
};

/// One step of a controller-driven wizard: its page, and the logic that says which step follows.
/// A subclass fills GetPage() with controls in its constructor.
class NWizardStep {
public:
    static constexpr int kStay = -1;

    explicit NWizardStep(NWizardController& controller);
    NWizardStep(const NWizardStep&) = delete;
    NWizardStep& operator=(const NWizardStep&) = delete;
    virtual ~NWizardStep();

    NWizardController& GetController() const { return m_controller; }
    /// Deleted with the step, or with the controller if that goes first.
    QWidget* GetPage() const { return m_page; }

    /// Called just before the page is shown.
    virtual void OnActivate() {}
    /// The index of the step to show, or kStay.
    virtual int OnNext() { return kStay; }
    virtual int OnBack() { return kStay; }

    virtual void LoadFromPrefs(const CKestPrefs&) {}
    virtual void StoreToPrefs(CKestPrefs&) {}

    /// Whether the values entered are acceptable, and whether they can be taken over.
    virtual bool IsValid() const = 0;
    virtual bool CanCommit() const = 0;
    /// Copies the texts of the page's controls into the step's values.
    virtual void ReadControls() = 0;

private:
    NWizardController& m_controller;
    QPointer<QWidget> m_page;
};

}  // namespace kest
