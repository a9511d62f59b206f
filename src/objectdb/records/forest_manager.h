#pragma once

#include <map>
#include <unordered_set>

#include "objectdb/base/forward.h"

namespace kest::orbisdb {

/// A *forest* is a set of records that were linked in memory, with the sum of their usage counts.
/// A record belongs to it until its links are dropped, and the forest ends with its last record.
class hlvCOdbRecordForestMgr : public hlvCOdbObject {
public:
    /// Puts both records into one forest: the larger of theirs, the owner's on a tie.
    void JoinForests(hlvCOdbRecord& owner, hlvCOdbRecord& child);
    void Leave(hlvCOdbRecord& record);

    /// Adds `delta` to the forest's usage and returns the new usage, which never goes below 0.
    /// False, and no change, for a release from a forest whose usage is already 0: a caller
    /// that lets go once too often must not discard a tree that others are still building.
    bool AdjustUsage(int32_t forestId, int32_t delta, int32_t* newUsage = nullptr);
    /// Discards every tree of the forest, also those that unbinding has split off.
    void DiscardForest(int32_t forestId);

    size_t GetForestCount() const { return m_forests.size(); }

private:
    struct Forest {
        int32_t usage = 0;
        std::unordered_set<hlvCOdbRecord*> records;
    };

    /// The record's forest, or a new one with only this record.
    int32_t ForestOf(hlvCOdbRecord& record);
    void Enter(hlvCOdbRecord& record, int32_t forestId);

    std::map<int32_t, Forest> m_forests;
    int32_t m_lNextForestID = 1;
};

}  // namespace kest::orbisdb
