#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "storage/storebridge/provider_registry.h"
#include "storage/storebridge/uda_context.h"

namespace kest::storebridge {

/// A volume of one back end, with the plug-ins that have mounted it too.
class hlvCUdaVolume : public hlvBCRefCount {
public:
    hlvCUdaVolume(hlvCUdaContext* context, const CEGUID& guid) : m_context(context), m_guid(guid) {}

    const hlvCUdaContext& Context() const { return *m_context; }
    const BackEndTable& BackEnd() const { return m_context->GetFunctionTable(); }
    const CEGUID* GetGuid() const { return &m_guid; }
    bool IsMounted() const { return m_mountCount > 0; }

    /// Counts a mount that the back end has made, and repeats it on the plug-ins. When one of them
    /// fails, everything is undone, the back end's mount included.
    bool AddMount(const ProviderRegistry& registry, const char16_t* path,
                  const CEVOLUMEOPTIONS* options, uint32_t mode);
    /// Undoes one mount. Once the back end has let go it is gone, even if a plug-in then fails.
    bool Unmount();

    /// None on the handheld.
    const std::vector<const Provider*>& Providers() const { return m_providers; }

    template <class Predicate>
    const Provider* FindProvider(Predicate accepts) const {
        const auto found =
            std::ranges::find_if(m_providers, [&](const Provider* p) { return accepts(*p); });
        return found == m_providers.end() ? nullptr : *found;
    }
    const Provider* OwnerOfOid(CEOID oid) const;
    const Provider* OwnerOfTable(std::u16string_view name) const;

    /// Calls an entry of every plug-in that has it, until one answers false.
    template <class Entry, class... Arguments>
    bool AskProviders(Entry PluginTable::*entry, Arguments... arguments) const {
        return !FindProvider([&](const Provider& provider) {
            return provider.entries.*entry && !(provider.entries.*entry)(arguments...);
        });
    }

private:
    bool UnmountProvider(const Provider& provider) const;

    RefPtr<hlvCUdaContext> m_context;
    CEGUID m_guid;
    int m_mountCount = 0;
    std::vector<const Provider*> m_providers;
    /// How often each has mounted the volume: less often, if it was activated between two mounts.
    std::vector<int> m_providerMounts;
};

}  // namespace kest::storebridge
