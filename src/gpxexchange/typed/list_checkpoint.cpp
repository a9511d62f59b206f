#include "gpxexchange/typed/list_checkpoint.h"

#include "gpxexchange/typed/ordered_list.h"
#include "platform/base/scope_guard.h"

namespace kest::tracklane {
namespace {

/// A stored row may be in memory more than once.
bool IsSameRow(const hlvCOdbRecord* a, const hlvCOdbRecord* b) {
    return a == b || (a && b && a->GetOID() != 0 && a->GetOID() == b->GetOID());
}

}  // namespace

void hlvCListCheckpoint::Log(hlvCOdbRecord* record, Edit edit, int32_t distance,
                             hlvCOdbRecord* predecessor) {
    m_log.push_back({edit, distance, record, predecessor});
}

bool hlvCListCheckpoint::IsRemoved(const hlvCOdbRecord* record) const {
    return !m_applying && std::ranges::any_of(m_log, [record](const Entry& entry) {
        return entry.edit == Edit::Removal && IsSameRow(entry.record, record);
    });
}

Status hlvCListCheckpoint::Apply(const hlvCRuzOrderedList& list, bool commit) {
    const ScopedValue applying(m_applying, true);
    {
        // The moves that undo a move must not be logged in turn.
        const ScopedValue paused(m_recording, false);
        for (; !m_log.empty(); m_log.pop_back()) {
            const Entry& entry = m_log.back();
            if (!commit) {
                ORBISDB_RETURN_IF_FAILED(Undo(entry, list.Rewound()));
            } else if (entry.edit == Edit::Removal) {
                ORBISDB_RETURN_IF_FAILED(entry.record->Delete());
            }
        }
    }
    m_recording = false;
    return kOk;
}

Status hlvCListCheckpoint::Undo(const Entry& entry, hlvCRuzOrderedList cursor) {
    ORBISDB_RETURN_IF_FAILED(
        cursor.MoveTo(entry.edit == Edit::Removal ? entry.predecessor : entry.record));
    if (entry.edit == Edit::Removal) return cursor.Insert(entry.record);
    if (entry.edit == Edit::Insertion) return cursor.Remove(true, false);
    return entry.distance < 0 ? cursor.MoveForward(-entry.distance)
                              : cursor.MoveBackward(entry.distance);
}

}  // namespace kest::tracklane
