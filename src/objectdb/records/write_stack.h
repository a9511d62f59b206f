#pragma once

#include "objectdb/records/record.h"

namespace kest::orbisdb {

/// One walk over a tree of records that are linked in memory. It keeps its own stack, since a track
/// is a list of tens of thousands of records, and passes over those that another walk is in.
class hlvCOdbRecordWriteStack {
public:
    /// Writes owners before their children, handing each key down, then drops the links. After a
    /// failure the links that have not become keys are still there.
    static Status WriteTree(hlvCOdbRecord& start);
    /// Drops the links, following undone ones too.
    static void DiscardTree(hlvCOdbRecord& start);

    hlvCOdbRecordWriteStack(const hlvCOdbRecordWriteStack&) = delete;
    hlvCOdbRecordWriteStack& operator=(const hlvCOdbRecordWriteStack&) = delete;

private:
    explicit hlvCOdbRecordWriteStack(bool writing) : m_writing(writing) {}
    ~hlvCOdbRecordWriteStack();

    Status RecordTreeDetour(hlvCOdbRecord& start);
    void Push(hlvCOdbRecord* record);
    void PushOwners(const hlvCOdbRecord& record);
    Status WriteAndPushChildren(hlvCOdbRecord& record);
    Status WriteAll();
    void DiscardAll();

    bool m_writing;
    RecordList m_stack;
    /// The records that are done with, in that order.
    RecordList m_walked;
};

}  // namespace kest::orbisdb
