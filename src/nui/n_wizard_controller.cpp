#include "nui/n_wizard_controller.h"

#include <iterator>

#include <QLayout>
#include <QPushButton>

#include "nui/n_wizard_step.h"
#include "platform/services/prompts.h"

namespace kest {
namespace {

// The size that a page was given, or else the one its layout asks for.
QSize WantedSize(const QWidget& page) {
    QSize size = page.testAttribute(Qt::WA_Resized) ? page.size() : page.sizeHint();
    size = size.expandedTo(page.minimumSizeHint()).expandedTo(page.minimumSize());
    return size.expandedTo({0, page.heightForWidth(size.width())});
}

}  // namespace

NWizardController::NWizardController()
    : m_sheet(*this),
      m_next(m_sheet.GetButton(NPropertySheet::kNextId)),
      m_back(m_sheet.GetButton(NPropertySheet::kBackId)),
      m_cancel(m_sheet.GetButton(NPropertySheet::kCancelId)),
      m_finish(m_sheet.GetButton(NPropertySheet::kFinishId)) {}

void NWizardController::AddPage(NWizardStep* step) {
    m_steps.push_back(step);
    m_sheet.GrowPageArea(WantedSize(*step->GetPage()));
}

void NWizardController::ShowPage(int index) {
    if (index < 0 || index >= std::ssize(m_steps)) return;
    m_steps[index]->OnActivate();
    m_sheet.ShowPage(m_steps[index]);
}

int NWizardController::Run() { return RunModal(m_sheet) == QDialog::Accepted; }

}  // namespace kest
