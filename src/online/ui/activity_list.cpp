/*
 * Holds the fixed table of activities and shows it in a list box. Each item stores its category
 * and id packed in Qt::UserRole, so a caller can work from the items alone.
 */
#include "online/ui/activity_list.h"

#include <QSignalBlocker>
#include <algorithm>

namespace kest {

namespace {

// Ids run on across the categories, so an id names an activity by itself, while all headings share
// 0. Swimming, {2, 6}, packs to 6 * 65536 + 2 = 393218.
constexpr CActivity kActivities[] = {
    {1, 0, "Motor Vehicles:"},
    {1, 1, "    Auto Touring"},
    {1, 2, "    Offroad 4WD"},
    {1, 3, "    Motorcycling"},
    {1, 4, "    Snowmobile"},
    {1, 5, "    ATV"},
    {2, 0, "Water Sports:"},
    {2, 6, "    Swimming"},
    {2, 7, "    Canoeing"},
    {2, 8, "    Rafting"},
    {2, 9, "    River Kayaking"},
    {2, 10, "    Ocean Kayaking"},
    {2, 11, "    Boating"},
    {3, 0, "Wildlife:"},
    {3, 12, "    Wildlife Observation"},
    {3, 13, "    Bird Watching"},
    {3, 14, "    Birding"},
    {3, 15, "    Fishing"},
    {3, 16, "    Fly fishing"},
    {3, 17, "    Hunting"},
    {4, 0, "Mountain Sports:"},
    {4, 18, "    Camping"},
    {4, 19, "    Hiking"},
    {4, 20, "    Day Hiking"},
    {4, 21, "    Backpacking"},
    {4, 22, "    Peak Bagging"},
    {4, 23, "    Rock Climbing"},
    {4, 24, "    Bouldering"},
    {4, 25, "    Mountain Biking"},
    {4, 26, "    Trail Running"},
    {4, 27, "    Caving"},
    {5, 0, "Winter Sports:"},
    {5, 28, "    Skiing"},
    {5, 29, "    Backcountry Skiing"},
    {5, 30, "    Cross-country Skiing"},
    {5, 31, "    Snowshoeing"},
    {5, 32, "    Backcountry Snowshoeing"},
    {5, 33, "    Snowboarding"},
    {5, 34, "    Backcountry Snowboarding"},
};

}  // namespace

std::span<const CActivity> CActivityList::GetRows() const { return kActivities; }

uint32_t CActivityList::ItemValueOf(const QListWidgetItem& item) {
    return item.data(Qt::UserRole).toUInt();
}

void CActivityList::FillListBox(QListWidget& list, std::span<const uint32_t> selected) const {
    // Held to the end of the method, so that selection handlers do not run on a half-filled list.
    const QSignalBlocker quiet(list.selectionModel());
    QFont bold = list.font();
    bold.setBold(true);
    list.clear();
    for (const CActivity& activity : GetRows()) {
        // Passing the list as parent adds the item and gives the list ownership. It has to be in
        // the list before setSelected() can have an effect.
        auto* item = new QListWidgetItem(activity.text, &list);
        item->setData(Qt::UserRole, ItemValue(activity));
        if (activity.IsHeading()) item->setFont(bold);
        item->setSelected(std::ranges::count(selected, activity.id) > 0);
    }
    // With the selection model silenced, the view is not told what to repaint, so it is asked to
    // redraw everything.
    list.viewport()->update();
}

}  // namespace kest
