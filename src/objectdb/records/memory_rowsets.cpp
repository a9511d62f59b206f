/*
 * Walks lists of records in memory. The base walk keeps the index of the next slot and the current
 * record, and asks an optional filter about each record it meets. The snapshot adds a flag that
 * Load and Sort raise and MoveFirst lowers, so that no walk goes on over a list that was refilled
 * or reordered.
 */
#include "objectdb/records/memory_rowsets.h"

#include <algorithm>

namespace kest::orbisdb {

Status hlvCOdbNoRowset::GetRecord(hlvCOdbRecord** record) {
    *record = nullptr;
    return kErrInternal;
}

Status hlvCOdbRowsetOnSTL::MoveFirst() {
    m_next = 0;
    return MoveNext();
}

Status hlvCOdbRowsetOnSTL::MoveNext() {
    while (m_next < m_records->size()) {
        m_current = (*m_records)[m_next++];
        if (!m_current) continue;
        const Status verdict = m_filter ? m_filter->Filter(m_current) : kOk;
        // Another verdict rejects only this record, and the loop goes on to the next slot.
        if (verdict == kOk || Failed(verdict)) return verdict;
        if (verdict == kFilterEndScan) return kNoMoreRows;
    }
    m_current.Release();
    return kNoMoreRows;
}

Status hlvCOdbRowsetOnSTL::GetRecord(hlvCOdbRecord** record) {
    m_current.CopyTo(record);
    return kOk;
}

Status hlvCOdbInMemRowset::Load(hlvCOdbRowset* source) {
    if (!source) return kErrInternal;
    m_changed = true;
    source->SetOptions(kRowsetFreshRecords);
    return source->ForEachRecord([this](hlvCOdbRecord& record) {
        Records().emplace_back(&record);
        return kOk;
    });
}

Status hlvCOdbInMemRowset::Sort(hlvCOdbSortPred* predicate) {
    if (!predicate) return kErrInternal;
    m_changed = true;
    // Unlike std::sort, this stays inside the list when the order is not a strict one.
    std::stable_sort(Records().begin(), Records().end(),
                     [&](hlvCOdbRecord* a, hlvCOdbRecord* b) { return predicate->Less(a, b); });
    return predicate->GetError();
}

Status hlvCOdbInMemRowset::MoveFirst() {
    // Must precede the base call, which ends in the virtual MoveNext and would get
    // kErrRowsetChanged while the flag is up.
    m_changed = false;
    return hlvCOdbRowsetOnSTL::MoveFirst();
}

Status hlvCOdbInMemRowset::MoveNext() {
    return m_changed ? kErrRowsetChanged : hlvCOdbRowsetOnSTL::MoveNext();
}

}  // namespace kest::orbisdb
