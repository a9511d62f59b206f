#pragma once

#include <vector>

#include "objectdb/query/record_filter.h"

namespace kest::orbisdb {

enum hlvSFT : int32_t { kAllMustAccept = 0, kOneMustAccept = 1 };

/// Asks its filters in order until the outcome is certain or one fails. An empty chain accepts.
class hlvCOdbFilterChain : public hlvCOdbRecordFilter {
public:
    explicit hlvCOdbFilterChain(hlvSFT mode) : m_mode(mode) {}
    static hlvCOdbFilterChain* Create(hlvSFT mode) { return new hlvCOdbFilterChain(mode); }

    /// Null is ignored.
    void AppendFilter(hlvCOdbRecordFilter* filter);
    /// Removes the filter's first occurrence.
    void DiscardFilter(hlvCOdbRecordFilter* filter);
    void DiscardAllFilters() { m_filters.clear(); }

    Status Filter(hlvCOdbRecord* record) override;
    Status InitializeFilter(hlvCOdbContext* context, int32_t objectType) override;

private:
    std::vector<hlvCOdbRecordFilterPtr> m_filters;
    hlvSFT m_mode;
};

}  // namespace kest::orbisdb
