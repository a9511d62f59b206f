#include "online/ui/activities_dlg.h"

#include "online/activity_list.h"

namespace kest {

CMapCollectionActivitiesDlg::CMapCollectionActivitiesDlg(QWidget* parent)
    : Dialog("Activities", parent), m_list(WithId(kIdList, new QListWidget(this))) {
    constexpr int kColumns = 40;
    constexpr int kRows = 20;
    m_list->setSelectionMode(QListWidget::MultiSelection);
    m_list->setMinimumHeight(kRows * fontMetrics().lineSpacing());
    Bind(
        m_list, [this] { FillListBox(); }, [this] { ReadListBox(); });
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
    QFont bold = font();
    bold.setBold(true);
    m_list->clear();
    for (const CActivity& activity : GetActivityList()) {
        auto* item = new QListWidgetItem(activity.text, m_list);
        if (activity.IsHeading()) {
            item->setFont(bold);
        } else {
            item->setSelected(std::ranges::count(m_activities, activity.id) > 0);
        }
    }
}

void CMapCollectionActivitiesDlg::ReadListBox() {
    m_activities.clear();
    for (int row = 0; const CActivity& activity : GetActivityList()) {
        if (m_list->item(row++)->isSelected() && !activity.IsHeading())
            m_activities.push_back(activity.id);
    }
}

void CMapCollectionActivitiesDlg::OnListSelChange(const QItemSelection& changed, bool selected) {
    const CActivityList activities = GetActivityList();
    for (const QModelIndex& index : changed.indexes()) {
        const CActivity& heading = activities[index.row()];
        if (!heading.IsHeading()) continue;
        for (int row = 0; row < m_list->count(); ++row) {
            if (activities[row].category == heading.category && !activities[row].IsHeading())
                m_list->item(row)->setSelected(selected);
        }
    }
}

}  // namespace kest
