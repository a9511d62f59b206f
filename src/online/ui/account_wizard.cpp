/*
 * Gives the account wizards their frame and pages. Next or Finish first copies a page's controls
 * into its fields, then asks m_onLeave whether the page may be left, and m_nextPage names the page
 * that follows.
 */
#include "online/ui/account_wizard.h"

#include "platform/services/prompts.h"

namespace kest {

// QWizardPage is the first base, so the widget already exists when Form receives it.
CAccountPage::CAccountPage(const QString& title) : Form(static_cast<QWidget&>(*this)) {
    setTitle(title);
}

void CAccountPage::SetContent(const LayoutItem& content) {
    SetLayout(this, content);
    OrderTabsByLayout(*this);
    UpdateControls();
}

void CAccountPage::SetComplete(bool complete) {
    // Set before the signal, because QWizard answers it by calling isComplete().
    m_complete = complete;
    emit completeChanged();
}

CAccountWizard::CAccountWizard(const QString& caption, QWidget* parent) : QWizard(parent) {
    constexpr QSize kSizeInCharacters{82, 24};
    setWindowTitle(caption);
    setWizardStyle(ClassicStyle);
    setOption(NoBackButtonOnStartPage);
    setMinimumSize(kSizeInCharacters.width() * fontMetrics().averageCharWidth(),
                   kSizeInCharacters.height() * fontMetrics().lineSpacing());
}

bool CAccountWizard::DoModal() { return RunModal(*this) == Accepted; }

void CAccountWizard::reject() {
    // Cancel and Escape both arrive here; a refusal keeps the wizard open.
    if (OnQueryCancel()) QWizard::reject();
}

CAccountPage& CAccountWizard::AddPage(int id, const QString& title) {
    auto* page = new CAccountPage(title);
    // The wizard now owns the page, so the returned reference is good for the wizard's lifetime.
    setPage(id, page);
    return *page;
}

}  // namespace kest
