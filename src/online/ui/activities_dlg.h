#pragma once

#include <cstdint>
#include <vector>

#include "online/ui/activity_list.h"
#include "platform/ui/dialog.h"

namespace kest {

/// Chooses the activities of a search. A click on a heading chooses or clears its whole category.
class CMapCollectionActivitiesDlg final : public Dialog {
public:
    static constexpr int kIdList = 1390;

    explicit CMapCollectionActivitiesDlg(QWidget* parent = nullptr);

    /// Activity ids; after OK in the order of the list.
    std::vector<uint32_t> m_activities;

private:
    void FillListBox();
    void ReadListBox();
    void OnListSelChange(const QItemSelection& changed, bool selected);

    CActivityList m_activityList;
    QListWidget* m_list;
};

}  // namespace kest
