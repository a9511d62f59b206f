#pragma once

#include "objectdb/layout/index_layout.h"
#include "objectdb/query/record_filter.h"
#include "objectdb/values/variant_list.h"

namespace kest::orbisdb {

/// Accepts the records whose fields of `index` equal `keys` or, without an index, whose object id
/// equals the one key.
class hlvCOdbKeyFilter : public hlvCOdbRecordFilter {
public:
    hlvCOdbKeyFilter(hlvCDbIndexLayout* index, hlvCDbVariantList* keys)
        : m_index(index), m_keys(keys) {}

    Status Filter(hlvCOdbRecord* record) override;

private:
    hlvCOdbObjectPtr<hlvCDbIndexLayout> m_index;
    hlvCDbVariantListPtr m_keys;
};

}  // namespace kest::orbisdb
