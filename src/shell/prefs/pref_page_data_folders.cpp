/*
 * Edits the list of folders searched for base maps. It works on a copy of the catalog manager's
 * roots, which the inherited WriteBack() stores, so cancelling drops additions and removals alike.
 * The first root is the installation folder and is only displayed; the others are places that are
 * free when empty. Each change is made both in the places and in the visible list.
 */
#include "shell/prefs/pref_page_data_folders.h"

#include "platform/services/prompts.h"
#include "platform/services/qt_text.h"

namespace kest {

CPrefPageDataFolders::CPrefPageDataFolders(CCatalogManager& catalogs)
    : m_roots(FieldFor(catalogs.DataRoots)) {
    for (const QString& folder : UserFolders())
        if (!folder.isEmpty()) m_list->addItem(folder);
    m_list->setTextElideMode(Qt::ElideNone);

    SetItems(
        {Paragraph("Ordinarily, KEST! looks for base maps in the installation folder and on the "
                   "CDROM. You may also copy the data folder from any KEST! state map CDROM to "
                   "the root of any hard drive on your system and KEST! will find those maps as "
                   "well. If you have copied maps from a KEST! CDROM to other locations on your "
                   "system, enter those paths here."),
         Fields({{"Installation folder:", ReadOnlyEdit(kIdInstallation, m_roots.front())}}), m_list,
         Row({Button(kIdAdd, "Add Folder...", [this] { OnAdd(); }),
              Button(kIdRemove, "Remove Selected Folder...", [this] { OnRemove(); }), kStretch}),
         "NOTE: Changes will take effect the next time you run KEST!"});
}

void CPrefPageDataFolders::OnAdd() {
    // Looks for a free place before asking for a folder, so that nobody chooses one in vain. The
    // iterator stays valid although the span is a temporary, as it points into m_roots.
    const auto place = std::ranges::find_if(UserFolders(), &QString::isEmpty);
    if (place == UserFolders().end())
        return ShowMessage("You may only add up to 10 folders.", "Too many folders");

    const auto folder = ChooseFolder(
        "Choose a map data folder. NOTE: All of its subfolders will automatically be included.");
    if (!folder) return;
    *place = FromPath(*folder / "");
    m_list->addItem(*place);
}

void CPrefPageDataFolders::OnRemove() {
    const int row = GetValue(kIdList);
    if (row < 0) return ShowMessage("Please choose a folder to delete.", "No folder selected");

    // Copied before the item is deleted, as the text is still needed to find the place.
    const QString folder = m_list->item(row)->text();
    if (!AskYesNo("Are you sure you want to delete " + folder + "?", "Confirm deletion")) return;
    // takeItem() hands over ownership of the item, so it has to be deleted here.
    delete m_list->takeItem(row);
    // Searches by text because rows and places can differ: with the second of three places free,
    // the third folder is in row 1. The search finds a match, since the rows were filled from
    // these places.
    std::ranges::find(UserFolders(), folder)->clear();
}

}  // namespace kest
