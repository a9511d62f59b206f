#pragma once

#include <map>
#include <vector>

#include "objectdb/base/object.h"
#include "objectdb/base/wide_string.h"
#include "objectdb/values/variant.h"

namespace kest::orbisdb {

/// The values given for one parameter. A statement needs exactly one.
class hlvCOQLParameter : public hlvCOdbObject {
public:
    static hlvCOQLParameter* Create() { return new hlvCOQLParameter; }

    void AddValue(const Variant& value) { m_values.push_back(value); }
    void Clear() { m_values.clear(); }
    int32_t GetValueCount() const { return static_cast<int32_t>(m_values.size()); }
    bool GetValueAt(int32_t index, Variant& value) const;

private:
    std::vector<Variant> m_values;
};

/// Parameters by name. Case counts, and the name has no at sign: "@P0" is stored under "P0".
class hlvCOQLParameterMap : public hlvCOdbObject {
public:
    bool GetParameter(const char16_t* name, hlvCOQLParameter** parameter) const;
    /// Shares the parameter; null is ignored.
    void SetParam(const char16_t* name, hlvCOQLParameter* parameter);
    void DeleteParam(const char16_t* name) { m_parameters.erase(name); }
    void DeleteAllParams() { m_parameters.clear(); }

private:
    std::map<hlvstring_t, hlvCOdbObjectPtr<hlvCOQLParameter>, hlvstring_t::less> m_parameters;
};

}  // namespace kest::orbisdb
