#pragma once

#include <unordered_map>
#include <utility>

#include "platform/base/ce_types.h"
#include "storage/common/failure.h"

namespace kest::storage {

/// Gives objects numbers from 1 to 0x7FFFFFFF; those above belong to plug-ins. A number comes round
/// again only after all others, so the use of a closed handle is noticed.
template <class Object>
class HandleTable {
public:
    CeHandle Add(Object object) {
        do m_last = m_last % kHighest + 1;
        while (m_objects.contains(m_last));
        m_objects.emplace(m_last, std::move(object));
        return m_last;
    }

    Object& At(CeHandle handle) {
        const auto found = m_objects.find(handle);
        Require(found != m_objects.end(), kErrorInvalidHandle);
        return found->second;
    }

    Object Take(CeHandle handle) {
        Object object = std::move(At(handle));
        m_objects.erase(handle);
        return object;
    }

    template <class Predicate>
    void RemoveIf(Predicate matches) {
        std::erase_if(m_objects, [&](const auto& entry) { return matches(entry.second); });
    }

private:
    static constexpr CeHandle kHighest = 0x7FFFFFFF;

    std::unordered_map<CeHandle, Object> m_objects;
    CeHandle m_last = 0;
};

}  // namespace kest::storage
