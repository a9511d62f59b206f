#pragma once

#include <memory>

#include "objectdb/query/restriction.h"
#include "objectdb/storage/cursor_cache.h"

namespace kest::orbisdb {

/// Moves a cursor through the records that a seek type selects.
class hlvBCEdbRowsetScroll {
public:
    virtual ~hlvBCEdbRowsetScroll() = default;

    /// kOk on a record, kNoMoreRows when there is none, or a failure.
    virtual Status MoveFirst() = 0;
    virtual Status MoveNext() = 0;
};

/// The scan for the restriction's seek type; for null, that of the whole table. Both arguments
/// must outlive it.
std::unique_ptr<hlvBCEdbRowsetScroll> CreateScan(const hlvCOdbHandle* cursor,
                                                 const hlvCOdbRestriction* restriction);

}  // namespace kest::orbisdb
