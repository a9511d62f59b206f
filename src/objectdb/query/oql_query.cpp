/*
 * Filters the records of a scan by a parsed statement. InitializeFilter has to parse the text
 * first; GetIndexInfo may then offer an index, and Filter binds each record to its entity and
 * evaluates. When the evaluation answers kFalse, JoinBelow finds an unbound entity and Join opens
 * a rowset on its records with a clone as filter, which re-enters Filter one entity deeper. Clones
 * share the statement and the evaluation context, so bindings made by the outer queries count in
 * the inner ones.
 */
#include "objectdb/query/oql_query.h"

#include <optional>

#include "objectdb/context/context.h"
#include "objectdb/layout/db_layout.h"
#include "objectdb/query/oql_eval_context.h"
#include "objectdb/query/oql_index_choice.h"
#include "objectdb/storage/rowset.h"
#include "platform/base/scope_guard.h"

namespace kest::orbisdb {

hlvCOQLQuery::hlvCOQLQuery() : m_evalContext(MakeObject<hlvCOQLEvalContext>()) {}

hlvCOQLQuery::~hlvCOQLQuery() = default;

void hlvCOQLQuery::SetQueryText(const char16_t* text) {
    m_text = text;
    // Both come from the old text. Until a new text is parsed, Filter answers kErrCatastrophic, or
    // kOk if the text is empty.
    m_statement.Release();
    m_rangeCondition.Release();
}

bool hlvCOQLQuery::Parse() {
    // A clone arrives with its statement, so it returns here and keeps the entity it was given
    // instead of the root.
    if (m_statement) return true;
    hlvCOQLParseResultPtr result;
    if (!hlvCOQLParser::ParseStatement(m_text.view(), &result)) return false;
    m_statement = result;
    m_entity = result->aliases->GetRoot();
    return true;
}

void hlvCOQLQuery::GetParamMap(hlvCOQLParameterMap** parameters) const {
    HandOut(m_evalContext->GetParamMap(), parameters);
}

Status hlvCOQLQuery::InitializeFilter(hlvCOdbContext*, int32_t tableId) {
    m_tableId = tableId;
    // It belongs to the scan order of an earlier rowset.
    m_rangeCondition.Release();
    return m_text.length() == 0 || Parse() ? kOk : kErrInvalidStatement;
}

bool hlvCOQLQuery::GetIndexInfo(hlvCOdbContext* context, hlvCDbIndexLayout** index,
                                hlvSeekType* seekType, hlvCDbVariantList** keys) {
    m_rangeCondition.Release();
    hlvCOdbObjectPtr<hlvCDbLayout> layout;
    if (!m_statement || m_isSubQuery || !context || !context->QueryDbLayout(&layout)) return false;
    const hlvCDbTableLayout* table = layout->FindTable(m_tableId);
    if (!table) return false;
    const std::optional<IndexChoice> choice = ChooseIndex(*m_statement, *table);
    if (!choice) return false;

    // Filter tests this condition ahead of the statement and passes on any answer but kOk, which
    // lets it end a range scan.
    m_rangeCondition = choice->rangeCondition;
    HandOut(choice->index, index);
    *seekType = choice->seekType;
    HandOut(hlvCDbVariantList::Create(), keys);
    (*keys)->Add(choice->key);
    return true;
}

Status hlvCOQLQuery::Filter(hlvCOdbRecord* record) {
    if (m_text.length() == 0) return kOk;
    if (!m_statement) return kErrCatastrophic;
    if (!record) return kErrInvalidArgument;
    if (m_rangeCondition) {
        if (const Status status = m_rangeCondition->Filter(*record); status != kOk) return status;
    }

    // Records that stayed bound would keep their context open for as long as the query lives.
    const ScopeGuard unbind([this] { m_evalContext->Unbind(m_entity); });
    m_evalContext->BindRecord(m_entity, record);
    return Judge();
}

Status hlvCOQLQuery::Judge() {
    Variant value;
    const Status status = m_statement->expression->Evaluate(value, *m_evalContext);
    // kFalse asks for more bindings; whether the statement holds is told by `value`.
    if (status == kFalse) return JoinBelow(*m_statement->aliases->GetRoot());
    if (status == kErrEntityWithoutRecord && m_joinAlgorithm == kOuterJoin) return kFilterReject;
    if (status != kOk) return status;
    return value.ChangeType(stdvtLong) && value.GetLong() != 0 ? kOk : kFilterReject;
}

// Goes depth first. With a bound first child that has nothing unbound below it, the recursion
// gives kErrNoEntity and the loop moves on to the second child; any other verdict is final.
Status hlvCOQLQuery::JoinBelow(const Entity& parent) {
    for (int32_t i = 0; i < parent.GetChildCount(); ++i) {
        Entity& child = *parent.ChildAt(i);
        const Status verdict = m_evalContext->IsBound(&child)
                                   ? JoinBelow(child)
                                   : Join(*m_evalContext->GetRecord(&parent), child);
        if (verdict != kErrNoEntity) return verdict;
    }
    return kErrNoEntity;
}

// The sub-query binds each record in turn and joins the entities that are still unbound, so every
// combination is tried until one satisfies the statement.
Status hlvCOQLQuery::Join(hlvCOdbRecord& record, Entity& entity) {
    const ScopeGuard unbind([&] { m_evalContext->Unbind(&entity); });
    hlvCOdbRowsetPtr bound;
    ORBISDB_RETURN_IF_FAILED(record.EnumBoundRecords(entity.GetValue(), Clone(&entity), &bound));
    // One accepted record is enough, so kOk ends the search here, as does a failure.
    if (const Status found = bound->MoveFirst(); found != kNoMoreRows) return found;
    if (m_joinAlgorithm != kOuterJoin) return kFilterReject;

    m_evalContext->NullSubtree(&entity);
    return Judge();
}

hlvCOdbObjectPtr<hlvCOQLQuery> hlvCOQLQuery::Clone(Entity* entity) const {
    auto clone = MakeObject<hlvCOQLQuery>();
    // With an empty text the clone's Filter would accept every record.
    clone->m_text = m_text;
    clone->m_isSubQuery = true;
    clone->m_joinAlgorithm = m_joinAlgorithm;
    clone->m_statement = m_statement;
    clone->m_evalContext = m_evalContext;
    clone->m_entity = entity;
    return clone;
}

}  // namespace kest::orbisdb
