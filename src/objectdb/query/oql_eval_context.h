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

    /// Also unbinds the entities below, whose records belonged to the previous one.
    void BindRecord(const hlvBCASTNode* entity, hlvCOdbRecord* record);
    /// Binds the entity and all below it to no record.
    void NullSubtree(const hlvBCASTNode* entity);
    bool IsBoundToNothing(const hlvBCASTNode* entity) const;
    void ClearBindings() { m_bindings.clear(); }

private:
    void UnbindBelow(const hlvBCASTNode* entity);

    std::map<const hlvBCASTNode*, hlvCOdbRecordPtr> m_bindings;
    hlvCOdbObjectPtr<hlvCOQLParameterMap> m_parameters = MakeObject<hlvCOQLParameterMap>();
};
using hlvCOQLEvalContextPtr = hlvCOdbObjectPtr<hlvCOQLEvalContext>;

}  // namespace kest::orbisdb
