#include "storage/storebridge/uda_volume.h"

#include <deque>

namespace kest::storebridge {

bool hlvCUdaVolume::AddMount(const ProviderRegistry& registry, const char16_t* path,
                             const CEVOLUMEOPTIONS* options, uint32_t mode) {
    // A plug-in that checks its tables calls back, so the volume counts as mounted from here.
    ++m_mountCount;
    if (m_context->IsRemote()) return true;

    const std::deque<Provider>& all = registry.All();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].Mount(m_guid, path, options, mode)) continue;
        const uint32_t error = GetLastError();
        while (i > 0) UnmountProvider(all[--i]);
        --m_mountCount;
        Call(BackEnd().unmount, &m_guid);
        return FailWith(error);
    }
    for (size_t i = m_providers.size(); i < all.size(); ++i) m_providers.push_back(&all[i]);
    m_providerMounts.resize(all.size());
    for (int& count : m_providerMounts) ++count;
    return true;
}

bool hlvCUdaVolume::Unmount() {
    if (!Call(BackEnd().unmount, &m_guid)) return false;
    --m_mountCount;
    bool succeeded = true;
    for (size_t i = 0; i < m_providers.size(); ++i) {
        if (m_providerMounts[i] <= m_mountCount) continue;
        --m_providerMounts[i];
        succeeded &= UnmountProvider(*m_providers[i]);
    }
    return succeeded;
}

bool hlvCUdaVolume::UnmountProvider(const Provider& provider) const {
    return !provider.entries.unmount || provider.entries.unmount(&m_guid);
}

const Provider* hlvCUdaVolume::OwnerOfOid(CEOID oid) const {
    return FindProvider([&](const Provider& provider) { return provider.OwnsOid(oid); });
}

const Provider* hlvCUdaVolume::OwnerOfTable(std::u16string_view name) const {
    return FindProvider([&](const Provider& provider) { return provider.FindTable(name); });
}

}  // namespace kest::storebridge
