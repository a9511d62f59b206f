#pragma once

#include <map>

#include "objectdb/base/ast_node.h"
#include "objectdb/query/oql_parameters.h"
#include "objectdb/records/record.h"

namespace kest::orbisdb {

/// What a statement is evaluated against: its parameters, and a record for each *entity*, that is
/// for each node of its alias tree. An entity may be unbound, or bound to no record.
class hlvCOQLEvalContext : public hlvCOdbObject {
public:
    /// "OID", in any case, is the object id. Fails with kErrNoEntity for an unbound entity,
    /// kErrEntityWithoutRecord, or kErrNoSuchField.
    Status GetFieldValue(const hlvBCASTNode* entity, const hlvstring_t& name, Variant& value) const;
    hlvCOQLParameterMap* GetParamMap() const { return m_parameters; }

    void BindRecord(const hlvBCASTNode* entity, hlvCOdbRecord* record) {
        m_bindings[entity] = record;
    }
    /// Binds the entity and all below it to no record.
    void NullSubtree(const hlvBCASTNode* entity);
    /// Unbinds the entity and all below it.
    void Unbind(const hlvBCASTNode* entity);
    bool IsBound(const hlvBCASTNode* entity) const { return m_bindings.contains(entity); }
    /// The record of a bound entity; null when it is bound to none.
    hlvCOdbRecord* GetRecord(const hlvBCASTNode* entity) const { return m_bindings.at(entity); }

private:
    std::map<const hlvBCASTNode*, hlvCOdbRecordPtr> m_bindings;
    hlvCOdbObjectPtr<hlvCOQLParameterMap> m_parameters = MakeObject<hlvCOQLParameterMap>();
};
using hlvCOQLEvalContextPtr = hlvCOdbObjectPtr<hlvCOQLEvalContext>;

}  // namespace kest::orbisdb
