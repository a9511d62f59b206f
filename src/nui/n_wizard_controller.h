#pragma once

#include <vector>

#include "nui/n_control.h"
#include "nui/n_property_sheet.h"

namespace kest {

/// Runs a wizard whose steps say which step follows. Call AddPage for each step, then SetTitle,
/// SetButtons, ShowPage(0) and Run. A wizard can run more than once.
class NWizardController {
public:
    using enum NPropertySheet::ButtonFlags;

    NWizardController();
    virtual ~NWizardController() = default;

    /// The step stays the caller's. The sheet takes the width and height of the largest pages.
    virtual void AddPage(NWizardStep* step);
    /// Activates and shows a step; an index without one does nothing.
    virtual void ShowPage(int index);
    virtual void SetButtons(int flags) { m_sheet.SetButtons(flags); }
    virtual void SetTitle(const QString& title) { m_sheet.setWindowTitle(title); }
    /// Modal. Returns 1 after Finish, and 0 after Cancel or Escape.
    virtual int Run();
    virtual bool CanCancel() { return true; }

    NPropertySheet& GetSheet() { return m_sheet; }
    NButton& GetNextButton() { return m_next; }
    NButton& GetBackButton() { return m_back; }
    NButton& GetCancelButton() { return m_cancel; }
    NButton& GetFinishButton() { return m_finish; }

private:
    NPropertySheet m_sheet;
    NButton m_next;
    NButton m_back;
    NButton m_cancel;
    NButton m_finish;
    std::vector<NWizardStep*> m_steps;
};

}  // namespace kest
