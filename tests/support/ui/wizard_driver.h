#pragma once

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWizard>

#include "support/ui/dialog_driver.h"

namespace kest::test {

/// Works a wizard's buttons and the controls of its current page. Each press runs what is
/// pending, leaves a screenshot of the page, and checks that the button can be pressed.
class WizardDriver {
public:
    explicit WizardDriver(QWidget& window) : m_wizard(dynamic_cast<QWizard&>(window)) {}

    DialogDriver Page() const { return DialogDriver(*m_wizard.currentPage()); }
    int PageId() const { return m_wizard.currentId(); }
    void Next() const { Press(QWizard::NextButton); }
    void Finish() const { Press(QWizard::FinishButton); }
    void Cancel() const { Press(QWizard::CancelButton); }

    void Press(QWizard::WizardButton which) const {
        QApplication::processEvents();
        SaveScreenshot(m_wizard, m_wizard.windowTitle() + ' ' + m_wizard.currentPage()->title());
        QAbstractButton* button = m_wizard.button(which);
        EXPECT_TRUE(button->isVisible() && button->isEnabled()) << "on page " << PageId();
        QTest::mouseClick(button, Qt::LeftButton);
    }

private:
    QWizard& m_wizard;
};

}  // namespace kest::test
