#pragma once

#include "objectdb/records/record.h"

namespace kest::orbisdb {

/// The bookkeeping around one write or deletion of an object: its entry in Root, and below that
/// one word in Letterhop for each searchable field that holds a text.
class RootEntry {
public:
    explicit RootEntry(hlvCOdbRecord& object) : m_object(object) {}

    /// Before the object is written: stamps the entry and adds the changed fields to its mask. An
    /// object that has no entry gets one, and its id.
    Status Update(FileTime time);
    /// Whether Update gave the object its entry.
    bool IsNew() const { return m_isNew; }
    /// After the object is written.
    Status UpdateLetterhopEntries();

    Status RemoveLetterhopEntries();

private:
    /// Leaves m_entry empty when there is none.
    Status ReadStoredEntry();
    Status WriteLetterhopEntry(hlvCOdbRecord& word, uint16_t ordinal);
    bool HoldsText(uint16_t ordinal) const;

    hlvCOdbRecord& m_object;
    hlvCOdbRecordPtr m_entry;
    bool m_isNew = false;
};

}  // namespace kest::orbisdb
