/*
 * Keeps a table of named file lists in step with the preferences, listening to them from
 * construction to destruction. Groups are added only through FindOrAddGroup(), so building the
 * table and reading preferences may come in either order without duplicates.
 */
#include "install/data_installer.h"

#include <algorithm>

#include "mapdata/product_table.h"
#include "prefs/kest_prefs.h"

namespace kest {

CDataInstaller::CDataInstaller(CKestPrefs& prefs) : m_prefs(prefs) { prefs.AddListener(this); }

CDataInstaller::~CDataInstaller() { m_prefs.RemoveListener(this); }

void CDataInstaller::BuildInstallTable() {
    for (const QString& state : CProductTable::GetProductStates(CProductTable::kContinentalSet)) {
        for (const char* kind : {" Search Files", " Level 3 Maps", " Streets"})
            FindOrAddGroup(state + kind);
    }
}

void CDataInstaller::ReadPrefs(CKestPrefs* prefs) {
    for (const auto& [name, files] : prefs->InstalledFeatures)
        FindOrAddGroup(name).GetFiles() = files;
}

void CDataInstaller::WritePrefs(CKestPrefs* prefs) {
    prefs->ClearStringLists();
    for (const CInstallGroup& group : m_groups)
        prefs->StoreStringList(group.GetName(), group.GetFiles());
}

CInstallGroup& CDataInstaller::FindOrAddGroup(const QString& name) {
    const auto group = std::ranges::find(m_groups, name, &CInstallGroup::GetName);
    // Adding a group may move the others in memory, so use the reference before the next call.
    return group != m_groups.end() ? *group : m_groups.emplace_back(name);
}

}  // namespace kest
