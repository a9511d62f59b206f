#pragma once

#include "gpxexchange/typed/list_checkpoint.h"

namespace kest::tracklane {

/// The relations that keep the order of a list, which the database itself does not know.
struct ListRelations {
    /// From the owner to the first element.
    int32_t first = 0;
    /// From each element to the one before it.
    int32_t link = 0;
    /// From each element to the owner.
    int32_t member = 0;
    /// From the owner to the last element; 0 when the list has none.
    int32_t last = 0;
};

/// A cursor that walks and edits such a list. Each edit writes the stored records that it touches
/// in one transaction; a failure rolls those back, but not the bindings in memory. Copies share
/// the checkpoint.
class hlvCRuzOrderedList {
public:
    hlvCRuzOrderedList() = default;
    /// Stands before the first element.
    hlvCRuzOrderedList(hlvCOdbRecord* owner, const ListRelations& relations)
        : m_owner(owner), m_relations(relations) {}

    /// A cursor on the same list that stands before the first element.
    hlvCRuzOrderedList Rewound() const;
    void Reset() { *this = Rewound(); }

    /// Null before the first element.
    hlvCOdbRecord* GetCurrent() const { return m_current; }
    bool IsAtEnd() const { return m_atEnd; }

    /// kFalse, without moving, at the end. After a removal it goes on with the next element.
    Status MoveNext();
    /// kFalse when the cursor has moved before the first element.
    Status MovePrevious();
    /// Null is the place before the first element.
    Status MoveTo(hlvCOdbRecord* record);

    /// After the current element, which stays current; not logged. `noSuccessor` promises that the
    /// cursor stands on the last element.
    Status Insert(hlvCOdbRecord* record, bool noSuccessor = false,
                  hlvCOdbRecord** successor = nullptr);
    Status InsertLogged(hlvCOdbRecord* record);
    Status InsertAtStart(hlvCOdbRecord* record);
    /// Takes constant time from the second call on. Without `keepLast`, the owner's reference to
    /// the last element is left behind.
    Status Append(hlvCOdbRecord* record, bool keepLast = true);

    /// Unlinks the current element. A logged one is deleted only by Commit.
    Status Remove(bool deleteRecord, bool log);
    Status RemoveAndDelete() { return Remove(true, m_checkpoint->IsRecording()); }
    Status RemoveKeep() { return Remove(false, m_checkpoint->IsRecording()); }

    /// Move the current element, and leave the cursor on its former neighbour in that direction.
    /// kErrIndexOutOfRange, with nothing changed, when the list is too short.
    Status MoveForward(int32_t count);
    Status MoveBackward(int32_t count);

    void BeginCheckpoint() { m_checkpoint->Begin(); }
    const hlvCListCheckpoint& GetCheckpoint() const { return *m_checkpoint; }
    Status Commit() { return m_checkpoint->Apply(*this, true); }
    Status Rollback() { return m_checkpoint->Apply(*this, false); }

private:
    Status FindNext(hlvCOdbRecordPtr& next) const;
    Status FindPrevious(hlvCOdbRecord* element, hlvCOdbRecordPtr& previous) const;
    Status FindLast();
    Status LinkIn(hlvCOdbRecord& record, hlvCOdbRecord* next);
    Status CloseGap(hlvCOdbRecord* next);
    Status Relocate(hlvCRuzOrderedList& destination, hlvCOdbRecord* neighbour, int32_t distance);
    void LogInsertion(hlvCOdbRecord* record);

    hlvCOdbObjectPtr<hlvCListCheckpoint> m_checkpoint = MakeObject<hlvCListCheckpoint>();
    hlvCOdbRecordPtr m_owner;
    ListRelations m_relations;
    hlvCOdbRecordPtr m_current;
    hlvCOdbRecordPtr m_previous;
    /// Null until it has been looked up.
    hlvCOdbRecordPtr m_last;
    /// What followed the current element when that was removed.
    hlvCOdbRecordPtr m_pending;
    bool m_atEnd = false;
    bool m_keepLast = true;
};

}  // namespace kest::tracklane
