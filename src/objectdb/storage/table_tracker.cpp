#include "objectdb/storage/table_tracker.h"

#include "objectdb/storage/database.h"
#include "objectdb/storage/rowset.h"

namespace kest::orbisdb {

bool hlvCDbTableTracker::GetKnownState(int32_t tableId, bool* hasRecords) const {
    const auto known = m_hasRecords.find(tableId);
    if (known == m_hasRecords.end()) return false;
    *hasRecords = known->second;
    return true;
}

Status hlvCDbTableTracker::ProbeTable(int32_t tableId) {
    constexpr int32_t kMaxProbes = 9;
    if (!m_database) return kErrCatastrophic;
    if (m_probes[tableId] >= kMaxProbes) return kOk;

    hlvCOdbRowsetPtr rowset;
    ORBISDB_RETURN_IF_FAILED(m_database->OpenRowset(tableId, nullptr, &rowset));
    const Status first = rowset->MoveFirst();
    ORBISDB_RETURN_IF_FAILED(first);
    m_hasRecords[tableId] = first != kNoMoreRows;
    ++m_probes[tableId];
    return kOk;
}

}  // namespace kest::orbisdb
