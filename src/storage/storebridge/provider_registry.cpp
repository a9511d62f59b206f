#include "storage/storebridge/provider_registry.h"

#include <algorithm>
#include <utility>

#include "platform/base/last_error.h"
#include "platform/base/program_names.h"
#include "platform/base/text_encoding.h"

namespace kest::storebridge {

const ServedTable* Provider::FindTable(std::u16string_view name) const {
    const auto found = std::ranges::find(tables, name, &ServedTable::name);
    return found == tables.end() ? nullptr : &*found;
}

bool Provider::Mount(const CEGUID& volume, const char16_t* path, const CEVOLUMEOPTIONS* options,
                     uint32_t mode) const {
    if (!entries.mount) return FailWith(kErrorCallNotImplemented);
    if (!entries.mount(&volume, path, options, mode)) return false;
    for (const ServedTable& table : tables) {
        // This fails for a table that is yet to be created, which is bound then.
        CEOID oid = 0;
        if (entries.bindTable)
            entries.bindTable(&volume, &oid, table.name.c_str(), table.specification.c_str());
    }
    return true;
}

bool ProviderRegistry::Activate(std::u16string_view library, std::span<const ServedTable> tables) {
    Provider* provider = FindOrLoad(HostLibraryName(Utf16ToHostName(library)));
    if (!provider) return false;
    for (const ServedTable& table : tables)
        if (!provider->FindTable(table.name)) provider->tables.push_back(table);
    return true;
}

Provider* ProviderRegistry::FindOrLoad(const std::string& fileName) {
    const auto known = std::ranges::find(m_providers, fileName, &Provider::fileName);
    if (known != m_providers.end()) return &*known;

    Provider provider{fileName};
    decltype(&PluggableStorageEntry) fillTable = nullptr;
    if (!provider.library.Load(fileName) ||
        !provider.library.Bind("PluggableStorageEntry", fillTable) || !fillTable(&provider.entries))
        return nullptr;
    return &m_providers.emplace_back(std::move(provider));
}

}  // namespace kest::storebridge
