/*
 * Checks how CActivityList fills a list box and selects rows from a list of ids, reusing one list
 * so that each fill must replace what the last one left.
 */
#include <gmock/gmock.h>

#include "online/ui/activity_list.h"

namespace kest {
namespace {

std::vector<QString> SelectedTexts(const QListWidget& list) {
    std::vector<QString> texts;
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->isSelected()) texts.push_back(list.item(row)->text());
    }
    return texts;
}

TEST(ActivityList, FillsTheBoxWithItemValuesAndTheChosenRows) {
    // An empty id list selects nothing, while the single id 0 selects all five headings, the rows
    // without an indent.
    const std::pair<std::vector<uint32_t>, std::vector<QString>> cases[] = {
        {{}, {}},
        {{13, 32}, {"    Bird Watching", "    Backcountry Snowshoeing"}},
        {{0},
         {"Motor Vehicles:", "Water Sports:", "Wildlife:", "Mountain Sports:", "Winter Sports:"}},
    };
    QListWidget list;
    list.setSelectionMode(QListWidget::MultiSelection);
    list.addItem("left from before");
    for (const auto& [ids, texts] : cases) {
        CActivityList().FillListBox(list, ids);
        // The count stays at 39 after every fill, so neither the stray row nor earlier fills add
        // up.
        ASSERT_EQ(list.count(), 39);
        EXPECT_EQ(SelectedTexts(list), texts);
    }
    EXPECT_EQ(list.item(5)->text(), "    ATV");
    EXPECT_EQ(CActivityList::ItemValueOf(*list.item(5)), 327681u);
    EXPECT_EQ(list.item(6)->text(), "Water Sports:");
    EXPECT_EQ(CActivityList::ItemValueOf(*list.item(6)), 2u);
}

}  // namespace
}  // namespace kest
