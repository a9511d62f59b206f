#include "nui/n_wizard_step.h"

#include <QKeyEvent>

#include "nui/n_notice.h"

namespace kest {

NStepPage::NStepPage(const NWizardStep& step)
    : m_step(step), m_notice(new NNotice(this, kNoticeId)) {}

void NStepPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        m_notice->setHidden(m_step.IsValid() && m_step.CanCommit());
        m_notice->raise();
    }
    QWidget::keyPressEvent(event);
}

NWizardStep::NWizardStep(NWizardController& controller)
    : m_controller(controller), m_page(new NStepPage(*this)) {}

NWizardStep::~NWizardStep() { delete m_page; }

}  // namespace kest
