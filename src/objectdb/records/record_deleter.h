#pragma once

#include <deque>
#include <set>
#include <utility>

#include "objectdb/records/record.h"
#include "objectdb/storage/rowset.h"

namespace kest::orbisdb {

/// Deletes one stored record after treating its children as each reference demands, in one
/// transaction. It keeps its own stack, so a cascade may be of any depth and may run in a circle.
class RecordDeleter {
public:
    static Status InternalDelete(hlvCOdbRecord& record);

private:
    /// A record whose children are being dealt with.
    struct Pending {
        hlvCOdbRecordPtr record;
        /// The list through which the cascade came here, or 0.
        int32_t listId = 0;
        size_t nextReference = 0;
        /// The reference in hand and its children; both null between references.
        const hlvCDbRefLayout* reference = nullptr;
        hlvCOdbRowsetPtr children;
        bool deletedChild = false;
    };

    explicit RecordDeleter(hlvCOdbDatabase& database) : m_database(database) {}

    /// Asks the sinks and, unless they keep the record, puts it on the stack.
    Status Enter(hlvCOdbRecord& record, int32_t listId);
    Status Step(Pending& owner);
    Status RemoveBoundRecords(Pending& owner, const hlvCDbRefLayout& reference);
    /// Acts on the result of moving through the owner's children.
    Status TreatChild(Pending& owner, Status moved);
    Status FinishReference(Pending& owner);

    hlvCOdbDatabase& m_database;
    std::deque<Pending> m_stack;
    /// Object type and id of everything on the stack. Each read gives a new object, so a mark on
    /// the object would not show a circle.
    std::set<std::pair<int32_t, int32_t>> m_deleting;
};

}  // namespace kest::orbisdb
