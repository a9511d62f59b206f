/*
 * Looks up parameters and their values, and reports a missing one by false with the output left
 * untouched.
 */
#include "objectdb/query/oql_parameters.h"

namespace kest::orbisdb {

bool hlvCOQLParameter::GetValueAt(int32_t index, Variant& value) const {
    if (index < 0 || index >= GetValueCount()) return false;
    value = m_values[index];
    return true;
}

bool hlvCOQLParameterMap::GetParameter(const char16_t* name, hlvCOQLParameter** parameter) const {
    const auto found = m_parameters.find(name);
    if (found == m_parameters.end()) return false;
    found->second.CopyTo(parameter);
    return true;
}

void hlvCOQLParameterMap::SetParam(const char16_t* name, hlvCOQLParameter* parameter) {
    // A parameter already stored under that name is replaced.
    if (parameter) m_parameters[name] = parameter;
}

}  // namespace kest::orbisdb
