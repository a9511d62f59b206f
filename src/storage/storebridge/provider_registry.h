#pragma once

#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/shared_library.h"
#include "storage/storebridge/plugin.h"

namespace kest::storebridge {

struct ServedTable {
    std::u16string name;
    std::u16string specification;
};

/// A loaded plug-in.
struct Provider {
    std::string fileName;
    SharedLibrary library;
    PluginTable entries{};
    std::vector<ServedTable> tables;

    const ServedTable* FindTable(std::u16string_view name) const;
    bool OwnsOid(CEOID oid) const { return entries.ownsOid && entries.ownsOid(oid); }
    bool OwnsHandle(CeHandle raw) const { return entries.ownsHandle && entries.ownsHandle(raw); }

    /// Mounts the volume and binds every served table that it has.
    bool Mount(const CEGUID& volume, const char16_t* path, const CEVOLUMEOPTIONS* options,
               uint32_t mode) const;
};

/// The plug-ins in the order of their activation. They stay loaded, at fixed addresses.
class ProviderRegistry {
public:
    /// Loads the library unless it is known, and adds the tables that it does not serve yet.
    bool Activate(std::u16string_view library, std::span<const ServedTable> tables);

    const std::deque<Provider>& All() const { return m_providers; }

private:
    Provider* FindOrLoad(const std::string& fileName);

    std::deque<Provider> m_providers;
};

}  // namespace kest::storebridge
