/*
 * Walks and edits a list whose order exists only as references between rows. The cursor remembers
 * the current element, its predecessor and, after a removal, the element that followed. An edit
 * finds the neighbours, rebinds and writes inside a transaction, and logs to the shared checkpoint
 * only once that has succeeded. A move within the list is a removal followed by an insertion
 * through a second cursor.
 */
#include "gpxexchange/typed/ordered_list.h"

#include "objectdb/context/context.h"
#include "objectdb/context/local_transaction.h"

namespace kest::tracklane {
namespace {

// A row with OID 0 is not stored yet, so only its bindings in memory change. Null counts as
// success, so a missing neighbour can be passed as it is.
Status WriteIfStored(hlvCOdbRecord* record) {
    return record && record->GetOID() != 0 ? record->Write() : kOk;
}

}  // namespace

hlvCRuzOrderedList hlvCRuzOrderedList::Rewound() const {
    hlvCRuzOrderedList cursor(m_owner, m_relations);
    cursor.m_checkpoint = m_checkpoint;
    return cursor;
}

// No element refers to its successor, so the next one is the row whose link points back at the
// current one. A pending element goes first, because nothing links to a removed element any more.
Status hlvCRuzOrderedList::FindNext(hlvCOdbRecordPtr& next) const {
    next = m_pending;
    if (next) return kOk;
    if (!m_owner) return kErrNotAnObject;
    return m_current ? m_current->GetFirstBoundRecord(m_relations.link, &next, kBoundChildren)
                     : m_owner->GetFirstBoundRecord(m_relations.first, &next, kBoundOwner);
}

Status hlvCRuzOrderedList::FindPrevious(hlvCOdbRecord* element, hlvCOdbRecordPtr& previous) const {
    previous.Release();
    return element ? element->GetFirstBoundRecord(m_relations.link, &previous, kBoundOwner) : kOk;
}

Status hlvCRuzOrderedList::MoveNext() {
    hlvCOdbRecordPtr next;
    ORBISDB_RETURN_IF_FAILED(FindNext(next));
    m_atEnd = !next;
    if (m_atEnd) return kFalse;

    // With B removed from A, B, C, m_previous is still A when the pending C becomes current.
    // Copying m_current would make the removed B the predecessor of C.
    if (!m_pending) m_previous = m_current;
    m_pending.Release();
    m_current = next;
    return kOk;
}

// A MoveNext that met the end left the cursor on the last element, so this goes to the one before
// it.
Status hlvCRuzOrderedList::MovePrevious() {
    if (!m_previous) ORBISDB_RETURN_IF_FAILED(FindPrevious(m_current, m_previous));
    m_current = m_previous;
    m_pending.Release();
    m_atEnd = false;
    // Looked up at once for the new element too, since Remove relies on m_previous to close the
    // gap.
    ORBISDB_RETURN_IF_FAILED(FindPrevious(m_current, m_previous));
    return m_current ? kOk : kFalse;
}

Status hlvCRuzOrderedList::MoveTo(hlvCOdbRecord* record) {
    // Held across Reset, which drops the cursor's own hold; `record` may be what GetCurrent
    // returned.
    const hlvCOdbRecordPtr wanted = record;
    Reset();
    if (wanted && wanted->GetOID() != 0) {
        // The caller's copy of the row may be older than the latest edit.
        if (!wanted->Context()) return kErrInternal;
        ORBISDB_RETURN_IF_FAILED(wanted->Context()->GetObjectListEntry(
            wanted->GetOID(), wanted->GetObjectType(), &m_current));
    } else {
        m_current = wanted;
    }
    return FindPrevious(m_current, m_previous);
}

Status hlvCRuzOrderedList::Insert(hlvCOdbRecord* record, bool noSuccessor,
                                  hlvCOdbRecord** successor) {
    if (!m_owner || !record) return kErrNotAnObject;
    m_last.Release();
    hlvCOdbRecordPtr next;
    // If `noSuccessor` is wrongly set, the old successor keeps its link, and two elements then
    // name the same predecessor.
    if (!noSuccessor) ORBISDB_RETURN_IF_FAILED(FindNext(next));

    hlvCOdbLocalTrans transaction(m_owner->Context());
    ORBISDB_RETURN_IF_FAILED(transaction.Start());
    ORBISDB_RETURN_IF_FAILED(LinkIn(*record, next));
    ORBISDB_RETURN_IF_FAILED(transaction.End(true));
    m_atEnd = false;
    if (successor) next.CopyTo(successor);
    return kOk;
}

// BindRecord is called on the row referred to and takes the row that holds the reference. To put X
// between A and B, B is unbound from A and bound to X, then X is bound to A and to the owner.
Status hlvCRuzOrderedList::LinkIn(hlvCOdbRecord& record, hlvCOdbRecord* next) {
    if (next) {
        ORBISDB_RETURN_IF_FAILED(next->Unbind(m_relations.link));
        ORBISDB_RETURN_IF_FAILED(record.BindRecord(next, m_relations.link));
    }
    if (m_current) ORBISDB_RETURN_IF_FAILED(m_current->BindRecord(&record, m_relations.link));
    ORBISDB_RETURN_IF_FAILED(m_owner->BindRecord(&record, m_relations.member));
    ORBISDB_RETURN_IF_FAILED(WriteIfStored(&record));
    ORBISDB_RETURN_IF_FAILED(WriteIfStored(next));

    if (!next && m_relations.last != 0 && m_keepLast)
        ORBISDB_RETURN_IF_FAILED(record.BindRecord(m_owner, m_relations.last));
    if (!m_current) ORBISDB_RETURN_IF_FAILED(record.BindRecord(m_owner, m_relations.first));
    // Appending without `m_keepLast` to a list that has elements changes nothing in the owner, so
    // its row is not written.
    return m_keepLast || !m_current ? WriteIfStored(m_owner) : kOk;
}

void hlvCRuzOrderedList::LogInsertion(hlvCOdbRecord* record) {
    if (m_checkpoint->IsRecording()) m_checkpoint->Log(record, hlvCListCheckpoint::Edit::Insertion);
}

Status hlvCRuzOrderedList::InsertLogged(hlvCOdbRecord* record) {
    ORBISDB_RETURN_IF_FAILED(Insert(record));
    LogInsertion(record);
    return kOk;
}

Status hlvCRuzOrderedList::InsertAtStart(hlvCOdbRecord* record) {
    ORBISDB_RETURN_IF_FAILED(Rewound().InsertLogged(record));
    // A cursor on the former first element has a predecessor now.
    if (m_current && !m_previous) m_previous = record;
    return kOk;
}

Status hlvCRuzOrderedList::FindLast() {
    if (!m_owner) return kErrNotAnObject;
    if (m_relations.last != 0)
        return m_owner->GetFirstBoundRecord(m_relations.last, &m_last, kBoundOwner);

    // Without a last relation the whole list is walked. An empty list leaves m_last null, which
    // makes Append insert at the start.
    hlvCRuzOrderedList walker = Rewound();
    while (!walker.IsAtEnd()) ORBISDB_RETURN_IF_FAILED(walker.MoveNext());
    m_last = walker.m_current;
    return kOk;
}

Status hlvCRuzOrderedList::Append(hlvCOdbRecord* record, bool keepLast) {
    if (!m_last) ORBISDB_RETURN_IF_FAILED(FindLast());
    // A second cursor does the work, so this one keeps its place.
    hlvCRuzOrderedList end = Rewound();
    end.m_current = m_last;
    end.m_keepLast = keepLast;
    ORBISDB_RETURN_IF_FAILED(end.Insert(record, true));
    m_last = record;
    LogInsertion(record);
    return kOk;
}

Status hlvCRuzOrderedList::Remove(bool deleteRecord, bool log) {
    if (!m_current) return kErrInternal;
    hlvCOdbRecordPtr next;
    ORBISDB_RETURN_IF_FAILED(FindNext(next));
    if (!m_owner->Context()) return kErrCatastrophic;

    hlvCOdbLocalTrans transaction(m_owner->Context());
    ORBISDB_RETURN_IF_FAILED(transaction.Start());
    ORBISDB_RETURN_IF_FAILED(m_current->Unbind(m_relations.link));
    ORBISDB_RETURN_IF_FAILED(CloseGap(next));
    ORBISDB_RETURN_IF_FAILED(WriteIfStored(m_owner));
    ORBISDB_RETURN_IF_FAILED(WriteIfStored(next));
    ORBISDB_RETURN_IF_FAILED(m_current->Unbind(m_relations.member));
    ORBISDB_RETURN_IF_FAILED(WriteIfStored(m_current));
    if (deleteRecord && !log && m_current->GetOID() != 0)
        ORBISDB_RETURN_IF_FAILED(m_current->Delete());
    ORBISDB_RETURN_IF_FAILED(transaction.End(true));

    m_pending = next;
    if (log) m_checkpoint->Log(m_current, hlvCListCheckpoint::Edit::Removal, 0, m_previous);
    return kOk;
}

Status hlvCRuzOrderedList::CloseGap(hlvCOdbRecord* next) {
    if (next) {
        ORBISDB_RETURN_IF_FAILED(next->Unbind(m_relations.link));
        return m_previous ? m_previous->BindRecord(next, m_relations.link)
                          : next->BindRecord(m_owner, m_relations.first);
    }

    // Removing C from A, B, C makes B the last; removing a sole element clears both of the owner's
    // references.
    m_last.Release();
    if (!m_previous) ORBISDB_RETURN_IF_FAILED(m_owner->Unbind(m_relations.first));
    if (m_relations.last == 0) return kOk;
    return m_previous ? m_previous->BindRecord(m_owner, m_relations.last)
                      : m_owner->Unbind(m_relations.last);
}

Status hlvCRuzOrderedList::MoveForward(int32_t count) {
    if (count <= 0) return count == 0 ? kOk : kErrIndexOutOfRange;
    // A trial cursor finds the place before anything changes. With A current in A, B, C, D and a
    // count of 2, it stops on C, and the list becomes B, C, A, D with the cursor on B.
    hlvCRuzOrderedList destination = *this;
    hlvCOdbRecordPtr neighbour;
    for (int32_t step = 0; step < count; ++step) {
        ORBISDB_RETURN_IF_FAILED(destination.MoveNext());
        if (destination.IsAtEnd()) return kErrIndexOutOfRange;
        if (!neighbour) neighbour = destination.m_current;
    }
    return Relocate(destination, neighbour, count);
}

Status hlvCRuzOrderedList::MoveBackward(int32_t count) {
    if (count <= 0) return count == 0 ? kOk : kErrIndexOutOfRange;
    hlvCRuzOrderedList destination = *this;
    hlvCOdbRecordPtr neighbour;
    for (int32_t step = 0; step < count; ++step) {
        ORBISDB_RETURN_IF_FAILED(destination.MovePrevious());
        if (!destination.m_current) return kErrIndexOutOfRange;
        if (!neighbour) neighbour = destination.m_current;
    }
    // Insert works after the cursor, hence one step more: moving D back by 2 in A, B, C, D stops
    // on A and gives A, D, B, C. Here the place before the first element is valid.
    ORBISDB_RETURN_IF_FAILED(destination.MovePrevious());
    return Relocate(destination, neighbour, -count);
}

Status hlvCRuzOrderedList::Relocate(hlvCRuzOrderedList& destination, hlvCOdbRecord* neighbour,
                                    int32_t distance) {
    const hlvCOdbRecordPtr element = m_current;
    hlvCOdbLocalTrans transaction(m_owner->Context());
    ORBISDB_RETURN_IF_FAILED(transaction.Start());
    // Not logged, so that the checkpoint gets a single Move entry. The outer transaction spans the
    // removal and the insertion.
    ORBISDB_RETURN_IF_FAILED(Remove(false, false));
    ORBISDB_RETURN_IF_FAILED(destination.Insert(element));
    ORBISDB_RETURN_IF_FAILED(transaction.End(true));

    if (m_checkpoint->IsRecording())
        m_checkpoint->Log(element, hlvCListCheckpoint::Edit::Move, distance);
    ORBISDB_RETURN_IF_FAILED(MoveTo(neighbour));
    return kOk;
}

}  // namespace kest::tracklane
