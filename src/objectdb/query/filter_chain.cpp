/*
 * Merges the verdicts of several filters into one, asking no further than needed.
 */
#include "objectdb/query/filter_chain.h"

#include <algorithm>

namespace kest::orbisdb {

void hlvCOdbFilterChain::AppendFilter(hlvCOdbRecordFilter* filter) {
    if (filter) m_filters.emplace_back(filter);
}

void hlvCOdbFilterChain::DiscardFilter(hlvCOdbRecordFilter* filter) {
    const auto found = std::find(m_filters.begin(), m_filters.end(), filter);
    if (found != m_filters.end()) m_filters.erase(found);
}

Status hlvCOdbFilterChain::Filter(hlvCOdbRecord* record) {
    const bool needsAll = m_mode == kAllMustAccept;
    // Starts from the value that the first verdict replaces or equals. For kOneMustAccept that
    // would be the end of the scan, so an empty chain needs its own case to accept.
    Status result = needsAll || m_filters.empty() ? kOk : kFilterEndScan;
    for (hlvCOdbRecordFilter* filter : m_filters) {
        const Status verdict = filter->Filter(record);
        ORBISDB_RETURN_IF_FAILED(verdict);
        result = needsAll ? MaxFilterStatus(result, verdict) : MinFilterStatus(result, verdict);
        // With kAllMustAccept the first verdict other than kOk settles it, with kOneMustAccept the
        // first kOk.
        const bool isCertain = needsAll ? result != kOk : result == kOk;
        if (isCertain) break;
    }
    return result;
}

Status hlvCOdbFilterChain::InitializeFilter(hlvCOdbContext* context, int32_t objectType) {
    Status status = kOk;
    for (hlvCOdbRecordFilter* filter : m_filters) {
        status = filter->InitializeFilter(context, objectType);
        // Filters after the failing one stay uninitialized.
        if (Failed(status)) break;
    }
    return status;
}

}  // namespace kest::orbisdb
