#pragma once

#include <vector>

#include "gpxexchange/text.h"
#include "objectdb/records/record.h"

namespace kest::tracklane {

class hlvCRuzOrderedList;

/// The undo log that the cursors on one list share. While it records, a removed element stays in
/// the database, unlinked, until the edits are committed or rolled back.
class hlvCListCheckpoint : public hlvCOdbObject {
public:
    enum class Edit { Move, Removal, Insertion };

    void Begin() { m_recording = true; }
    bool IsRecording() const { return m_recording; }

    /// `distance` is that of a move, positive towards the end. `predecessor` is the element that
    /// stood before a removed one.
    void Log(hlvCOdbRecord* record, Edit edit, int32_t distance = 0,
             hlvCOdbRecord* predecessor = nullptr);
    bool IsRemoved(const hlvCOdbRecord* record) const;

    /// Deletes the removed elements, or undoes every edit, and stops recording. After a failure the
    /// log holds the edits that are still to be dealt with.
    Status Apply(const hlvCRuzOrderedList& list, bool commit);

private:
    struct Entry {
        Edit edit;
        int32_t distance;
        hlvCOdbRecordPtr record;
        hlvCOdbRecordPtr predecessor;
    };

    static Status Undo(const Entry& entry, hlvCRuzOrderedList cursor);

    std::vector<Entry> m_log;
    bool m_recording = false;
    bool m_applying = false;
};

}  // namespace kest::tracklane
