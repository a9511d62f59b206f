/*
 * Resolves field names to values through a map from entity to record, in which an absent entry
 * means unbound and a null record means bound to none.
 */
#include "objectdb/query/oql_eval_context.h"

namespace kest::orbisdb {

Status hlvCOQLEvalContext::GetFieldValue(const hlvBCASTNode* entity, const hlvstring_t& name,
                                         Variant& value) const {
    const auto binding = m_bindings.find(entity);
    if (binding == m_bindings.end()) return kErrNoEntity;
    const hlvCOdbRecord* record = binding->second;
    if (!record) return kErrEntityWithoutRecord;

    if (name.compare_nocase(u"OID")) {
        value = Variant(record->GetOID());
        return kOk;
    }
    const Variant* field = record->GetFieldByName(name);
    if (!field) return kErrNoSuchField;
    value = *field;
    return kOk;
}

void hlvCOQLEvalContext::NullSubtree(const hlvBCASTNode* entity) {
    // operator[] adds the entry when the entity was unbound, so IsBound is true for the whole
    // subtree afterwards.
    m_bindings[entity].Release();
    for (const hlvBCASTNode* child : entity->Children()) NullSubtree(child);
}

void hlvCOQLEvalContext::Unbind(const hlvBCASTNode* entity) {
    m_bindings.erase(entity);
    for (const hlvBCASTNode* child : entity->Children()) Unbind(child);
}

}  // namespace kest::orbisdb
