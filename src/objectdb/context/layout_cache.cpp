#include "objectdb/context/layout_cache.h"

#include <algorithm>
#include <map>

#include "objectdb/base/locks.h"
#include "objectdb/base/stream.h"
#include "objectdb/layout/db_layout.h"
#include "storage/storebridge/storebridge.h"

namespace kest::orbisdb {
namespace {

using namespace storebridge;

/// Far above any schema. The size may come from the handheld, and is allocated before it is read.
constexpr uint32_t kMaxLayoutSize = 16 << 20;

class LayoutCache {
public:
    std::shared_ptr<hlvCDbLayout> Find(const hlvstring_t& path) {
        const hlvCAutoLock guard(&m_lock);
        const auto found = m_layouts.find(path);
        return found == m_layouts.end() ? nullptr : found->second.lock();
    }

    void Add(const hlvstring_t& path, const std::shared_ptr<hlvCDbLayout>& layout) {
        const hlvCAutoLock guard(&m_lock);
        std::erase_if(m_layouts, [](const auto& entry) { return entry.second.expired(); });
        m_layouts.emplace(path, layout);
    }

private:
    hlvCSpinLock m_lock;
    std::map<hlvstring_t, std::weak_ptr<hlvCDbLayout>, hlvstring_t::less> m_layouts;
};

Status ReadLayout(const hlvstring_t& path, hlvCDbLayout& layout) {
    uint32_t size = 0;
    if (path.length() > 0) UdaLoadFile(path, 0, nullptr, &size);
    if (size > kMaxLayoutSize) return kErrLayoutInvalid;
    Bytes file(size);
    if (size == 0 || !UdaLoadFile(path, 0, file.data(), &size)) return kErrLayoutNotFound;

    hlvCStreamOnBuffer stream(file.data(), std::min<size_t>(size, file.size()));
    return layout.Load(&stream) ? kOk : kErrLayoutInvalid;
}

/// Tells the provider of `table` which other tables hold the owners of its records.
bool ProviderSetDependentNames(const hlvCDbLayout& layout, const hlvCDbTableLayout& table) {
    for (const hlvCDbTableLayout* owner : layout.EnumTables()) {
        if (owner->GetID() == table.GetID()) continue;
        for (const hlvCDbRefLayout* reference : owner->EnumReferences()) {
            if (reference->GetChildTable() != &table) continue;
            if (!UdaSetDependentDatabase(table.GetName(), owner->GetName())) return false;
        }
    }
    return true;
}

Status ActivateTableProviders(const hlvCDbLayout& layout) {
    for (const hlvCDbTableLayout* table : layout.EnumTables()) {
        if (table->GetProviderLibrary().length() == 0) continue;
        const char16_t* name = table->GetName();
        const char16_t* specification = table->GetProviderSpecification();
        if (!specification) specification = u"";
        const bool queued =
            UdaActivateStorage(table->GetProviderLibrary(), &specification, &name, 1);
        if (!queued || !ProviderSetDependentNames(layout, *table)) return kErrProviderFailed;
    }
    return kOk;
}

}  // namespace

Status AcquireLayout(const hlvstring_t& path, std::shared_ptr<hlvCDbLayout>& layout) {
    static LayoutCache cache;
    layout = cache.Find(path);
    if (layout) return kOk;

    auto loaded = MakeObject<hlvCDbLayout>();
    ORBISDB_RETURN_IF_FAILED(ReadLayout(path, *loaded));
    ORBISDB_RETURN_IF_FAILED(ActivateTableProviders(*loaded));
    layout.reset(loaded.Detach(), [](hlvCDbLayout* unused) { unused->_Release(); });
    cache.Add(path, layout);
    return kOk;
}

}  // namespace kest::orbisdb
