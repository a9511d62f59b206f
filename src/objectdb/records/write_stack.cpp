#include "objectdb/records/write_stack.h"

#include <algorithm>
#include <utility>

#include "objectdb/layout/system_tables.h"

namespace kest::orbisdb {

Status hlvCOdbRecordWriteStack::WriteTree(hlvCOdbRecord& start) {
    RecordList formerOwners;
    {
        hlvCOdbRecordWriteStack walk(true);
        ORBISDB_RETURN_IF_FAILED(walk.RecordTreeDetour(start));
        ORBISDB_RETURN_IF_FAILED(walk.WriteAll());
        for (const hlvCOdbRecord* record : walk.m_walked) {
            const RecordList& former = record->m_links.FormerOwners();
            formerOwners.insert(formerOwners.end(), former.begin(), former.end());
        }
        walk.DiscardAll();
    }

    // An owner that was left behind is not written, and its own tree would keep itself alive.
    for (hlvCOdbRecord* owner : formerOwners) {
        if (owner->HasDependencies()) owner->Discard();
    }
    return kOk;
}

void hlvCOdbRecordWriteStack::DiscardTree(hlvCOdbRecord& start) {
    hlvCOdbRecordWriteStack walk(false);
    walk.RecordTreeDetour(start);
    walk.DiscardAll();
}

hlvCOdbRecordWriteStack::~hlvCOdbRecordWriteStack() {
    for (const RecordList* records : {&m_stack, &m_walked}) {
        for (hlvCOdbRecord* record : *records) record->m_bOnWriteStack = false;
    }
}

void hlvCOdbRecordWriteStack::Push(hlvCOdbRecord* record) {
    if (!record || record->m_bOnWriteStack) return;
    record->m_bOnWriteStack = true;
    m_stack.emplace_back(record);
}

Status hlvCOdbRecordWriteStack::RecordTreeDetour(hlvCOdbRecord& start) {
    Push(&start);
    while (!m_stack.empty()) {
        const size_t depth = m_stack.size();
        hlvCOdbRecord& record = *m_stack.back();
        PushOwners(record);
        if (m_stack.size() == depth) ORBISDB_RETURN_IF_FAILED(WriteAndPushChildren(record));
        if (m_stack.size() == depth) {
            m_walked.push_back(std::move(m_stack.back()));
            m_stack.pop_back();
        }
    }
    return kOk;
}

void hlvCOdbRecordWriteStack::PushOwners(const hlvCOdbRecord& record) {
    // The Root entry goes lowest: writing it writes the record, which needs its other keys first.
    Push(record.m_links.FindOwner(RootReferenceId(record.GetObjectType())));
    for (const RecordLinks::Owner& owner : record.m_links.Owners()) Push(owner.record);
    if (m_writing) return;
    for (hlvCOdbRecord* owner : record.m_links.FormerOwners()) Push(owner);
}

Status hlvCOdbRecordWriteStack::WriteAndPushChildren(hlvCOdbRecord& record) {
    const bool write = m_writing && !record.IsDeleted();
    if (write) ORBISDB_RETURN_IF_FAILED(record.InternalWriteP());

    const size_t depth = m_stack.size();
    for (const RecordLinks::Children& children : record.m_links.ChildLists()) {
        for (const hlvCOdbRecordPtr& slot : *children.slots) {
            const hlvCOdbRecordPtr child = slot;  // A child that gets its key leaves its slot.
            if (child && write) {
                ORBISDB_RETURN_IF_FAILED(record.BindRecordNoInMem(child, children.referenceId));
            }
            Push(child);
        }
    }
    // Children are read back in the order of their writes, which must be that of their binding.
    std::reverse(m_stack.begin() + depth, m_stack.end());
    return kOk;
}

// In a cycle, such as a segment and its points, some record was written before it had every key.
Status hlvCOdbRecordWriteStack::WriteAll() {
    for (hlvCOdbRecord* record : m_walked) {
        if (!record->IsDeleted()) ORBISDB_RETURN_IF_FAILED(record->InternalWriteP());
    }
    return kOk;
}

void hlvCOdbRecordWriteStack::DiscardAll() {
    for (hlvCOdbRecord* record : m_walked) record->InternalDiscard();
}

}  // namespace kest::orbisdb
