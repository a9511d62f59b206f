#pragma once

#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/hyper_link.h"

class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kest {

/// A dialog of pages that are chosen in a tree. A page's entries are checked and taken into its
/// fields when it is left and on OK, so a page that was never shown keeps its fields as they were.
class CTreePropSheet : public Dialog, public PageSwitcher {
public:
    enum ControlId { kIdTree = 900, kIdPageCaption = 901 };

    CTreePropSheet(const QString& caption, QWidget* parent);

    /// Takes the page over and returns its index. The caption "A::B" puts it below the page "A",
    /// which must be the latest one at the top level.
    int AddPage(const QString& caption, FormPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    /// -1 until a page has been made active.
    int GetActiveIndex() const { return m_active; }
    /// An index outside the pages stands for the nearest one.
    bool SetActivePage(int index) override;

private:
    struct Page {
        FormPage* form;
        QTreeWidgetItem* item;
    };

    void OnInitDialog() override;
    bool OnOK() override { return LeavePage(); }
    bool LeavePage() { return m_active < 0 || m_pages[m_active].form->UpdateFields(); }
    void OnTreeChoice();

    QTreeWidget* m_tree;
    QLabel* m_caption;
    QStackedWidget* m_stack;
    std::vector<Page> m_pages;
    int m_active = -1;
};

}  // namespace kest
