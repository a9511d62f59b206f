#pragma once

#include <optional>
#include <utility>

#include "objectdb/query/oql_parser.h"
#include "objectdb/query/record_filter.h"

namespace kest::orbisdb {

/// A comparison of one of the record's own fields, on the left, with a constant.
struct hlvCOQLIdxCandidate {
    hlvstring_t field;
    /// kOqlLike means "begins with".
    hlv_bops operation;
    Variant value;
};

/// The far bound of a range, which ends the scan at the first record beyond it.
class hlvCOQLCondition : public hlvCOdbObject {
public:
    explicit hlvCOQLCondition(hlvCOQLIdxCandidate bound) : m_bound(std::move(bound)) {}

    /// kOk, kFilterEndScan or a failure.
    Status Filter(const hlvCOdbRecord& record) const;
    /// Whether one is an upper bound and the other a lower one.
    static bool IsLimitedRange(hlv_bops a, hlv_bops b);

private:
    hlvCOQLIdxCandidate m_bound;
};
using hlvCOQLConditionPtr = hlvCOdbObjectPtr<hlvCOQLCondition>;

struct IndexChoice {
    /// Null for a seek by object id.
    hlvCDbIndexLayout* index;
    hlvSeekType seekType;
    Variant key;
    /// May be null.
    hlvCOQLConditionPtr rangeCondition;
};

/// A seek that reaches every record of `table` that can satisfy the statement: by "OID ==", or else
/// for the first comparison of the top-level "&&" chain that a one-field index serves exactly.
std::optional<IndexChoice> ChooseIndex(const hlvCOQLParseResult& statement,
                                       const hlvCDbTableLayout& table);

}  // namespace kest::orbisdb
