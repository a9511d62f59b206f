/*
 * Runs a wizard window in which each step decides where Back and Next lead: Advance asks the step
 * for a page index and hands that to the controller. ShowPage only swaps the page widgets, so the
 * size of the page area and the set of buttons come from separate calls to GrowPageArea and
 * SetButtons. Both of these place the buttons from m_pageSize, and GrowPageArea repeats SetButtons
 * with the stored flags, since a larger area moves the whole row.
 */
#include "nui/n_property_sheet.h"

#include <functional>
#include <utility>

#include <QPushButton>

#include "nui/n_notice.h"
#include "nui/n_wizard_controller.h"
#include "nui/n_wizard_step.h"
#include "platform/ui/controls.h"

namespace kest {
namespace {

constexpr int kFooterHeight = 100;
constexpr int kGapAboveButtons = 10;
constexpr int kButtonGap = 20;

}  // namespace

NPropertySheet::NPropertySheet(NWizardController& controller, QWidget* parent)
    : QDialog(parent), m_controller(controller), m_notice(new NNotice(this, kNoticeId)) {
    setWindowTitle("KEST! Product Setup");
    AddButton(kBackId, "< Back", [this] { Advance(&NWizardStep::OnBack); });
    AddButton(kNextId, "Next >", [this] { Advance(&NWizardStep::OnNext); });
    AddButton(kFinishId, "Finish", [this] { accept(); });
    AddButton(kCancelId, "Cancel", [this] {
        if (m_controller.CanCancel()) reject();
    });
    SetButtons(kNext | kCancel);
}

void NPropertySheet::AddButton(ControlId id, const QString& text, std::function<void()> action) {
    auto* button = WithId(id, new QPushButton(text, this));
    button->adjustSize();
    connect(button, &QPushButton::clicked, this, std::move(action));
}

// The id in decimal digits is the object name looked for. The search stays with direct children,
// so a control inside a page is not found even if it has the same name.
QPushButton* NPropertySheet::GetButton(ControlId id) const {
    return findChild<QPushButton*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

void NPropertySheet::SetButtons(int flags) {
    m_buttonFlags = flags;
    // Places a button with its right edge at `right` and returns the width that it takes.
    const auto place = [&](ControlId id, ButtonFlags flag, int right) {
        QPushButton* button = GetButton(id);
        button->move(right - button->width(), m_pageSize.height() + kGapAboveButtons);
        button->setVisible(flags & flag);
        return flags & flag ? button->width() : 0;
    };

    // With a page 500 wide and buttons 80 wide, Cancel ends at 480, Next at 480 - 80 - 20 = 380
    // and Back at 300, touching Next. Finish has the same right edge as Next. Without Cancel the
    // others move out to 480.
    int right = m_pageSize.width() - kButtonGap;
    if (const int cancel = place(kCancelId, kCancel, right)) right -= cancel + kButtonGap;
    const int next = place(kNextId, kNext, right);
    const int finish = place(kFinishId, kFinish, right);
    place(kBackId, kBack, right - (next > 0 ? next : finish));

    QPushButton* forward = GetButton(flags & kFinish ? kFinishId : kNextId);
    // Cleared first: a button that is the default only by having the focus would not stay it.
    forward->setDefault(false);
    forward->setDefault(true);
}

void NPropertySheet::GrowPageArea(QSize size) {
    // Each dimension grows by itself and neither shrinks: 400 x 300 enlarged for 300 x 350 gives
    // 400 x 350.
    m_pageSize = m_pageSize.expandedTo(size);
    setFixedSize(m_pageSize + QSize(0, kFooterHeight));
    if (m_page) m_page->resize(m_pageSize);
    SetButtons(m_buttonFlags);
}

void NPropertySheet::ShowPage(NWizardStep* step) {
    if (!step) return;
    if (m_page) m_page->hide();
    m_step = step;
    m_page = step->GetPage();
    m_page->setParent(this);
    m_page->setGeometry({{0, 0}, m_pageSize});
    m_page->setEnabled(true);
    // Needed after setParent, which hides a widget that gets a new parent.
    m_page->show();
    // A new child comes last in the tab order, after Cancel: from there, on to its first control.
    GetButton(kCancelId)->setFocus();
    focusNextChild();
}

void NPropertySheet::ShowNotice() { m_notice->show(); }

void NPropertySheet::HideNotice() { m_notice->hide(); }

void NPropertySheet::Advance(int (NWizardStep::*choose)()) {
    if (!m_page) return;
    // A negative index from the step keeps the present page.
    if (const int index = std::invoke(choose, m_step); index >= 0) m_controller.ShowPage(index);
}

}  // namespace kest
