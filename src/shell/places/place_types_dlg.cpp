/*
 * Fills a list with the feature classes and, on OK, turns the selected rows into a set of
 * categories.
 */
#include "shell/places/place_types_dlg.h"

namespace kest {

CPlaceTypesDlg::CPlaceTypesDlg() : Dialog("Type(s) of Places") {
    auto* list = WithId(kIdClasses, new QListWidget);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumHeight(20 * fontMetrics().lineSpacing());
    // The row number serves as the category number when OnOK reads the list, so the list must not
    // be sorted or filtered.
    for (int category = 0; category < kPlaceClassCount; ++category)
        list->addItem(PlaceClassName(category));
    SetContent(Column({"Choose at least 1 category:", Grow(list),
                       "Click on a category in the list to select it.\n\nHold the 'Ctrl' key down "
                       "to select more than one."}));
}

bool CPlaceTypesDlg::OnOK() {
    const auto* list = Control<QListWidget>(kIdClasses);
    // Categories 63 and 64 have no row, so their bits keep the value they had.
    for (int category = 0; category < kPlaceClassCount; ++category) {
        m_categories[category] = list->item(category)->isSelected();
    }
    return true;
}

}  // namespace kest
