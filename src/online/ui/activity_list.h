#pragma once

#include <QListWidget>
#include <cstdint>
#include <span>

namespace kest {

/// A row of the list of outdoor activities by which shared documents are filed.
struct CActivity {
    bool IsHeading() const { return id == 0; }

    uint16_t category;
    uint16_t id;  ///< 0 for the heading of a category.
    const char* text;
};

/// The activities, each category's heading followed by its activities, and how a list box shows
/// them. Every item of such a box carries the category in the low 16 bits of its item value and
/// the activity id in the high 16 bits.
class CActivityList {
public:
    static uint32_t ItemValue(const CActivity& activity) {
        return activity.category | uint32_t{activity.id} << 16;
    }
    static uint16_t CategoryOf(uint32_t itemValue) { return itemValue & 0xFFFF; }
    static uint16_t IdOf(uint32_t itemValue) { return itemValue >> 16; }
    /// The item value of an item that FillListBox() added.
    static uint32_t ItemValueOf(const QListWidgetItem& item);

    std::span<const CActivity> GetRows() const;
    /// Empties `list` and adds every row in order, selected when its id is one of `selected`;
    /// an id of 0 there selects the headings. The box's own notices are held back meanwhile.
    void FillListBox(QListWidget& list, std::span<const uint32_t> selected) const;
};

}  // namespace kest
