/*
 * Lets the user pick activities from a list in which a heading acts for its whole category. The
 * bound functions fill the list from m_activities and read the selection back into it, while a
 * selection handler carries a heading's change over to its activities. Category and id are both
 * taken from each item's packed value.
 */
#include "online/ui/activities_dlg.h"

#include "online/ui/activity_list.h"

namespace kest {

CMapCollectionActivitiesDlg::CMapCollectionActivitiesDlg(QWidget* parent)
    : Dialog("Activities", parent), m_list(WithId(kIdList, new QListWidget(this))) {
    constexpr int kColumns = 40;
    constexpr int kRows = 20;
    m_list->setSelectionMode(QListWidget::MultiSelection);
    m_list->setMinimumHeight(kRows * fontMetrics().lineSpacing());
    Bind(
        m_list, [this] { FillListBox(); }, [this] { ReadListBox(); });
    // FillListBox() blocks this model's signals, so an initial selection does not set off the
    // handler.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                OnListSelChange(selected, true);
                OnListSelChange(deselected, false);
            });
    SetContent(Column({
        Paragraph(
            "Select the activities you would like to include as part of your search criteria:",
            kColumns),
        Grow(m_list),
    }));
}

void CMapCollectionActivitiesDlg::FillListBox() {
    m_activityList.FillListBox(*m_list, m_activities);
}

void CMapCollectionActivitiesDlg::ReadListBox() {
    // Cleared first, so that reading twice does not double the ids. Headings have id 0 and are
    // left out even when selected.
    m_activities.clear();
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem& item = *m_list->item(row);
        const uint16_t id = CActivityList::IdOf(CActivityList::ItemValueOf(item));
        if (item.isSelected() && id != 0) m_activities.push_back(id);
    }
}

void CMapCollectionActivitiesDlg::OnListSelChange(const QItemSelection& changed, bool selected) {
    for (const QModelIndex& index : changed.indexes()) {
        const uint32_t heading = CActivityList::ItemValueOf(*m_list->item(index.row()));
        if (CActivityList::IdOf(heading) != 0) continue;
        for (int row = 0; row < m_list->count(); ++row) {
            QListWidgetItem& item = *m_list->item(row);
            const uint32_t value = CActivityList::ItemValueOf(item);
            if (CActivityList::IdOf(value) != 0 &&
                CActivityList::CategoryOf(value) == CActivityList::CategoryOf(heading))
                item.setSelected(selected);
        }
    }
}

}  // namespace kest
