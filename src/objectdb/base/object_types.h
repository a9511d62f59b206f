#pragma once

#include <cstdint>
#include <set>

#include "objectdb/base/enumerator.h"

namespace kest::orbisdb {

/// A shared set of object types (table ids).
class hlvCOdbObjectTypes : public hlvCOdbObject {
public:
    using Enum = hlvCOdbEnum<int32_t, std::set<int32_t>>;

    static hlvCOdbObjectTypes* Create() { return new hlvCOdbObjectTypes; }

    void Clear() { m_types.clear(); }
    void AddType(int32_t type) { m_types.insert(type); }
    void RemoveType(int32_t type) { m_types.erase(type); }
    bool HasType(int32_t type) const { return m_types.contains(type); }
    int32_t GetCount() const { return static_cast<int32_t>(m_types.size()); }
    /// The types in ascending order.
    void EnumTypes(Enum** types) const { MakeObject<Enum>(m_types).CopyTo(types); }

private:
    std::set<int32_t> m_types;
};
using hlvCOdbObjectTypesPtr = hlvCOdbObjectPtr<hlvCOdbObjectTypes>;

}  // namespace kest::orbisdb
