#pragma once

#include <functional>

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace kest {

class NNotice;
class NWizardController;
class NWizardStep;

/// The window of a controller-driven wizard: one page at a time above a row of buttons. Finish
/// accepts it. Cancel asks the controller first; Escape and the close box reject it at once.
class NPropertySheet : public QDialog {
public:
    enum ControlId { kNoticeId = 1550, kNextId, kBackId, kCancelId, kFinishId };
    enum ButtonFlags { kBack = 1, kNext = 2, kFinish = 4, kCancel = 8 };

    explicit NPropertySheet(NWizardController& controller, QWidget* parent = nullptr);

    QPushButton* GetButton(ControlId id) const;
    /// Shows the flagged buttons and hides the others.
    void SetButtons(int flags);

    QSize GetPageSize() const { return m_pageSize; }
    /// Enlarges the page area to hold `size`.
    void GrowPageArea(QSize size);
    /// Null does nothing.
    void ShowPage(NWizardStep* step);

    void ShowNotice();
    void HideNotice();

private:
    void AddButton(ControlId id, const QString& text, std::function<void()> action);
    void Advance(int (NWizardStep::*choose)());

    NWizardController& m_controller;
    NNotice* m_notice;
    NWizardStep* m_step = nullptr;
    QPointer<QWidget> m_page;  ///< Null also tells that the step is gone.
    QSize m_pageSize{0, 0};
    int m_buttonFlags = 0;
};

}  // namespace kest
