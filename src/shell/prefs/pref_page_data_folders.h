#pragma once

#include <span>

#include "mapdata/catalog_manager.h"
#include "shell/prefs/pref_page.h"

namespace kest {

/// The further folders in which maps are looked for from the next start on.
class CPrefPageDataFolders final : public CPrefPage {
public:
    enum ControlId { kIdInstallation = 1245, kIdList = 1252, kIdAdd = 1254, kIdRemove = 1255 };

    explicit CPrefPageDataFolders(CCatalogManager& catalogs);

private:
    /// The places for the user's folders; an empty one is free.
    std::span<QString> UserFolders() const { return std::span(m_roots).subspan(1); }
    void OnAdd();
    void OnRemove();

    decltype(CCatalogManager::DataRoots)& m_roots;
    QListWidget* m_list = WithId(kIdList, new QListWidget);
};

}  // namespace kest
