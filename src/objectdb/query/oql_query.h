#pragma once

#include "objectdb/base/entity_tree.h"
#include "objectdb/query/oql_parameters.h"
#include "objectdb/query/query.h"

namespace kest::orbisdb {

class hlvCOQLCondition;
class hlvCOQLEvalContext;
class hlvCOQLParseResult;

/// What becomes of a record without a bound record that satisfies the statement: it is rejected,
/// or judged with every comparison of such a record's fields being false.
enum hlvJoinAlg : int32_t { kInnerJoin = 0, kOuterJoin = 1 };

/// Selects records by a statement of the query language (docs/query_language.md). Without a
/// statement it is a plain query.
class hlvCOQLQuery : public hlvCOdbQuery {
public:
    hlvCOQLQuery();
    ~hlvCOQLQuery() override;
    static hlvCOQLQuery* Create() { return new hlvCOQLQuery; }

    void SetQueryText(const char16_t* text);
    /// Parses the text unless that is done already. Opening a rowset does it too.
    bool Parse();
    /// Parameters are read at every evaluation, so they may change between runs.
    void GetParamMap(hlvCOQLParameterMap** parameters) const;
    void SetJoinAlgorithm(hlvJoinAlg algorithm) { m_joinAlgorithm = algorithm; }

    /// kErrInvalidStatement when the text does not parse.
    Status InitializeFilter(hlvCOdbContext* context, int32_t tableId) override;
    bool GetIndexInfo(hlvCOdbContext* context, hlvCDbIndexLayout** index, hlvSeekType* seekType,
                      hlvCDbVariantList** keys) override;
    Status Filter(hlvCOdbRecord* record) override;

private:
    using Entity = hlvCEntityNodeT<hlvstring_t>;

    /// A query for the records that stand for `entity`, sharing the statement and its bindings.
    hlvCOdbObjectPtr<hlvCOQLQuery> Clone(Entity* entity) const;
    /// A filter's answer for the records that are bound so far.
    Status Judge();
    /// Joins the first unbound entity below the bound `parent`; kErrNoEntity when there is none.
    Status JoinBelow(const Entity& parent);
    /// Looks among the records that `entity` reaches from `record` for one that passes.
    Status Join(hlvCOdbRecord& record, Entity& entity);

    hlvstring_t m_text;
    bool m_isSubQuery = false;
    int32_t m_tableId = 0;
    hlvJoinAlg m_joinAlgorithm = kInnerJoin;
    /// Null unless the text has parsed.
    hlvCOdbObjectPtr<hlvCOQLParseResult> m_statement;
    hlvCOdbObjectPtr<hlvCOQLEvalContext> m_evalContext;
    hlvCOdbObjectPtr<hlvCOQLCondition> m_rangeCondition;
    /// The entity whose records this query filters.
    hlvCOdbObjectPtr<Entity> m_entity;
};

}  // namespace kest::orbisdb
