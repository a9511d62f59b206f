/*
 * Keeps linked records in numbered groups, each with a set of members and a running sum of usage
 * counts. Joining moves the members of the smaller group into the larger one; leaving subtracts
 * the member's count and erases the group with its last member. Each member also carries a pointer
 * to its manager and its group's id, which change together with the map.
 */
#include "objectdb/records/forest_manager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "objectdb/records/record.h"

namespace kest::orbisdb {

void hlvCOdbRecordForestMgr::Enter(hlvCOdbRecord& record, int32_t forestId) {
    Forest& forest = m_forests[forestId];
    forest.records.insert(&record);
    forest.usage += record.GetUsageCount();
    record.m_pForestMgr = this;
    record.m_lForestID = forestId;
}

void hlvCOdbRecordForestMgr::Leave(hlvCOdbRecord& record) {
    // The record may hold the last reference to this manager, so the pointer is moved here and
    // keeps the manager alive until the map is up to date.
    const hlvCOdbRecordForestMgrPtr keepAlive = std::move(record.m_pForestMgr);
    const int32_t forestId = std::exchange(record.m_lForestID, 0);
    AdjustUsage(forestId, -record.GetUsageCount());
    auto& records = m_forests[forestId].records;
    records.erase(&record);
    if (records.empty()) m_forests.erase(forestId);
}

int32_t hlvCOdbRecordForestMgr::ForestOf(hlvCOdbRecord& record) {
    if (record.m_pForestMgr != this) {
        if (record.m_pForestMgr) record.m_pForestMgr->Leave(record);
        Enter(record, m_lNextForestID++);
    }
    return record.m_lForestID;
}

void hlvCOdbRecordForestMgr::JoinForests(hlvCOdbRecord& owner, hlvCOdbRecord& child) {
    int32_t larger = ForestOf(owner);
    int32_t smaller = ForestOf(child);
    if (larger == smaller) return;
    if (m_forests[larger].records.size() < m_forests[smaller].records.size()) {
        std::swap(larger, smaller);
    }

    // Enter inserts into the larger forest only, so the set under iteration stays intact. If the
    // larger has usage 3 and these records count 1 and 2, the sum becomes 6.
    for (hlvCOdbRecord* record : m_forests[smaller].records) Enter(*record, larger);
    m_forests.erase(smaller);
}

bool hlvCOdbRecordForestMgr::AdjustUsage(int32_t forestId, int32_t delta, int32_t* newUsage) {
    const auto forest = m_forests.find(forestId);
    if (forest == m_forests.end()) return false;
    int32_t& usage = forest->second.usage;
    if (usage == 0 && delta < 0) return false;
    usage = std::max(0, usage + delta);
    if (newUsage) *newUsage = usage;
    return true;
}

void hlvCOdbRecordForestMgr::DiscardForest(int32_t forestId) {
    const hlvCOdbRecordForestMgrPtr keepAlive(this);
    const auto& members = m_forests[forestId].records;
    // Walks a copy, so records may leave the set meanwhile; the id check passes over those that
    // have left by then.
    for (hlvCOdbRecord* record : RecordList(members.begin(), members.end())) {
        if (record->m_lForestID == forestId) record->Discard();
    }
}

}  // namespace kest::orbisdb
