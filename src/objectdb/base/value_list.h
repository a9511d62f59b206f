#pragma once

#include <cstdint>
#include <vector>

#include "objectdb/base/enumerator.h"

namespace kest::orbisdb {

/// A shared list of values in the order of insertion. An index outside the list answers false.
template <typename T>
class hlvBCValueListT : public hlvCOdbObject {
public:
    using Enum = hlvCOdbEnum<T, std::vector<T>>;

    void Add(const T& value) { m_values.push_back(value); }
    void Clear() { m_values.clear(); }
    int32_t GetCount() const { return static_cast<int32_t>(m_values.size()); }

    bool GetAt(int32_t index, T* value) const {
        if (Has(index)) *value = m_values[index];
        return Has(index);
    }
    /// Points `value` at the stored element, which stays valid until the list changes.
    bool GetAt(int32_t index, T** value) {
        if (Has(index)) *value = &m_values[index];
        return Has(index);
    }
    bool SetAt(int32_t index, const T& value) {
        if (Has(index)) m_values[index] = value;
        return Has(index);
    }

    void GetEnum(Enum** values) const { MakeObject<Enum>(m_values).CopyTo(values); }
    void GetContainerPtr(std::vector<T>** values) { *values = &m_values; }
    std::vector<T>& Values() { return m_values; }

private:
    bool Has(int32_t index) const { return index >= 0 && index < GetCount(); }

    std::vector<T> m_values;
};

/// Object ids; duplicates are allowed.
class hlvCOidList : public hlvBCValueListT<int32_t> {
public:
    static hlvCOidList* Create() { return new hlvCOidList; }
};
using hlvCOidListPtr = hlvCOdbObjectPtr<hlvCOidList>;

}  // namespace kest::orbisdb
